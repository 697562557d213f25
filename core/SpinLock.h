#pragma once
#include <atomic>
#include <thread>

// A short lock for the few pushes of one sender; never held across a wait or
// an allocation, so the audio thread may take it.
class SpinLock {
 public:
  void lock() {
    while (mFlag.test_and_set(std::memory_order_acquire)) std::this_thread::yield();
  }
  void unlock() { mFlag.clear(std::memory_order_release); }

 private:
  std::atomic_flag mFlag = ATOMIC_FLAG_INIT;
};

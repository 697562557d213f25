#pragma once
#include <atomic>
#include <cstddef>
#include <vector>

// Single-producer single-consumer lock-free ring. A queue of capacity n keeps
// n + 1 slots, one of which always stays empty. Storage is allocated once by
// the constructor; Push and Pop never allocate.
template <typename T>
class IPlugQueue {
 public:
  explicit IPlugQueue(int capacity) : mData(static_cast<std::size_t>(capacity) + 1) {}
  IPlugQueue(const IPlugQueue&) = delete;
  IPlugQueue& operator=(const IPlugQueue&) = delete;

  // [producer] Stores the item; false (item dropped) when the ring is full.
  bool Push(const T& item) {
    const std::size_t w = mWriteIndex.load(std::memory_order_relaxed);
    const std::size_t next = Next(w);
    if (next == mReadIndex.load(std::memory_order_acquire)) return false;
    mData[w] = item;
    mWriteIndex.store(next, std::memory_order_release);
    return true;
  }

  // [consumer] Takes the oldest item; false when empty.
  bool Pop(T& item) {
    const std::size_t r = mReadIndex.load(std::memory_order_relaxed);
    if (r == mWriteIndex.load(std::memory_order_acquire)) return false;
    item = mData[r];
    mReadIndex.store(Next(r), std::memory_order_release);
    return true;
  }

  // [any] Number of items waiting.
  std::size_t ElementsAvailable() const {
    const std::size_t w = mWriteIndex.load(std::memory_order_acquire);
    const std::size_t r = mReadIndex.load(std::memory_order_acquire);
    return (w + mData.size() - r) % mData.size();
  }

  std::size_t Capacity() const { return mData.size() - 1; }

 private:
  std::size_t Next(std::size_t i) const { return (i + 1) % mData.size(); }

  std::vector<T> mData;
  std::atomic<std::size_t> mWriteIndex{0};
  std::atomic<std::size_t> mReadIndex{0};
};

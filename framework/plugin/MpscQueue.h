#pragma once
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <memory>

// Bounded lock-free ring with any number of producer threads and one consumer
// thread. Each slot carries a sequence number that says whose turn it is, so a
// producer claims a slot with one compare-and-swap and publishes it with one
// store. Nobody waits: a full ring refuses the item, and the consumer stops at
// a slot that a producer has claimed but not yet filled (it is taken on the
// next call). Storage is allocated once by the constructor; Push and Pop never
// allocate. Positions count every item ever pushed (64 bits never wrap); a
// slot keeps only their low 32 bits, compared by difference, which is exact
// while the ring holds fewer than 2^31 items.
template <typename T>
class MpscQueue {
 public:
  explicit MpscQueue(int capacity)
      : mCapacity(static_cast<std::size_t>(capacity > 0 ? capacity : 1)), mCells(new Cell[mCapacity]) {
    for (std::size_t i = 0; i < mCapacity; ++i)
      mCells[i].seq.store(static_cast<uint32_t>(i), std::memory_order_relaxed);
  }
  MpscQueue(const MpscQueue&) = delete;
  MpscQueue& operator=(const MpscQueue&) = delete;

  // [any] Stores the item; false (item not stored) when the ring is full.
  bool Push(const T& item) {
    uint64_t pos = 0;
    return Push(item, pos);
  }

  // [any] As above; `pos` receives the item's position, or on refusal the
  // position the next item will take.
  bool Push(const T& item, uint64_t& pos) {
    pos = mWrite.load(std::memory_order_relaxed);
    for (;;) {
      Cell& c = mCells[pos % mCapacity];
      const uint32_t seq = c.seq.load(std::memory_order_acquire);
      const auto diff = static_cast<int32_t>(seq - static_cast<uint32_t>(pos));
      if (diff == 0) {
        if (mWrite.compare_exchange_weak(pos, pos + 1, std::memory_order_relaxed)) {
          c.data = item;
          c.seq.store(static_cast<uint32_t>(pos + 1), std::memory_order_release);
          return true;
        }
      } else if (diff < 0) {
        return false;  // the slot still holds the item one lap behind
      } else {
        pos = mWrite.load(std::memory_order_relaxed);
      }
    }
  }

  // [any] Stores count items at consecutive positions, all or none; false
  // when the ring lacks room for them. `pos` receives the first one's position,
  // or on refusal the position the next item will take. The first item is
  // published last, so a consumer that has taken it can take the rest at once.
  bool PushRun(const T* items, int count, uint64_t& pos) {
    const auto n = static_cast<uint64_t>(count > 0 ? count : 0);
    pos = mWrite.load(std::memory_order_relaxed);
    if (n == 0) return true;
    if (n > mCapacity) return false;
    for (;;) {
      // The consumer frees slots in order: when the run's last slot is free,
      // so are the ones before it.
      Cell& last = mCells[(pos + n - 1) % mCapacity];
      const uint32_t seq = last.seq.load(std::memory_order_acquire);
      const auto diff = static_cast<int32_t>(seq - static_cast<uint32_t>(pos + n - 1));
      if (diff == 0) {
        if (mWrite.compare_exchange_weak(pos, pos + n, std::memory_order_relaxed)) {
          for (uint64_t i = n; i-- > 0;) {
            Cell& c = mCells[(pos + i) % mCapacity];
            c.data = items[i];
            c.seq.store(static_cast<uint32_t>(pos + i + 1), std::memory_order_release);
          }
          return true;
        }
      } else if (diff < 0) {
        return false;  // the slot still holds the item one lap behind
      } else {
        pos = mWrite.load(std::memory_order_relaxed);
      }
    }
  }

  // [consumer] Takes the oldest item; false when there is none ready.
  bool Pop(T& item) {
    const uint64_t pos = mRead.load(std::memory_order_relaxed);
    Cell& c = mCells[pos % mCapacity];
    if (c.seq.load(std::memory_order_acquire) != static_cast<uint32_t>(pos + 1)) return false;
    item = c.data;
    c.seq.store(static_cast<uint32_t>(pos + mCapacity), std::memory_order_release);
    mRead.store(pos + 1, std::memory_order_release);
    return true;
  }

  // [consumer] Position of the next item Pop takes.
  uint64_t ReadPosition() const { return mRead.load(std::memory_order_relaxed); }

  // [any] Items pushed and not yet taken (including any still being written).
  std::size_t ElementsAvailable() const {
    const uint64_t r = mRead.load(std::memory_order_acquire);
    const uint64_t w = mWrite.load(std::memory_order_acquire);
    return w > r ? static_cast<std::size_t>(w - r) : 0;
  }

  std::size_t Capacity() const { return mCapacity; }

 private:
  struct Cell {
    std::atomic<uint32_t> seq{0};
    T data{};
  };

  const std::size_t mCapacity;
  std::unique_ptr<Cell[]> mCells;
  alignas(64) std::atomic<uint64_t> mWrite{0};
  alignas(64) std::atomic<uint64_t> mRead{0};
};

/*
 * Tests IByteChunk serialisation and MpscQueue, a bounded ring with many producers and one
 * consumer. The chunk tests write with Put and PutStr, then read back with Get and GetStr. These
 * take a start offset and return the offset after the value read, or -1. The queue tests check
 * capacity, refusal when full, the positions reported by Push and PushRun, and order across
 * wrap-around. With several threads they also check that nothing is lost, that each producer's
 * order is kept, and that no run is split.
 */
#include <gtest/gtest.h>

#include <thread>
#include <vector>

#include "framework/plugin/IByteChunk.h"
#include "framework/plugin/IMidiMsg.h"
#include "framework/plugin/MpscQueue.h"

namespace {

TEST(IByteChunk, StringsAndValuesRoundTrip) {
  IByteChunk c;
  // The string is stored as a 4-byte length and its 7 characters with no terminator. The double
  // adds 8 bytes, so the size is 19, GetStr ends at 11 and Get ends at 19.
  c.PutStr("Default");
  const double d = 63.0 / 127.0;
  c.Put(&d);
  EXPECT_EQ(c.Size(), 4 + 7 + 8);
  WDL_String s;
  int pos = c.GetStr(s, 0);
  EXPECT_EQ(pos, 11);
  EXPECT_STREQ(s.Get(), "Default");
  double back = 0;
  EXPECT_EQ(c.Get(&back, pos), 19);
  // The bytes are copied as they are, so exact equality holds.
  EXPECT_EQ(back, d);
}

TEST(IByteChunk, ReadsPastTheEndFail) {
  IByteChunk c;
  const int32_t hugeLength = 1000;
  // A length prefix of 1000 with nothing behind it makes GetStr return -1. The 8-byte Get fails on
  // a 4-byte chunk, at a negative offset and far past the end.
  c.Put(&hugeLength);
  WDL_String s("kept");
  EXPECT_EQ(c.GetStr(s, 0), -1);
  double v = 0;
  EXPECT_EQ(c.Get(&v, 0), -1);
  EXPECT_EQ(c.Get(&v, -3), -1);
  EXPECT_EQ(c.Get(&v, 1 << 30), -1);
}

}  // namespace

namespace {

TEST(MpscQueue, HoldsItsCapacityRefusesWhenFullAndTellsPositions) {
  // Push reports each item's absolute position, 0 to 99 here. A refused push reports the position
  // the item would have taken.
  MpscQueue<int> q(100);  // any capacity, not only powers of two
  uint64_t pos = 0;
  for (int i = 0; i < 100; ++i) {
    ASSERT_TRUE(q.Push(i, pos));
    EXPECT_EQ(pos, static_cast<uint64_t>(i));
  }
  EXPECT_FALSE(q.Push(100, pos));
  EXPECT_EQ(pos, 100u) << "a refused item would have been the 101st";
  EXPECT_EQ(q.ElementsAvailable(), 100u);
  int v = -1;
  // Three laps of 60 pop-and-push moves cycle 180 items. The front is then item 80, so pops give
  // (i + 180) % 100. The read position ends at 180 + 100 = 280.
  for (int lap = 0; lap < 3; ++lap) {  // the ring wraps and stays in order
    for (int i = 0; i < 60; ++i) {
      ASSERT_TRUE(q.Pop(v));
      ASSERT_TRUE(q.Push(v));
    }
  }
  for (int i = 0; i < 100; ++i) {
    ASSERT_TRUE(q.Pop(v));
    EXPECT_EQ(v, (i + 180) % 100);
  }
  EXPECT_FALSE(q.Pop(v));
  EXPECT_EQ(q.ReadPosition(), 280u);
}

// Four producers and one consumer: every item arrives once, and each
// producer's items in the order it pushed them.
TEST(MpscQueue, ManyProducersLoseNothingAndKeepEachOnesOrder) {
  // A capacity of 16 against 80000 items keeps the ring full often, so producers retry after a
  // yield.
  MpscQueue<IMidiMsg> q(16);
  constexpr int kProducers = 4;
  constexpr int kCount = 20000;
  std::vector<std::thread> producers;
  for (int p = 0; p < kProducers; ++p) {
    producers.emplace_back([&q, p] {
      for (int i = 0; i < kCount;) {
        // The producer's index goes in the status byte's low nibble, and its sequence number goes
        // in the offset.
        if (q.Push(IMidiMsg(i, static_cast<uint8_t>(0xB0 | p), 0, 0)))
          ++i;
        else
          std::this_thread::yield();
      }
    });
  }
  int next[kProducers] = {};
  IMidiMsg m;
  for (int got = 0; got < kProducers * kCount;) {
    if (!q.Pop(m)) {
      std::this_thread::yield();
      continue;
    }
    const int p = m.mStatus & 0x0F;
    // Each producer's offsets must arrive as 0, 1, 2 and so on, with no gap or swap.
    ASSERT_EQ(m.mOffset, next[p]) << "producer " << p;
    ++next[p];
    ++got;
  }
  for (auto& t : producers) t.join();
  EXPECT_FALSE(q.Pop(m));
}

// A run goes in whole or not at all, also across the ring's end.
TEST(MpscQueue, ARunIsStoredWholeOrRefusedWhole) {
  // Capacity 5. After a run of 3, only two slots are free, so a second run of 3 is refused and
  // reports 3 as its start. A count of 6 exceeds the whole ring.
  MpscQueue<int> q(5);
  uint64_t pos = 0;
  const int three[] = {1, 2, 3};
  ASSERT_TRUE(q.PushRun(three, 3, pos));
  EXPECT_EQ(pos, 0u);
  EXPECT_FALSE(q.PushRun(three, 3, pos)) << "two free slots for three items";
  EXPECT_EQ(pos, 3u) << "where the run would have started";
  EXPECT_EQ(q.ElementsAvailable(), 3u) << "nothing of a refused run is stored";
  EXPECT_FALSE(q.PushRun(three, 6, pos)) << "longer than the ring";
  int v = 0;
  ASSERT_TRUE(q.Pop(v));
  ASSERT_TRUE(q.Pop(v));
  ASSERT_TRUE(q.PushRun(three, 3, pos));  // slots 3, 4, then 0: across the end
  EXPECT_EQ(pos, 3u);
  std::vector<int> got;
  while (q.Pop(v)) got.push_back(v);
  // The leftover 3 from the first run comes first, then 1, 2, 3 from the run that wrapped. Six
  // pops in all give read position 6.
  EXPECT_EQ(got, (std::vector<int>{3, 1, 2, 3}));
  EXPECT_EQ(q.ReadPosition(), 6u);
}

// Producers pushing runs of one to three items against one consumer: once a
// run's first item is taken, the rest are there, and no run is split.
TEST(MpscQueue, ManyProducersRunsArriveWhole) {
  MpscQueue<IMidiMsg> q(7);
  constexpr int kProducers = 4;
  constexpr int kRuns = 5000;
  std::vector<std::thread> producers;
  for (int p = 0; p < kProducers; ++p) {
    producers.emplace_back([&q, p] {
      for (int i = 0; i < kRuns;) {
        // Run lengths cycle 1, 2, 3 by run index. Each item carries its place in mData1 and the
        // run's length in mData2.
        const int n = 1 + i % 3;
        IMidiMsg run[3];
        for (int k = 0; k < n; ++k)
          run[k] = IMidiMsg(i, static_cast<uint8_t>(0xB0 | p), static_cast<uint8_t>(k), static_cast<uint8_t>(n));
        uint64_t pos = 0;
        if (q.PushRun(run, n, pos))
          ++i;
        else
          std::this_thread::yield();
      }
    });
  }
  int next[kProducers] = {};
  IMidiMsg m;
  for (int got = 0; got < kProducers * kRuns;) {
    if (!q.Pop(m)) {
      std::this_thread::yield();
      continue;
    }
    const int p = m.mStatus & 0x0F;
    ASSERT_EQ(m.mOffset, next[p]) << "producer " << p;
    ASSERT_EQ(m.mData1, 0) << "a run starts with its first item";
    // The rest of the run is popped with no retry, so an empty pop here would mean a run became
    // visible only in part.
    for (int k = 1; k < m.mData2; ++k) {
      IMidiMsg rest;
      ASSERT_TRUE(q.Pop(rest)) << "the rest of the run is there";
      ASSERT_EQ(rest.mStatus, m.mStatus);
      ASSERT_EQ(rest.mOffset, m.mOffset);
      ASSERT_EQ(rest.mData1, k);
    }
    ++next[p];
    ++got;
  }
  for (auto& t : producers) t.join();
  EXPECT_FALSE(q.Pop(m));
}

}  // namespace

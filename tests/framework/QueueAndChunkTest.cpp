#include <gtest/gtest.h>

#include <thread>

#include "framework/plugin/IByteChunk.h"
#include "framework/plugin/IMidiMsg.h"
#include "framework/plugin/IPlugQueue.h"

namespace {

TEST(IPlugQueue, HoldsItsCapacityAndDropsWhenFull) {
  IPlugQueue<int> q(100);
  for (int i = 0; i < 100; ++i) EXPECT_TRUE(q.Push(i));
  EXPECT_FALSE(q.Push(100));
  EXPECT_EQ(q.ElementsAvailable(), 100u);
  int v = -1;
  for (int i = 0; i < 100; ++i) {
    ASSERT_TRUE(q.Pop(v));
    EXPECT_EQ(v, i);
  }
  EXPECT_FALSE(q.Pop(v));
  EXPECT_EQ(q.ElementsAvailable(), 0u);
}

TEST(IPlugQueue, OneProducerOneConsumerKeepOrder) {
  IPlugQueue<IMidiMsg> q(16);
  constexpr int kCount = 20000;
  std::thread producer([&] {
    for (int i = 0; i < kCount;) {
      if (q.Push(IMidiMsg(i, 0xB0, static_cast<uint8_t>(i & 0x7F), 0)))
        ++i;
      else
        std::this_thread::yield();
    }
  });
  int expected = 0;
  IMidiMsg m;
  while (expected < kCount) {
    if (q.Pop(m)) {
      ASSERT_EQ(m.mOffset, expected);
      ++expected;
    } else {
      std::this_thread::yield();
    }
  }
  producer.join();
}

TEST(IByteChunk, StringsAndValuesRoundTrip) {
  IByteChunk c;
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
  EXPECT_EQ(back, d);
}

TEST(IByteChunk, ReadsPastTheEndFail) {
  IByteChunk c;
  const int32_t hugeLength = 1000;
  c.Put(&hugeLength);
  WDL_String s("kept");
  EXPECT_EQ(c.GetStr(s, 0), -1);
  double v = 0;
  EXPECT_EQ(c.Get(&v, 0), -1);
  EXPECT_EQ(c.Get(&v, -3), -1);
  EXPECT_EQ(c.Get(&v, 1 << 30), -1);
}

}  // namespace

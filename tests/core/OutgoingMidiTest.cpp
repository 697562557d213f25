// The queue of the plug-in's own messages on its own: what a full queue does
// to a parameter's change, and many senders at once.
#include <gtest/gtest.h>

#include <array>
#include <atomic>
#include <thread>
#include <vector>

#include "core/OutgoingMidi.h"

namespace {

constexpr int kParams = 16;

// Parameter p sends control change p with its value; no NRPNs, no follow-ups.
struct FakeParams {
  std::array<std::atomic<int>, kParams> value{};
  static OutgoingMidi::Entry Build(void* self, int p) {
    OutgoingMidi::Entry e;
    e.hasMain = true;
    e.main = IMidiMsg(kOwnMsgOffset, 0xB0, static_cast<uint8_t>(p),
                      static_cast<uint8_t>(static_cast<FakeParams*>(self)->value[std::size_t(p)].load()));
    return e;
  }
};

// The drain hands over an entry's messages together; these tests look at them one by one.
template <typename F>
auto EachMessage(F f) {
  return [f](const IMidiMsg* msgs, int count) mutable {
    for (int i = 0; i < count; ++i) f(msgs[i]);
  };
}

struct Sent {
  std::vector<IMidiMsg> msgs;
  std::vector<int> Text() const {  // controller * 1000 + value, or -1 for anything else
    std::vector<int> t;
    for (const IMidiMsg& m : msgs) t.push_back(m.mStatus == 0xB0 ? m.mData1 * 1000 + m.mData2 : -1);
    return t;
  }
};

class OutgoingMidiTest : public ::testing::Test {
 protected:
  void Set(int p, int v) {
    params.value[std::size_t(p)] = v;
    out.ParamChanged(p);
  }
  FakeParams params;
  OutgoingMidi out{kParams, 4, &FakeParams::Build, &params};
  Sent sent;
};

TEST_F(OutgoingMidiTest, RefusedChangesGoOutWithTheirLatestValueInIndexOrderBeforeNewerMessages) {
  for (int p : {10, 11, 12, 13}) Set(p, 1);  // fills the queue
  Set(7, 20);
  Set(5, 30);
  Set(7, 21);  // still pending: the latest value is what goes out
  EXPECT_EQ(out.PendingCount(), 2);
  EXPECT_EQ(out.RefusedCount(), 3u);
  bool pushed = false;
  out.Drain(EachMessage([&](const IMidiMsg& m) {
    EXPECT_TRUE(m.IsOwn());
    EXPECT_EQ(m.mOffset, kOwnMsgOffset);
    sent.msgs.push_back(m);
    if (!pushed) {  // another sender, while the audio thread drains: newer than the refusals
      pushed = true;
      const IMidiMsg note(kOwnMsgOffset, 0x90, 60, 100);
      EXPECT_TRUE(out.PushMessages(&note, 1));
    }
  }));
  out.Drain(EachMessage([&](const IMidiMsg& m) { sent.msgs.push_back(m); }));  // the next block
  EXPECT_EQ(sent.Text(), (std::vector<int>{10001, 11001, 12001, 13001, 5030, 7021, -1}));
  EXPECT_EQ(out.PendingCount(), 0);
}

TEST_F(OutgoingMidiTest, AnOlderEntryQueuedAfterAPendingSendIsSkipped) {
  Set(10, 1);
  Set(11, 1);
  Set(12, 1);
  Set(13, 1);
  Set(3, 50);  // refused: pending
  bool once = false;
  out.Drain(EachMessage([&](const IMidiMsg& m) {
    sent.msgs.push_back(m);
    if (!once) {
      once = true;
      // A sender that read value 40 queues it now, behind the refusal point,
      // and the value moves on to 60 before the pending send reads it.
      Set(3, 40);
      params.value[3] = 60;
    }
  }));
  EXPECT_EQ(sent.Text(), (std::vector<int>{10001, 11001, 12001, 13001, 3060}))
      << "40 would leave the instrument behind";
}

TEST_F(OutgoingMidiTest, DuplicateFilterSeesOnlyWhatWasSent) {
  Set(2, 9);
  Set(2, 9);
  for (int p : {10, 11}) Set(p, 1);
  Set(2, 9);  // queue full: pending, and not remembered as sent
  Set(2, 9);
  out.Drain(EachMessage([&](const IMidiMsg& m) { sent.msgs.push_back(m); }));
  EXPECT_EQ(sent.Text(), (std::vector<int>{2009, 10001, 11001, 2009}));
  sent.msgs.clear();
  Set(2, 9);
  out.Drain(EachMessage([&](const IMidiMsg& m) { sent.msgs.push_back(m); }));
  EXPECT_TRUE(sent.msgs.empty()) << "the same message as the last one sent";
}

// A sender that pushes as fast as the audio thread drains cannot hold the
// block: one drain takes at most what the ring holds, the rest goes next block.
TEST_F(OutgoingMidiTest, ADrainTakesAtMostOneRingWhileASenderKeepsPushing) {
  Set(1, 5);
  int pushed = 0;
  const IMidiMsg note(kOwnMsgOffset, 0x90, 60, 100);
  auto keepPushing = EachMessage([&](const IMidiMsg& m) {
    sent.msgs.push_back(m);
    if (pushed < 100 && out.PushMessages(&note, 1)) ++pushed;
  });
  out.Drain(keepPushing);
  EXPECT_EQ(sent.msgs.size(), out.Capacity());
  const int queued = pushed;
  pushed = 100;  // the sender stops
  out.Drain(keepPushing);
  EXPECT_EQ(static_cast<int>(sent.msgs.size()), 1 + queued) << "the rest on the next drain";
}

// Four senders against one drain and a small queue: every sender's last value
// reaches the instrument, and no entry is split.
TEST(OutgoingMidiThreads, ManySendersEndAtTheirLatestValues) {
  FakeParams params;
  OutgoingMidi out(kParams, 8, &FakeParams::Build, &params);
  std::array<int, kParams> last{};
  last.fill(-1);
  std::atomic<bool> done{false};
  auto drain = [&] { out.Drain(EachMessage([&](const IMidiMsg& m) { last[m.mData1] = m.mData2; })); };
  std::thread audio([&] {
    while (!done.load()) drain();
  });
  std::vector<std::thread> senders;
  for (int t = 0; t < 4; ++t) {
    senders.emplace_back([&, t] {
      for (int i = 0; i < 3000; ++i) {
        const int p = t * 4 + i % 4;
        params.value[std::size_t(p)] = (i * 7 + t) % 128;
        out.ParamChanged(p);
      }
    });
  }
  for (auto& s : senders) s.join();
  done = true;
  audio.join();
  drain();
  for (int p = 0; p < kParams; ++p) EXPECT_EQ(last[std::size_t(p)], params.value[std::size_t(p)].load()) << p;
}

}  // namespace

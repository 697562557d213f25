// Several host threads and the panel sending at once while the audio thread
// runs: no NRPN is split, every controller ends at its parameter's value, and
// (under the thread sanitizer) nothing races.
#include <atomic>
#include <thread>
#include <vector>

#include "tests/core/InstrumentModel.h"
#include "tests/core/VeradonFixture.h"

namespace {

class ConcurrentSendersTest : public VeradonTest {
 protected:
  // Opens the plug-in, runs the senders with an audio thread processing
  // blocks meanwhile, then one more block, and returns what the instrument
  // heard from the open on.
  template <typename... Senders>
  InstrumentModel RunWithAudio(Senders... senders) {
    host->TakeMidi();
    host->Open();
    std::atomic<bool> stop{false};
    std::thread audio([&] {
      while (!stop.load()) host->Process(16);
    });
    std::vector<std::thread> threads;
    (threads.emplace_back(senders), ...);
    for (auto& t : threads) t.join();
    stop = true;
    audio.join();
    host->Process();
    InstrumentModel instrument;
    instrument.Hear(host->TakeMidi());
    instrument.End();
    return instrument;
  }
};

TEST_F(ConcurrentSendersTest, TwoHostThreadsSettingParametersNeverSplitAnNrpn) {
  auto automation = [this](std::vector<int> params) {
    return [this, params] {
      for (int i = 0; i < 1500; ++i)
        for (int p : params) host->SetParameter(p, static_cast<float>((i * 37 + p) % 128) / 127.f);
    };
  };
  const InstrumentModel heard = RunWithAudio(automation({0, 2, 67}), automation({3, 5, 68}));
  EXPECT_EQ(heard.faults, std::vector<std::string>{});
  EXPECT_EQ(heard.Mismatches(core()), std::vector<std::string>{});
}

TEST_F(ConcurrentSendersTest, HostThreadsAndThePanelSendAtOnce) {
  auto host1 = [this] {
    for (int i = 0; i < 1000; ++i) host->SetParameter(2, static_cast<float>(i % 100) / 100.f);
  };
  auto host2 = [this] {
    for (int i = 0; i < 1000; ++i) host->SetParameter(24, static_cast<float>((i + 30) % 100) / 100.f);
  };
  auto panel = [this] {
    for (int i = 0; i < 1000; ++i) {
      plug().SendParameterValueFromUI(3, ((i + 50) % 100) / 100.0);
      plug().SendMidiMsgFromUI(IMidiMsg(kOwnMsgOffset, 0x90, static_cast<uint8_t>(i % 128), 0));
    }
  };
  const InstrumentModel heard = RunWithAudio(host1, host2, panel);
  EXPECT_EQ(heard.faults, std::vector<std::string>{});
  EXPECT_EQ(heard.Mismatches(core()), std::vector<std::string>{});
}

// A full queue and no audio thread: the panel's own message waits a bounded
// time, then is dropped and counted; the parameters still converge.
TEST_F(ConcurrentSendersTest, FullQueueRefusesThePanelsMessageAndCountsIt) {
  host->TakeMidi();
  for (int i = 0; i < 1100; ++i) host->SetParameter(67 + i % 2, static_cast<float>(i % 128) / 127.f);
  EXPECT_GT(core().Outgoing().RefusedCount(), 0u);
  core().SendMidiMsgFromUI(IMidiMsg(kOwnMsgOffset, 0x90, 60, 100));
  EXPECT_EQ(core().OwnMsgsDropped(), 1u);
  host->Process();
  InstrumentModel heard;
  for (const IMidiMsg& m : host->TakeMidi()) {
    EXPECT_NE(m.mStatus, 0x90) << "the dropped note";
    heard.Hear(m);
  }
  heard.End();
  EXPECT_EQ(heard.faults, std::vector<std::string>{});
  EXPECT_EQ(heard.cc[74], core().DataByte(67));
  EXPECT_EQ(heard.cc[71], core().DataByte(68));
}

}  // namespace

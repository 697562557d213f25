// What the switchboard passes, gates and feeds back.
#include "tests/core/VeradonFixture.h"

namespace {

class SwitchboardTest : public ProductTest {
 protected:
  // Simulates an open editor as far as the processing side can tell.
  void EditorOpens() { core().OnUIOpen(); }
  void TearDown() override {
    core().OnUIClose();
    core().SetMidiActive(true);
  }
  // One delivery, then the block that hands what it made to the host.
  std::vector<IMidiMsg> Receive(const IMidiMsg& m) {
    host->TakeMidi();
    host->Receive(m);
    host->Process();
    return host->TakeMidi();
  }
  int MonitorCount() { return static_cast<int>(core().mMonitorQueue.ElementsAvailable()); }
  // CC 0 with the product's own MSB switches the link on; any other value off.
  uint8_t Msb() const { return uint8_t(product.bankSelectMsb); }
  uint8_t OtherMsb() const { return uint8_t(product.bankSelectMsb == 5 ? 6 : 5); }
};
FWK_OVER_ALL_PRODUCTS(SwitchboardTest);

TEST_P(SwitchboardTest, LinkSignalActsOnlyWhileTheEditorIsOpen) {
  EXPECT_TRUE(Receive(At(0, 0xB0, 0, OtherMsb())).empty());
  EXPECT_TRUE(core().MidiActive()) << "with the editor closed a CC 0 changes nothing";

  EditorOpens();
  EXPECT_TRUE(Receive(At(0, 0xB0, 0, OtherMsb())).empty());
  EXPECT_FALSE(core().MidiActive());
  EXPECT_TRUE(Receive(At(0, 0xBF, 0, Msb())).empty()) << "channel 16 works as channel 1; never passed on";
  EXPECT_TRUE(core().MidiActive());
  EXPECT_EQ(MonitorCount(), 0);
}

TEST_P(SwitchboardTest, ClosedGateDropsOwnMessagesAndInstrumentNotes) {
  EditorOpens();
  Receive(At(0, 0xB0, 0, OtherMsb()));
  ASSERT_FALSE(core().MidiActive());
  core().OnUIClose();
  EXPECT_TRUE(Receive(At(3, 0x90, 60, 100)).empty());
  EXPECT_TRUE(Automate(Fader(0), 0.9).empty());
  EXPECT_EQ(MonitorCount(), 0);
  EXPECT_TRUE(Receive(At(0, 0xB0, 0, Msb())).empty());
  EXPECT_FALSE(core().MidiActive()) << "the link signal needs an open editor";
}

TEST_P(SwitchboardTest, NotesPassUnchangedOnEveryChannel) {
  const IMidiMsg notes[] = {At(17, 0x90, 60, 0), At(0, 0x8F, 61, 40), At(63, 0x95, 127, 127)};  // 63: the last frame
  for (const IMidiMsg& n : notes) EXPECT_EQ(Receive(n), std::vector<IMidiMsg>{n});
  EXPECT_EQ(MonitorCount(), 3);
}

TEST_P(SwitchboardTest, AFullMonitorQueueCountsWhatTheMonitorMissesAndTheHostStillGetsIt) {
  const int room = static_cast<int>(core().mMonitorQueue.Capacity());
  for (int i = 0; i < room + 5; ++i) host->Receive(At(0, 0x90, uint8_t(i % 128), 100));
  host->Process();
  EXPECT_EQ(static_cast<int>(host->TakeMidi().size()), room + 5) << "every note reaches the host";
  EXPECT_EQ(MonitorCount(), room);
  EXPECT_EQ(core().MonitorDropped(), 5u);
}

TEST_P(SwitchboardTest, OtherInstrumentMessagesAreNeitherPassedNorShown) {
  EditorOpens();
  const IMidiMsg others[] = {At(0, 0xB0, 74, 10), At(0, 0xE0, 0, 64), At(0, 0xA0, 60, 10), At(0, 0xD0, 5, 0),
                             At(0, 0xF8, 0, 0)};
  for (const IMidiMsg& m : others) EXPECT_TRUE(Receive(m).empty());
  EXPECT_EQ(MonitorCount(), 0);
}

TEST_P(SwitchboardTest, BankAndProgramFeedbackSetParametersWithoutSending) {
  EditorOpens();
  host->TakeAutomation();
  EXPECT_TRUE(Receive(At(0, 0xB3, 32, 1)).empty());
  EXPECT_DOUBLE_EQ(param(22).Value(), 1.0);
  EXPECT_TRUE(Receive(At(0, 0xB0, 32, 2)).empty());
  EXPECT_DOUBLE_EQ(param(22).Value(), 1.0) << "value 2 changes nothing";
  EXPECT_TRUE(Receive(At(0, 0xC0, 60, 0)).empty());
  EXPECT_DOUBLE_EQ(param(40).Value(), 49.0) << "program 60 is held at 49";
  EXPECT_TRUE(host->TakeAutomation().empty()) << "the host is not told";
  host->Process();
  EXPECT_TRUE(host->TakeMidi().empty()) << "nothing goes back to the instrument";
}

TEST_P(SwitchboardTest, FeedbackNeedsAnOpenEditor) {
  Receive(At(0, 0xB0, 32, 1));
  Receive(At(0, 0xC0, 12, 0));
  EXPECT_DOUBLE_EQ(param(22).Value(), 0.0);
  EXPECT_DOUBLE_EQ(param(40).Value(), 0.0);
}

// A host event is never taken for the plug-in's own message, and a malformed
// one never reaches the instrument or the monitor.
TEST_P(SwitchboardTest, MalformedAndNegativeDeltaEventsAreDropped) {
  const IMidiMsg dropped[] = {
      At(-2, 0xB0, 74, 5),      // the delta the plug-in once used as its own mark
      At(-2, 0x90, 60, 5),      // a note before the block
      At(-1, 0x80, 60, 0),      //
      At(0, 0x80, 0x00, 0xFF),  // a status byte where the velocity must be
      At(0, 0x90, 0x80, 0x40),  // a status byte where the note must be
      At(3, 0x9F, 0x3C, 0x90),  //
      At(0, 0x3C, 0x40, 0x00),  // no status byte at all
  };
  for (const IMidiMsg& m : dropped) EXPECT_TRUE(Receive(m).empty()) << m;
  EXPECT_EQ(MonitorCount(), 0);
  EXPECT_EQ(Receive(At(0, 0x90, 0x3C, 0x7F)), std::vector<IMidiMsg>{At(0, 0x90, 0x3C, 0x7F)}) << "a sound note passes";
}

TEST_P(SwitchboardTest, MonitorKeepsTheFirstHundredOfABurst) {
  host->TakeMidi();
  for (int i = 0; i < 150; ++i) host->Receive(At(i, 0x90, uint8_t(i % 128), 1));
  host->Process();
  EXPECT_EQ(host->TakeMidi().size(), 150u) << "every message reaches the host";
  ASSERT_EQ(MonitorCount(), 100);
  IMidiMsg first;
  ASSERT_TRUE(core().mMonitorQueue.Pop(first));
  EXPECT_EQ(first.mOffset, 0);
  host->Tick();
  EXPECT_EQ(MonitorCount(), 0) << "the idle tick empties the queue even with no editor";
}

TEST_P(SwitchboardTest, SilentOutputsOnConnectedChannelsOnly) {
  std::vector<double> l(32, 1.0), r(32, 1.0);
  double* outs[2] = {l.data(), r.data()};
  plug().SetOutputsConnected(1);
  plug().ProcessBlock(nullptr, outs, 32);
  EXPECT_EQ(l, std::vector<double>(32, 0.0));
  EXPECT_EQ(r, std::vector<double>(32, 1.0));
  plug().SetOutputsConnected(0);
  l.assign(32, 1.0);
  plug().ProcessBlock(nullptr, outs, 32);
  EXPECT_EQ(l, std::vector<double>(32, 1.0));
  plug().SetOutputsConnected(2);
}

TEST_P(SwitchboardTest, HostBlocksAreSilent) {
  for (int frames : {100, 5000}) {  // 5000 is larger than the announced block size
    host->Process(frames);
    for (int ch = 0; ch < 2; ++ch) EXPECT_EQ(host->Output(ch), std::vector<float>(std::size_t(frames), 0.f));
  }
}

TEST(VeradonInstances, ShareOneMidiGate) {
  auto a = MakeProductHost(kVeradon);
  a->Plug<ProductCore>().SetMidiActive(true);
  a->Plug<ProductCore>().OnUIOpen();
  a->Receive(At(0, 0xB0, 0, 9));
  auto b = MakeProductHost(kVeradon);
  EXPECT_FALSE(b->Plug<ProductCore>().MidiActive()) << "a new instance does not reset the shared flag";
  b->Receive(At(0, 0x90, 60, 1));
  b->Process();
  EXPECT_TRUE(b->TakeMidi().empty());
  a->Plug<ProductCore>().OnUIClose();
  b->Plug<ProductCore>().SetMidiActive(true);
  EXPECT_TRUE(a->Plug<ProductCore>().MidiActive());
}

}  // namespace

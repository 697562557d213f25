// Parameter changes becoming the instrument's MIDI.
#include <atomic>
#include <cmath>
#include <thread>

#include "tests/core/VeradonFixture.h"

namespace {

using ParamRoadTest = ProductTest;
// Each TEST_P in this suite runs once for every product in Products(), and the product's name is
// used as the instance name.
FWK_OVER_ALL_PRODUCTS(ParamRoadTest);

}  // namespace

namespace {

// One parameter whose default is not 0, given as its plain value. Any index not listed in the
// table below is expected to hold 0.
struct DefaultCase {
  int idx;
  double value;
};

TEST_F(VeradonTest, NewInstanceHoldsTheDefaults) {
  // The index is found by a linear search, so if an index were listed twice, the later entry would
  // win. For example, index 21 expects 72 and index 27 expects 100/127.
  const DefaultCase special[] = {
      {40, 0},           {22, 0},           {39, 3},          {36, 1},          {31, 0},          {27, 100.0 / 127},
      {32, 100.0 / 127}, {37, 100.0 / 127}, {24, 63.0 / 127}, {25, 63.0 / 127}, {26, 63.0 / 127}, {29, 63.0 / 127},
      {30, 63.0 / 127},  {34, 63.0 / 127},  {35, 63.0 / 127}, {21, 72},         {5, 1.01},        {6, 1.01},
      {1, 0.01},         {108, 1},          {110, 1},         {111, 1},         {112, 1}};
  for (int i = 0; i < plug().NParams(); ++i) {
    double expected = 0.0;
    for (const auto& c : special)
      if (c.idx == i) expected = c.value;
    EXPECT_DOUBLE_EQ(param(i).Value(), expected) << param(i).GetName();
  }
  WDL_String text;
  // Index 39 holds plain 3 by the table above, yet its display text must read "0". This check pins
  // the display mapping, not the value.
  param(39).GetDisplay(text);
  EXPECT_STREQ(text.Get(), "0");
}

TEST_F(VeradonTest, OpenSendsTheWholeParameterSetInIndexOrder) {
  host->Open();
  const std::vector<IMidiMsg> out = host->TakeMidi();
  // product.openBurstSize is the exact number of messages that opening produces. If the count were
  // off, every index-based check below would be misaligned.
  ASSERT_EQ(out.size(), std::size_t(product.openBurstSize));
  for (const IMidiMsg& m : out) EXPECT_EQ(m.mOffset, 0) << "own messages go out at the start of the block";

  // Walk the expected order from the table's shape: four messages per NRPN, one per CC.
  std::size_t at = 0;
  // Every call moves the shared cursor `at` forward, so successive calls check consecutive runs of
  // the burst. An ASSERT inside the lambda returns only from the lambda.
  auto expectSeq = [&](const std::vector<IMidiMsg>& seq, const char* what) {
    for (const IMidiMsg& m : seq) {
      ASSERT_LT(at, out.size()) << what;
      EXPECT_EQ(out[at], m) << what << " at " << at;
      ++at;
    }
  };
  // The first six parameters in index order are four NRPNs, one CC and another NRPN. That gives
  // 4+4+4+4+1+4 = 21 messages. Index 5 defaults to 1.01 but still sends data byte 0.
  expectSeq(Nrpn(72, 0), "Chorus Phase");
  expectSeq(Nrpn(71, 0), "Chorus Rate");
  expectSeq(Nrpn(73, 0), "Chorus Depth");
  expectSeq(Nrpn(74, 0), "Chorus FB");
  expectSeq({Own(0xB0, 91, 0)}, "Chorus Mix");
  expectSeq(Nrpn(81, 0), "Delaytime L MS");
  at = 0;
  // Bank select for "Preset Bank", the mixer defaults and the program change.
  const std::vector<IMidiMsg> bank = BankSelect(0);
  // This is a sliding-window search starting at `from`. It returns out.size() when the sequence is
  // absent, so "less than out.size()" means found. Matching compares the offset and the bytes.
  auto find = [&](const std::vector<IMidiMsg>& seq, std::size_t from) {
    for (std::size_t i = from; i + seq.size() <= out.size(); ++i)
      if (std::equal(seq.begin(), seq.end(), out.begin() + static_cast<long>(i))) return i;
    return out.size();
  };
  const std::size_t firstBank = find(bank, 0);
  // The second bank select is searched for only after the first. It is the one the Program
  // parameter sends together with its program change.
  const std::size_t secondBank = find(bank, firstBank + 1);
  ASSERT_LT(firstBank, out.size());
  ASSERT_LT(secondBank, out.size());
  // A bank select is two messages, so secondBank + 2 is the message right after it: program change
  // 0 for Program's default of 0.
  EXPECT_EQ(out[secondBank + 2], Own(0xC0, 0, 0));
  // The mixer parameters come before Program in index order, so their messages must appear before
  // its bank select.
  EXPECT_LT(find(Nrpn(2, 63), 0), secondBank) << "Mixer Bass at 63/127 sends 63";
  EXPECT_LT(find({Own(0xB0, 7, 100)}, 0), secondBank) << "Mixer Level at 100/127 sends 100";
  EXPECT_LT(find(Nrpn(48, 127), 0), secondBank) << "Pan In R at 1 sends 127";
  EXPECT_EQ(Text(out.back()), product.lastOpenMsg) << "LFO Note is last";
  EXPECT_LT(find({Own(0xB0, 106, 64)}, secondBank), out.size()) << "Aftertouch VCO centre sends 64";
}

// A labelled case: setting parameter idx to the plain value must put exactly `expected` at the
// host. An empty list means nothing is sent.
struct RuleCase {
  const char* what;
  int idx;
  double plain;
  std::vector<IMidiMsg> expected;
};

// gtest calls this to name a case in failure output, so the label is printed instead of the raw
// bytes.
void PrintTo(const RuleCase& c, std::ostream* os) { *os << c.what; }

class VeradonRuleTest : public VeradonTest, public ::testing::WithParamInterface<RuleCase> {};

TEST_P(VeradonRuleTest, SendsTheDataByteOfItsRule) {
  const RuleCase& c = GetParam();
  EXPECT_EQ(Automate(c.idx, c.plain), c.expected) << c.what;
}

// Worked example for VCF Freq: 0.25 × 127 = 31.75, which sends 31. For the centre rule, Octave
// high (plain 2) sends 127.
INSTANTIATE_TEST_SUITE_P(Cases, VeradonRuleTest,
                         ::testing::Values(RuleCase{"switch on", 57, 1, {Own(0xB0, 61, 127)}},
                                           RuleCase{"Bend Range 24", 101, 24, {Own(0xB0, 97, 24)}},
                                           RuleCase{"VCF Freq a quarter", 67, 0.25, {Own(0xB0, 74, 31)}},
                                           RuleCase{"Aftertouch VCO low", 108, 0, {Own(0xB0, 106, 0)}},
                                           RuleCase{"Octave high", 110, 2, {Own(0xB0, 109, 127)}},
                                           RuleCase{"Octave VCO 2 low", 112, 0, {Own(0xB0, 114, 0)}},
                                           RuleCase{"LFO Note 1/64T", 113, 18, {Own(0xB0, 96, 18)}}));

// The parameters every product shares send by the same rules; the bank
// select carries the product's own MSB.
TEST_P(ParamRoadTest, SharedParametersSendTheDataByteOfTheirRule) {
  // Restart leaves Preset Bank at 0, so Program 7 sends bank select with bank 0, then program
  // change 7.
  const std::vector<IMidiMsg> program7 = {BankSelect(0)[0], BankSelect(0)[1], Own(0xC0, 7, 0)};
  // Chorus Rate 10 sends 113, not 63, so its mapping is not linear. For MIDI CLK BPM, both cases
  // fit BPM − 72: 199 sends 127 and 73 sends 1.
  const RuleCase cases[] = {{"Chorus Phase 90", 0, 90, Nrpn(72, 63)},
                            {"Chorus Rate max", 1, 20, Nrpn(71, 127)},
                            {"Chorus Rate 10 on the power curve", 1, 10, Nrpn(71, 113)},
                            {"Delaytime R MS max", 6, 1365.33, Nrpn(91, 127)},
                            {"Delaytime L BPM 1/64T", 7, 18, Nrpn(82, 18)},
                            {"MIDI CLK BPM 199", 21, 199, Nrpn(97, 127)},
                            {"MIDI CLK BPM 73", 21, 73, Nrpn(97, 1)},
                            {"Delay FB R sends nothing", 12, 1, {}},
                            {"Mixer Link sends nothing", 38, 1, {}},
                            {"Keyb Oct sends nothing", 39, 6, {}},
                            {"Preset Bank user", 22, 1, BankSelect(1)},
                            {"Program 7", 40, 7, program7}};
  for (const RuleCase& c : cases) {
    // Each case starts from the defaults and an empty duplicate filter. Without this, the earlier
    // "Preset Bank user" case would make Program 7 send bank 1.
    Restart();
    EXPECT_EQ(Automate(c.idx, c.plain), c.expected) << c.what;
  }
}

TEST_F(VeradonTest, CentreRuleSendsOnlyThreeValues) {
  for (int idx : {108, 110, 111, 112}) {
    std::vector<int> seen;
    // For plain values 0, 1, 2 and 0, each value differs from the one before, so none is filtered.
    // The final 0 shows that a drop from 127 back to 0 is also sent.
    for (double v : {0.0, 1.0, 2.0, 0.0}) {
      const auto out = Automate(idx, v);
      ASSERT_EQ(out.size(), 1u);
      seen.push_back(out[0].mData2);
    }
    EXPECT_EQ(seen, (std::vector<int>{0, 64, 127, 0})) << param(idx).GetName();
  }
}

TEST_P(ParamRoadTest, DuplicateFilterRemembersOnlyTheLastMessage) {
  const int a = Fader(0), b = Fader(1);
  // A move smaller than one 127th keeps the data byte: sent once.
  EXPECT_EQ(Automate(a, 0.5).size(), 1u);
  // 0.502 × 127 = 63.75, which is the same byte 63 as 0.5, so nothing is sent. 0.52 × 127 = 66.04,
  // which sends 66.
  EXPECT_TRUE(Automate(a, 0.502).empty());
  EXPECT_EQ(Automate(a, 0.52).size(), 1u);
  EXPECT_EQ(Automate(a, 0.5).size(), 1u) << "back and forth between two bytes sends each change";
  // A, B, A: all three go out.
  EXPECT_EQ(Automate(b, 0.3).size(), 1u);
  // Only the last message is remembered. After B's message, A's unchanged byte 63 counts as new
  // again.
  EXPECT_EQ(Automate(a, 0.5).size(), 1u);
}

TEST_P(ParamRoadTest, ParametersWithoutNumberClearTheFilter) {
  const int fader = Fader(0);
  // The fader at 0.25 sends byte 31 on its own controller number.
  const std::vector<IMidiMsg> quarter = {Own(0xB0, uint8_t(def().params[fader].midiNumber), 31)};
  for (int noNumber : {38, 39, 22, 40}) {
    Automate(fader, 0.25);
    // The repeat is filtered. Then each of parameters 38, 39, 22 and 40 must reset the filter, so
    // the same quarter goes out once more.
    EXPECT_TRUE(Automate(fader, 0.25).empty());
    Automate(noNumber, 1);
    EXPECT_EQ(Automate(fader, 0.25), quarter) << param(noNumber).GetName();
  }
}

// 0.5 gives byte 63 on two different NRPN numbers. Only the repeat with the same number and the
// same value is filtered.
TEST_P(ParamRoadTest, NrpnFilterComparesNumberAndValue) {
  EXPECT_EQ(Automate(2, 0.5), Nrpn(73, 63));
  EXPECT_EQ(Automate(3, 0.5), Nrpn(74, 63)) << "another NRPN with the same value";
  EXPECT_TRUE(Automate(3, 0.5).empty()) << "the same NRPN and value again";
}

TEST_P(ParamRoadTest, ProgramSendsBankSelectAndProgramChangeEveryTime) {
  // Preset Bank is set to user first, so Program's bank select carries bank 1.
  Automate(22, 1);
  std::vector<IMidiMsg> expected = BankSelect(1);
  expected.push_back(Own(0xC0, 49, 0));
  EXPECT_EQ(Automate(40, 49), expected);
  // The identical second request is sent in full, so Program bypasses the duplicate filter.
  EXPECT_EQ(Automate(40, 49), expected);
}

TEST_P(ParamRoadTest, ProgramWithEditorClosedLeavesTheGateAsItWas) {
  core().SetMidiActive(false);
  host->SetPlain(40, 3);
  host->Process();
  EXPECT_FALSE(core().MidiActive());
  EXPECT_TRUE(host->TakeMidi().empty()) << "the closed gate drops the messages";
  // The gate is shared between instances (see ShareOneMidiGate), so it is reopened before the test
  // ends.
  core().SetMidiActive(true);
}

TEST_P(ParamRoadTest, ConcurrentSendersNeverInterleaveAnNrpn) {
  // Host automation on one thread, the panel on another: each NRPN's four
  // control changes must reach the host together. 800 messages fit the
  // editor queue, so none is dropped.
  std::atomic<bool> stop{false};
  // The audio thread drains in 16-frame blocks while both senders push. Parameter 2 (NRPN 73)
  // comes from the host thread and parameter 3 (NRPN 74) from this thread.
  std::thread audio([&] {
    while (!stop.load()) host->Process(16);
  });
  std::thread automation([&] {
    for (int i = 0; i < 100; ++i) host->SetPlain(2, (i % 100) / 100.0);
  });
  for (int i = 0; i < 100; ++i) plug().SendParameterValueFromUI(3, ((i + 50) % 100) / 100.0);
  automation.join();
  stop = true;
  audio.join();
  // A last block hands over whatever was queued after the audio thread stopped.
  host->Process();
  const auto out = host->TakeMidi();
  ASSERT_FALSE(out.empty());
  // The stream starts on an NRPN boundary. Any split or interleaving would shift a 99/98/6/38
  // group off a multiple of four.
  ASSERT_EQ(out.size() % 4, 0u);
  for (std::size_t i = 0; i < out.size(); i += 4) {
    EXPECT_EQ(out[i].mData1, 99);
    EXPECT_EQ(out[i + 1].mData1, 98);
    EXPECT_EQ(out[i + 2].mData1, 6);
    EXPECT_EQ(out[i + 3].mData1, 38);
  }
}

}  // namespace

namespace {

// A value that went through the host's 32-bit float storage sends the same byte.
TEST_P(ParamRoadTest, HostFloatRoundTripKeepsTheDataByte) {
  // byte / 127 stored as a 32-bit float can land just below the double value. Given that 0.25
  // (31.75) sends 31, a value just under the exact fraction could send byte − 1. For an NRPN,
  // back() is CC 38, which carries the value.
  for (int idx : {27, 32, 37, 24, Fader(0), Fader(1)}) {
    for (int byte : {1, 63, 99, 100, 126, 127}) {
      const double x = byte / 127.0;
      const auto direct = Automate(idx, x);
      ASSERT_FALSE(direct.empty());
      Automate(12, 0.5);  // clears the duplicate filter
      host->TakeMidi();
      host->SetParameter(idx, static_cast<float>(x));
      host->Process();
      const auto viaFloat = host->TakeMidi();
      ASSERT_FALSE(viaFloat.empty()) << param(idx).GetName() << " " << byte;
      EXPECT_EQ(viaFloat.back().mData2, direct.back().mData2) << param(idx).GetName() << " " << byte;
      EXPECT_EQ(viaFloat.back().mData2, byte);
    }
  }
}

}  // namespace

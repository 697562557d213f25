// The VST2 entry as a careless host drives it: indices out of range, values
// that are not numbers, null pointers, every opcode with nothing behind it.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>

#include "framework/vst2/IPlugVST2.h"
#include "tests/support/TestHost.h"

namespace {

// Three parameters of three kinds. It counts OnParamChange calls per index, so tests can prove a
// call reached no parameter.
class TinyPlugin : public IPlugVST2 {
 public:
  static Config MakeConfig() {
    Config c;
    c.nParams = 3;
    c.pluginName = "Tiny";
    c.mfrName = "Fennelwick";
    c.uniqueID = 0x54696E79;
    return c;
  }
  explicit TinyPlugin(const InstanceInfo& info) : IPlugVST2(info, MakeConfig()) {
    // Level shows three decimals from its 0.001 step. Mode defaults to "B". Steps runs from -5 to
    // 5 with default 3.
    GetParam(0)->InitDouble("Level", 0.5, 0.0, 1.0, 0.001);
    GetParam(1)->InitEnum("Mode", 1, {"A", "B", "C"});
    GetParam(2)->InitInt("Steps", 3, -5, 5);
  }
  void OnParamChange(int idx) override { ++changes[idx]; }
  int changes[3] = {0, 0, 0};
};

// Each test gets a new TestHost holding a TinyPlugin. e is the AEffect record the tests call
// through, and plug is the plug-in behind it. host is declared first because the two members after
// it are initialised from it.
class DispatcherTest : public ::testing::Test {
 protected:
  std::unique_ptr<TestHost> host = TestHost::Make<TinyPlugin>();
  vst2::AEffect* e = host->Effect();
  TinyPlugin& plug = host->Plug<TinyPlugin>();
};

TEST_F(DispatcherTest, ParameterIndicesOutOfRangeAreIgnored) {
  // Includes both int extremes. An out-of-range index must read 0, leave the text buffer as it
  // was, and return 0 from the automation and string opcodes.
  for (int idx : {-1, 3, 1000, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()}) {
    e->setParameter(e, idx, 0.7f);
    EXPECT_EQ(e->getParameter(e, idx), 0.f);
    char text[64] = "untouched";
    for (int op : {vst2::effGetParamName, vst2::effGetParamLabel, vst2::effGetParamDisplay}) {
      host->Dispatch(op, idx, 0, text);
      EXPECT_STREQ(text, "untouched") << op;
    }
    EXPECT_EQ(host->Dispatch(vst2::effCanBeAutomated, idx), 0);
    EXPECT_EQ(host->Dispatch(vst2::effString2Parameter, idx, 0, text), 0);
  }
  // No out-of-range call reached OnParamChange.
  EXPECT_EQ(plug.changes[0] + plug.changes[1] + plug.changes[2], 0);
}

// One float sent to both the continuous and the stepped parameter, with the plain values each must
// end at.
struct ValueCase {
  const char* what;
  float value;
  double level;  // plain value of "Level" afterwards
  double steps;  // plain value of "Steps" afterwards
};
void PrintTo(const ValueCase& c, std::ostream* os) { *os << c.what; }

class ParameterValueTest : public DispatcherTest, public ::testing::WithParamInterface<ValueCase> {};

TEST_P(ParameterValueTest, ValuesAreHeldInsideTheRange) {
  e->setParameter(e, 0, GetParam().value);
  e->setParameter(e, 2, GetParam().value);
  EXPECT_DOUBLE_EQ(plug.GetParam(0)->Value(), GetParam().level);
  // For "between steps", 0.56 on Steps gives -5 + 0.56 * 10 = 0.6, which rounds to 1. Level keeps
  // the float 0.56f widened to double.
  EXPECT_DOUBLE_EQ(plug.GetParam(2)->Value(), GetParam().steps);
  const float back = e->getParameter(e, 0);
  // Whatever was sent, reading back gives a normalised value within 0 to 1.
  EXPECT_TRUE(back >= 0.f && back <= 1.f);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ParameterValueTest,
    ::testing::Values(ValueCase{"not a number", std::nanf(""), 0.0, -5},
                      ValueCase{"plus infinity", std::numeric_limits<float>::infinity(), 1.0, 5},
                      ValueCase{"minus infinity", -std::numeric_limits<float>::infinity(), 0.0, -5},
                      ValueCase{"above one", 7.5f, 1.0, 5}, ValueCase{"below zero", -0.5f, 0.0, -5},
                      ValueCase{"between steps", 0.56f, 0.56f, 1}));

// Each opcode listed here is dispatched with a null pointer. Then the process calls get null
// buffers, including a negative frame count. Last, every opcode from -10 to 99 gets index -1,
// value -1 and a NaN float, except effClose and effEditOpen. The test passes only if none of this
// crashes.
TEST_F(DispatcherTest, NullPointersFromTheHostAreSafe) {
  const int opcodes[] = {vst2::effGetProgramName,
                         vst2::effSetProgramName,
                         vst2::effGetParamLabel,
                         vst2::effGetParamDisplay,
                         vst2::effGetParamName,
                         vst2::effEditGetRect,
                         vst2::effProcessEvents,
                         vst2::effGetEffectName,
                         vst2::effGetVendorString,
                         vst2::effGetProductString,
                         vst2::effCanDo,
                         vst2::effGetChunk,
                         vst2::effSetChunk,
                         vst2::effString2Parameter,
                         vst2::effGetProgramNameIndexed,
                         vst2::effGetInputProperties,
                         vst2::effGetOutputProperties,
                         vst2::effGetParameterProperties,
                         vst2::effVendorSpecific,
                         vst2::effGetMidiKeyName,
                         vst2::effSetSpeakerArrangement,
                         vst2::effGetSpeakerArrangement,
                         vst2::effEditKeyDown,
                         vst2::effEditOpen};
  for (int op : opcodes) EXPECT_NO_FATAL_FAILURE(host->Dispatch(op, 0, 0, nullptr)) << op;
  e->processReplacing(e, nullptr, nullptr, 64);
  e->processDoubleReplacing(e, nullptr, nullptr, 64);
  e->processReplacing(e, nullptr, nullptr, -5);
  for (int op = -10; op < 100; ++op) {
    if (op == vst2::effClose || op == vst2::effEditOpen) continue;
    host->Dispatch(op, -1, -1, nullptr, std::nanf(""));
  }
  SUCCEED();
}

TEST_F(DispatcherTest, EventListsOfAnySizeAndKind) {
  // A list larger than the declared array, with foreign event kinds and sizes mixed in.
  struct List {
    // Same layout as the header of vst2::Events, but with room for 8 slots.
    int32_t numEvents;
    intptr_t reserved;
    vst2::Event* events[8];
  } list{};
  vst2::MidiEvent midi[4]{};
  vst2::Event sysex{};
  sysex.type = vst2::kEventTypeSysEx;
  // A sysex event claiming 9999 bytes.
  sysex.byteSize = 9999;
  for (int i = 0; i < 4; ++i) {
    midi[i].type = vst2::kEventTypeMidi;
    // The last MIDI event's byteSize of 4 is too small for a MIDI event.
    midi[i].byteSize = i == 3 ? 4 : 32;
    midi[i].deltaFrames = i;
    midi[i].midiData[0] = static_cast<char>(0x90);
    midi[i].midiData[1] = static_cast<char>(60 + i);
    midi[i].midiData[2] = 100;
  }
  list.numEvents = 6;
  list.events[0] = reinterpret_cast<vst2::Event*>(&midi[0]);
  list.events[1] = &sysex;
  list.events[2] = nullptr;
  list.events[3] = reinterpret_cast<vst2::Event*>(&midi[1]);
  list.events[4] = reinterpret_cast<vst2::Event*>(&midi[2]);
  list.events[5] = reinterpret_cast<vst2::Event*>(&midi[3]);
  // Six entries mixing MIDI, sysex, a null slot and an undersized event are still accepted as a
  // list, returning 1. A negative count returns 0.
  EXPECT_EQ(host->Dispatch(vst2::effProcessEvents, 0, 0, &list), 1);
  list.numEvents = -3;
  EXPECT_EQ(host->Dispatch(vst2::effProcessEvents, 0, 0, &list), 0);
}

TEST_F(DispatcherTest, TextsFitTheHostsBuffers) {
  char text[256];
  // The buffer is prefilled with 'x' so any byte written past the terminator would show. "Tiny"
  // ends with its terminator at index 4, and index 5 must stay 'x'.
  std::memset(text, 'x', sizeof text);
  host->Dispatch(vst2::effGetEffectName, 0, 0, text);
  EXPECT_STREQ(text, "Tiny");
  EXPECT_EQ(text[5], 'x') << "nothing written after the terminator";
  plug.GetParam(0)->Set(0.25);
  host->Dispatch(vst2::effGetParamDisplay, 0, 0, text);
  // Three decimals from Level's 0.001 step. Mode's index 1 shows its text "B".
  EXPECT_STREQ(text, "0.250");
  host->Dispatch(vst2::effGetParamDisplay, 1, 0, text);
  EXPECT_STREQ(text, "B");
  std::string longName(300, 'n');
  host->Dispatch(vst2::effSetProgramName, 0, 0, &longName[0]);
  host->Dispatch(vst2::effGetProgramName, 0, 0, text);
  // A 300-character name is cut to 23 characters plus the terminator.
  EXPECT_EQ(std::strlen(text), 23u) << "program names fit the host's 24 bytes with their terminator";
}

// With magic zeroed, the dispatcher and the parameter calls refuse. Restoring it brings the
// version answer 2400 back.
TEST_F(DispatcherTest, RecordWithBadMagicIsRefused) {
  const int32_t magic = e->magic;
  e->magic = 0;
  EXPECT_EQ(host->Dispatch(vst2::effGetVstVersion), 0);
  e->setParameter(e, 0, 0.9f);
  EXPECT_EQ(e->getParameter(e, 0), 0.f);
  e->magic = magic;
  EXPECT_EQ(host->Dispatch(vst2::effGetVstVersion), 2400);
}

// A plug-in that processes only doubles: the float blocks most hosts send do
// not reach its ProcessBlock, they are silent.
class DoublePlugin : public IPlugVST2 {
 public:
  // Writes 0.25 to every connected output, so any float block that reached ProcessBlock would show
  // 0.25 instead of 0.
  explicit DoublePlugin(const InstanceInfo& info) : IPlugVST2(info, TinyPlugin::MakeConfig()) {}
  void ProcessBlock(double** /*inputs*/, double** outputs, int nFrames) override {
    for (int c = 0; c < NOutChansConnected(); ++c)
      for (int i = 0; i < nFrames; ++i) outputs[c][i] = 0.25;
  }
};

TEST(FloatBlockTest, FloatBlocksOfADoubleOnlyPluginAreSilent) {
  auto host = TestHost::Make<DoublePlugin>();
  host->Process(100);
  for (int ch = 0; ch < 2; ++ch) {
    // Each of the two channels must be 100 frames of exact zero.
    ASSERT_EQ(host->Output(ch).size(), 100u);
    for (float v : host->Output(ch)) ASSERT_EQ(v, 0.f);
  }
}

}  // namespace

// Halvorn's own conversions, drawbars and split-point names.
#include "tests/products/ProductTable.h"
#include "tests/support/ProductHost.h"

namespace {

// A fresh Halvorn is built for every test, and the text of the opening's MIDI is recorded once in
// opening.
class HalvornTest : public ::testing::Test {
 protected:
  void SetUp() override {
    host = MakeProductHost(kHalvorn);
    host->Open();
    opening = Text(host->TakeMidi());
  }
  // Every automated message must be marked as the plug's own. Any count other than one yields a
  // text that no expected message matches.
  std::string SentFor(int param, double plain) {
    const std::vector<IMidiMsg> sent = Automate(*host, param, plain);
    EXPECT_TRUE(AllOwn(sent));
    return sent.size() == 1 ? Text(sent[0]) : "not one message";
  }
  std::string Display(int param) {
    // The zeroed buffer keeps the result terminated even if the display call writes nothing.
    char text[64] = {};
    host->Dispatch(vst2::effGetParamDisplay, param, 0, text);
    return text;
  }
  std::unique_ptr<TestHost> host;
  std::vector<std::string> opening;
};

// Plus-one adds 1 to the plain value (-1, 0, 1 give 0, 1, 2). The vibrato table maps 0 to 5 onto
// 10, 30, 50, 70, 90 and 120.
TEST(HalvornRules, PlusOneAndVibratoTable) {
  struct Case {
    MidiValueRule rule;
    double plain;
    int byte;
  };
  const Case cases[] = {
      {kRulePlusOne, -1, 0},      {kRulePlusOne, 0, 1},       {kRulePlusOne, 1, 2},
      {kRuleVibratoTable, 0, 10}, {kRuleVibratoTable, 1, 30}, {kRuleVibratoTable, 2, 50},
      {kRuleVibratoTable, 3, 70}, {kRuleVibratoTable, 4, 90}, {kRuleVibratoTable, 5, 120},
  };
  for (const Case& c : cases) EXPECT_EQ(MidiDataByte(c.rule, 0.0, c.plain), c.byte) << c.plain;
}

// Controllers 108 to 110 open at byte 0, the plus-one result for plain -1. Controller 73 opens at
// 10, the vibrato table's entry for 0.
TEST_F(HalvornTest, OpeningSendsTheOctavesAndVibratoByTheirRules) {
  for (const char* m : {"B0 108 0", "B0 109 0", "B0 110 0", "B0 73 10"})
    EXPECT_NE(std::find(opening.begin(), opening.end(), m), opening.end()) << m;
}

// Each row gives a parameter, its plain value and the single message expected. For instance, 57 at
// -1 sends 0 under plus-one, and 89 at 5 sends 120 from the table.
TEST_F(HalvornTest, ParametersSendTheirByteOnTheirController) {
  ExpectSends(*host, {
                         {55, 0, "B0 108 1"},
                         {56, 1, "B0 109 2"},
                         {57, 1, "B0 110 2"},
                         {57, -1, "B0 110 0"},
                         {89, 5, "B0 73 120"},
                         {89, 2, "B0 73 50"},
                         {82, 1, "B0 74 127"},
                         {88, 1, "B0 72 127"},
                         {90, 1, "B0 69 127"},
                         {84, 1, "B0 68 127"},
                         {91, 1, "B0 2 12"},
                         {93, 30, "B0 4 127"},
                         {53, 60, "B0 105 60"},
                         {54, 127, "B0 106 127"},
                         {107, 1, "B0 45 127"},
                         {108, 1, "B0 46 127"},
                     });
}

TEST_F(HalvornTest, DrawbarsSitInThreeControllerBlocks) {
  struct Block {
    int firstDrawbar;
    int lastDrawbar;
    int firstController;
  };
  // Drawbars 1 to 9 use controllers 82 to 90, 10 to 15 use 21 to 26, and 16 to 24 use 12 to 20.
  // For example, drawbar 12 maps to 21 + 12 − 10 = 23.
  for (const Block& b : {Block{1, 9, 82}, Block{10, 15, 21}, Block{16, 24, 12}}) {
    for (int n = b.firstDrawbar; n <= b.lastDrawbar; ++n) {
      const int param = kParamDrawbar1 + n - 1;
      EXPECT_STREQ(host->Base().GetParam(param)->GetName(), ("Drawbar " + std::to_string(n)).c_str());
      EXPECT_EQ(kHalvorn.midiCCNumber[param], b.firstController + n - b.firstDrawbar) << "Drawbar " << n;
    }
  }
  // kParamDrawbar1 + 9 is drawbar 10, so full position 8 sends 127 on controller 21.
  EXPECT_EQ(SentFor(kParamDrawbar1 + 9, 8), "B0 21 127");
  EXPECT_EQ(SentFor(kParamDrawbar1 + 15, 8), "B0 12 127");
}

TEST_F(HalvornTest, DrawbarPositionsSendEvenSteps) {
  // The bytes equal pos × 127 / 8 rounded down; for example, 3 gives 47.625, which becomes 47.
  const int sent[9] = {0, 15, 31, 47, 63, 79, 95, 111, 127};
  for (int pos = 0; pos <= 8; ++pos)
    EXPECT_EQ(SentFor(kParamDrawbar1, pos), "B0 82 " + std::to_string(sent[pos])) << "position " << pos;
}

TEST_F(HalvornTest, SplitPointsShowNoteNames) {
  struct Case {
    int value;
    const char* name;
  };
  // Note 60 is C3, so the octave is value / 12 − 2. For example, 69 is 5 × 12 + 9, giving A3, and
  // 127 is 10 × 12 + 7, giving G8.
  const Case cases[] = {{0, "C-2"}, {1, "C#-2"}, {12, "C-1"},  {24, "C0"},
                        {60, "C3"}, {69, "A3"},  {126, "F#8"}, {127, "G8"}};
  for (int param : {kParamSplitLower, kParamSplitUpper}) {
    for (const Case& c : cases) {
      host->SetPlain(param, c.value);
      EXPECT_EQ(Display(param), c.name) << "parameter " << param;
    }
  }
}

TEST_F(HalvornTest, SplitPointsSendTheirNoteNumber) {
  // All 128 split points go out unchanged on controller 105.
  for (int v = 0; v < 128; ++v)
    EXPECT_EQ(SentFor(kParamSplitLower, v), "B0 105 " + std::to_string(v)) << "split point " << v;
}

TEST_F(HalvornTest, SwitchesShowTheirOwnTexts) {
  struct Case {
    int param;
    double plain;
    const char* shown;
  };
  // The vibrato parameter shows its plain 5, not the table byte 120 it sends, and octave -1 shows
  // as "-1".
  const Case cases[] = {{82, 0, "Off"}, {87, 1, "On"}, {88, 0, "Slow"}, {88, 1, "Fast"},
                        {90, 0, "Off"}, {90, 1, "At"}, {55, -1, "-1"},  {89, 5, "5"}};
  for (const Case& c : cases) {
    host->SetPlain(c.param, c.plain);
    EXPECT_EQ(Display(c.param), c.shown) << "parameter " << c.param;
  }
}

}  // namespace

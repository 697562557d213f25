// Quobric's own conversions and its parameter without initialisation.
#include "tests/products/ProductTable.h"
#include "tests/support/ProductHost.h"

namespace {

// Takes away Open's burst, so each test sees only its own messages.
class QuobricTest : public ::testing::Test {
 protected:
  void SetUp() override {
    host = MakeProductHost(kQuobric);
    host->Open();
    host->TakeMidi();
  }
  std::unique_ptr<TestHost> host;
};

// Position v, passed as normalised v / 5, maps to v × 22. So 3 gives 66 and 5 gives 110, which
// stays within a data byte.
TEST(QuobricRules, Times22GivesTheSixPositions) {
  const int expected[6] = {0, 22, 44, 66, 88, 110};
  for (int v = 0; v <= 5; ++v) EXPECT_EQ(MidiDataByte(kRuleTimes22, v / 5.0, v), expected[v]) << v;
}

// Each parameter sends exactly one control change. The six-position ones follow times-22, so
// parameter 69 at 3 sends 66 on CC 79.
TEST_F(QuobricTest, ParametersSendTheirByteOnTheirController) {
  ExpectSends(*host, {
                         {69, 3, "B0 79 66"},  {69, 5, "B0 79 110"}, {70, 1, "B0 16 22"},  {71, 2, "B0 20 44"},
                         {72, 4, "B0 80 88"},  {73, 1, "B0 83 22"},  {74, 5, "B0 86 110"}, {75, 1, "B0 87 127"},
                         {63, 24, "B0 24 24"}, {63, 12, "B0 24 12"}, {41, 0, "B0 21 63"},  {41, 2.5, "B0 21 127"},
                         {44, -10, "B0 72 0"}, {51, 5, "B0 74 127"}, {42, 10, "B0 5 127"}, {91, 1, "B0 1 127"},
                         {88, 1, "B0 60 127"}, {86, 1, "B0 65 127"}, {80, 1, "B0 35 127"}, {87, 1, "B0 59 127"},
                     });
}

TEST_F(QuobricTest, SharedNrpnParametersKeepTheirRules) {
  EXPECT_EQ(Text(Automate(*host, 7, 18)), NrpnText(82, 18));
  // 199 is above a data byte's range and goes out as 127.
  EXPECT_EQ(Text(Automate(*host, 21, 199)), NrpnText(97, 127));
}

TEST_F(QuobricTest, UninitialisedParameterHoldsAnyValueAndSendsCC49) {
  const IParam& p = *host->Base().GetParam(79);
  EXPECT_EQ(p.Type(), IParam::kTypeNone);
  EXPECT_FALSE(p.GetStepped());
  // Prefilled with "x", so the check shows that the dispatch wrote an empty name.
  char text[64] = "x";
  host->Dispatch(vst2::effGetParamName, 79, 0, text);
  EXPECT_STREQ(text, "");

  struct Case {
    float normalized;
    const char* sent;
  };
  // The byte is the normalised value times 127, rounded down: 0.5 gives 63 and 0.25 gives 31. The
  // parameter holds the normalised value unchanged.
  for (const Case& c : {Case{0.5f, "B0 49 63"}, Case{0.25f, "B0 49 31"}, Case{1.f, "B0 49 127"}}) {
    host->SetParameter(79, c.normalized);
    host->Process();
    EXPECT_EQ(host->GetParameter(79), c.normalized);
    EXPECT_EQ(p.Value(), c.normalized);
    EXPECT_EQ(Text(host->TakeMidi()), std::vector<std::string>{c.sent});
  }
}

}  // namespace

/*
 * Tests IParam's clamping, rounding, value shaping, display text and text parsing on standalone
 * parameters. Each test builds its own IParam, sets it up with one of the Init methods, then sets
 * plain or normalised values and reads them back. The parameterised suite runs one int parameter
 * against a table of requested and expected values.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "framework/plugin/IParam.h"

namespace {

// One row of the int table: a label, the plain value passed to Set, and the value Value must then
// report.
struct ConstrainCase {
  const char* what;
  double requested;
  double expected;
};

// gtest's PrintTo overload, so listed and failing cases show their label instead of raw bytes.
void PrintTo(const ConstrainCase& c, std::ostream* os) { *os << c.what; }

class IntParamTest : public ::testing::TestWithParam<ConstrainCase> {};

TEST_P(IntParamTest, HoldsWholeStepsInsideTheRange) {
  IParam p;
  // Default -1, range -1 to 1: -0.4 rounds to 0, 0.6 rounds to 1, and NaN ends at the minimum.
  p.InitInt("Oct", -1, -1, 1);
  p.Set(GetParam().requested);
  EXPECT_DOUBLE_EQ(p.Value(), GetParam().expected) << GetParam().what;
}

INSTANTIATE_TEST_SUITE_P(Cases, IntParamTest,
                         ::testing::Values(ConstrainCase{"below range", -5, -1}, ConstrainCase{"above range", 7, 1},
                                           ConstrainCase{"nearer lower", -0.4, 0},
                                           ConstrainCase{"nearer upper", 0.6, 1},
                                           ConstrainCase{"not a number", std::nan(""), -1}));

// With no Init call the parameter behaves as a 0 to 1 range: Set(3.0) is clamped to 1, and the
// display shows no decimals.
TEST(IParam, UninitialisedHoldsAnyValueBetweenZeroAndOne) {
  IParam p;
  EXPECT_EQ(p.Type(), IParam::kTypeNone);
  EXPECT_STREQ(p.GetName(), "");
  EXPECT_FALSE(p.GetStepped());
  p.SetNormalized(0.5);
  EXPECT_DOUBLE_EQ(p.Value(), 0.5);
  p.Set(3.0);
  EXPECT_DOUBLE_EQ(p.Value(), 1.0);
  WDL_String text;
  p.GetDisplay(text);
  EXPECT_STREQ(text.Get(), "1");
}

TEST(IParam, PowerCurveShapesNormalisedValue) {
  IParam p;
  // Minimum 0.01, maximum 20, curve exponent 6. Normalised 0.5 gives 0.01 + 0.015625 * 19.99,
  // about 0.322. Set(10) gives ((9.99 / 19.99) ^ (1/6)), about 0.8908.
  p.InitDouble("Chorus Rate", 0.0, 0.01, 20.0, 0.01, "", 0, "", IParam::ShapePowCurve(6.0));
  EXPECT_DOUBLE_EQ(p.Value(), 0.01) << "a default below the range is held at the minimum";
  EXPECT_DOUBLE_EQ(p.GetNormalized(), 0.0);
  p.SetNormalized(0.5);
  EXPECT_NEAR(p.Value(), 0.01 + std::pow(0.5, 6.0) * 19.99, 1e-12);
  p.Set(10.0);
  EXPECT_NEAR(p.GetNormalized(), std::pow((10.0 - 0.01) / 19.99, 1.0 / 6.0), 1e-12);
  // 0.8908 * 127 is about 113.1, so the 7-bit value is 113.
  EXPECT_EQ(static_cast<int>(p.GetNormalized() * 127.0), 113);
}

TEST(IParam, EnumAndBoolDisplayTheirTexts) {
  IParam e;
  // Seven texts with default index 3 ("0"). Normalised 1.0 selects the last index, 6 ("+3"), and
  // Set(2.4) rounds to index 2.
  e.InitEnum("Keyb Oct", 3, {"-3", "-2", "-1", "0", "+1", "+2", "+3"});
  WDL_String text;
  e.GetDisplay(text);
  EXPECT_STREQ(text.Get(), "0");
  e.SetNormalized(1.0);
  e.GetDisplay(text);
  EXPECT_STREQ(text.Get(), "+3");
  e.Set(2.4);
  EXPECT_DOUBLE_EQ(e.Value(), 2.0);

  IParam b;
  b.InitBool("Mixer Link", false, "", 0, "", "off", "on");
  b.SetNormalized(0.7);
  b.GetDisplay(text);
  EXPECT_STREQ(text.Get(), "on");

  IParam none;
  // Two entries and a null text list.
  none.InitEnum("Noise Type", 0, 2, nullptr);
  none.Set(1);
  none.GetDisplay(text);
  EXPECT_STREQ(text.Get(), "1") << "an enum without texts shows its index";
}

TEST(IParam, DoubleDisplayUsesTheStepsDecimals) {
  IParam p;
  // A step of 0.01 shows two decimals and a step of 0.001 shows three. Calling InitDouble again on
  // the same IParam replaces its earlier setup.
  p.InitDouble("Delaytime L MS", 1.01, 1.01, 1365.33, 0.01);
  WDL_String text;
  p.GetDisplay(text);
  EXPECT_STREQ(text.Get(), "1.01");
  p.InitDouble("Level", 0.5, 0, 1, 0.001);
  p.GetDisplay(text);
  EXPECT_STREQ(text.Get(), "0.500");
}

TEST(IParam, StringToValueAcceptsTextsAndNumbers) {
  IParam e;
  // Text is matched to its index, numeric strings are accepted as they are, and unknown text or
  // null returns false.
  e.InitEnum("Delay Unit L", 0, {"ms", "Beats"});
  double v = -1;
  ASSERT_TRUE(e.StringToValue("Beats", v));
  EXPECT_DOUBLE_EQ(v, 1.0);
  ASSERT_TRUE(e.StringToValue("0", v));
  EXPECT_DOUBLE_EQ(v, 0.0);
  EXPECT_FALSE(e.StringToValue("fast", v));
  EXPECT_FALSE(e.StringToValue(nullptr, v));
}

}  // namespace

#pragma once
#include "core/ProductDefinition.h"

// The octave settings -1, 0, +1 send 0, 1, 2.
constexpr int kRulePlusOneFn(double /*x*/, double v) { return static_cast<int>(v + 1.0); }
// The six vibrato settings send the instrument's own values, not a linear scale.
constexpr int kRuleVibratoTableFn(double /*x*/, double v) {
  constexpr int kBytes[6] = {10, 30, 50, 70, 90, 120};
  const int i = static_cast<int>(v);
  return kBytes[i < 0 ? 0 : (i > 5 ? 5 : i)];
}
constexpr MidiValueRule kRulePlusOne = &kRulePlusOneFn;
constexpr MidiValueRule kRuleVibratoTable = &kRuleVibratoTableFn;

enum EHalvornParams { kParamSplitLower = 53, kParamSplitUpper = 54, kParamDrawbar1 = 58, kNumDrawbars = 24 };

extern const ProductDefinition kHalvorn;

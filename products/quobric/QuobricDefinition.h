#pragma once
#include "core/ProductDefinition.h"

// The six-position selectors (range, waveform) send 0, 22, 44, 66, 88, 110.
constexpr int kRuleTimes22Fn(double /*x*/, double v) { return static_cast<int>(v * 22.0); }
constexpr MidiValueRule kRuleTimes22 = &kRuleTimes22Fn;

extern const ProductDefinition kQuobric;

#pragma once
// How a parameter's value becomes the data byte it sends. Each rule gets the
// normalised value x (0..1) and the plain value v; the low 8 bits of its result
// are the data byte.

using MidiValueRule = int (*)(double x, double v);

// A host stores normalised values as 32-bit floats, so a value that went
// through a host comes back a few millionths below where it was (100/127
// returns as 0.78740155f, x * 127 = 99.99999). Scaling allows for that much so
// a saved and restored value sends the same byte.
constexpr double kScaledTolerance = 1e-4;

// truncate(x * 127), allowing for float storage in the host
constexpr int kRuleScaledFn(double x, double /*v*/) { return static_cast<int>(x * 127.0 + kScaledTolerance); }
// As scaled, but the centre position sends 64 rather than 63.
constexpr int kRuleScaledCentreFn(double x, double v) {
  const int d = kRuleScaledFn(x, v);
  return d == 63 ? 64 : d;
}
// The plain value itself (note values, bend range).
constexpr int kRuleIndexFn(double /*x*/, double v) { return static_cast<int>(v); }
// "MIDI CLK BPM" 72..199 sends 0..127.
constexpr int kRuleMinus72Fn(double /*x*/, double v) { return static_cast<int>(v - 72.0); }

constexpr MidiValueRule kRuleScaled = &kRuleScaledFn;
constexpr MidiValueRule kRuleScaledCentre = &kRuleScaledCentreFn;
constexpr MidiValueRule kRuleIndex = &kRuleIndexFn;
constexpr MidiValueRule kRuleMinus72 = &kRuleMinus72Fn;

// The data byte of a rule's result.
inline unsigned char MidiDataByte(MidiValueRule rule, double x, double v) {
  return static_cast<unsigned char>((rule ? rule : kRuleScaled)(x, v) & 0xFF);
}

/*
 * Parameters 0 to 40 and the controller table that every ProductDefinition shares, all built at
 * compile time. Each kSharedParams row comes from a row builder of ProductDefinition.h, so its
 * midiKind and midiNumber become that parameter's entries through MidiNumberColumn and
 * MidiKindColumn, and a product's own rows can follow through JoinParams. The row order must match
 * ESharedParams: row 7 is kParamDelayBpmL, row 40 is kParamProgram, and the array's size is
 * kNumSharedParams.
 */
#pragma once
// Parameters 0 to 40 (effects, mixer, preset bank, keyboard octave, program)
// and the NRPN-capable controller table: the same in every product.
#include <array>

#include "core/ProductDefinition.h"

// Nineteen texts, one for each index of the two note-value rows: EnumParam with 19 values gives
// those rows the range 0 to 18.
inline constexpr const char* kNoteValueTexts[19] = {"1/1",  "1/2P",  "1/2",   "1/2T",  "1/4P", "1/4",   "1/4T",
                                                    "1/8P", "1/8",   "1/8T",  "1/16P", "1/16", "1/16T", "1/32P",
                                                    "1/32", "1/32T", "1/64P", "1/64",  "1/64T"};
// Index 0 is "ms" and index 1 is "Beats", the two states a DelayUnitSide switches between.
inline constexpr const char* kDelayUnitTexts[2] = {"ms", "Beats"};
inline constexpr const char* kPresetBankTexts[2] = {"Factory Bank", "User Bank"};
inline constexpr const char* kOffOnTexts[2] = {"off", "on"};
// Seven texts for row 39, whose default index 3 shows "0".
inline constexpr const char* kKeybOctTexts[7] = {"-3", "-2", "-1", "0", "+1", "+2", "+3"};

// These are defaults on a 0 to 1 range: kCentre is 63/127, about 0.496, and kLevel100 is 100/127,
// about 0.787.
constexpr double kCentre = 63.0 / 127.0;
constexpr double kLevel100 = 100.0 / 127.0;

// Rows with kMidiKindNone and number -1 (22, 38, 39, 40) send no MIDI. Row 1 follows a power curve
// of exponent 6. Row 21's range of 72 to 199 holds 128 values, as many as a seven-bit data byte
// can carry. The same number may appear under both kinds, as 91 does in row 4 (CC) and row 6
// (NRPN).
inline constexpr std::array<ParamDef, kNumSharedParams> kSharedParams = {{
    /*  0 */ IntParam("Chorus Phase", 0, 180, 0, kMidiKindNrpn, 72),
    /*  1 */ DoubleParam("Chorus Rate", 0.01, 20.0, 0.0, 0.01, kMidiKindNrpn, 71, kRuleScaled, 6.0),
    /*  2 */ DoubleParam("Chorus Depth", 0, 1, 0, 0.001, kMidiKindNrpn, 73),
    /*  3 */ DoubleParam("Chorus FB", 0, 1, 0, 0.001, kMidiKindNrpn, 74),
    /*  4 */ DoubleParam("Chorus Mix", 0, 1, 0, 0.001, kMidiKindCC, 91),
    /*  5 */ DoubleParam("Delaytime L MS", 1.01, 1365.33, 1.01, 0.01, kMidiKindNrpn, 81),
    /*  6 */ DoubleParam("Delaytime R MS", 1.01, 1365.33, 1.01, 0.01, kMidiKindNrpn, 91),
    /*  7 */ EnumParam("Delaytime L BPM", 19, 0, kNoteValueTexts, kMidiKindNrpn, 82, kRuleIndex),
    /*  8 */ EnumParam("Delaytime R BPM", 19, 0, kNoteValueTexts, kMidiKindNrpn, 92, kRuleIndex),
    /*  9 */ DoubleParam("Delay FB L", 0, 1, 0, 0.001, kMidiKindCC, 119),
    /* 10 */ DoubleParam("Delay Hidamp L", 0, 1, 0, 0.001, kMidiKindNrpn, 84),
    /* 11 */ DoubleParam("Delay Lev L", 0, 1, 0, 0.001, kMidiKindNrpn, 85),
    /* 12 */ DoubleParam("Delay FB R", 0, 1, 0, 0.001, kMidiKindCC, -1),  // follows and sends nothing
    /* 13 */ DoubleParam("Delay Hidamp R", 0, 1, 0, 0.001, kMidiKindNrpn, 94),
    /* 14 */ DoubleParam("Delay Lev R", 0, 1, 0, 0.001, kMidiKindNrpn, 95),
    /* 15 */ DoubleParam("Delay Mix", 0, 1, 0, 0.001, kMidiKindCC, 10),
    /* 16 */ EnumParam("Flanger/Chorus", 2, 0, nullptr, kMidiKindNrpn, 75),
    /* 17 */ EnumParam("Effect Bypass", 2, 0, nullptr, kMidiKindNrpn, 98),
    /* 18 */ EnumParam("Delay Unit L", 2, 0, kDelayUnitTexts, kMidiKindNrpn, 86),
    /* 19 */ EnumParam("Delay Unit R", 2, 0, kDelayUnitTexts, kMidiKindNrpn, 96),
    /* 20 */ EnumParam("Delay Cross/Dual", 2, 0, nullptr, kMidiKindNrpn, 90),
    /* 21 */ IntParam("MIDI CLK BPM", 72, 199, 72, kMidiKindNrpn, 97, kRuleMinus72),
    /* 22 */ EnumParam("Preset Bank", 2, 0, kPresetBankTexts, kMidiKindNone, -1),
    /* 23 */ DoubleParam("Mixer Saturation", 0, 1, 0, 0.001, kMidiKindCC, 93),
    /* 24 */ DoubleParam("Mixer Bass", 0, 1, kCentre, 0.001, kMidiKindNrpn, 2),
    /* 25 */ DoubleParam("Mixer Treble", 0, 1, kCentre, 0.001, kMidiKindNrpn, 5),
    /* 26 */ DoubleParam("Mixer Balance", 0, 1, kCentre, 0.001, kMidiKindNrpn, 8),
    /* 27 */ DoubleParam("Mixer Level", 0, 1, kLevel100, 0.001, kMidiKindCC, 7),
    /* 28 */ DoubleParam("Gain In L", 0, 1, 0, 0.001, kMidiKindNrpn, 20),
    /* 29 */ DoubleParam("Bass In L", 0, 1, kCentre, 0.001, kMidiKindNrpn, 22),
    /* 30 */ DoubleParam("Treble In L", 0, 1, kCentre, 0.001, kMidiKindNrpn, 25),
    /* 31 */ DoubleParam("Pan In L", 0, 1, 0, 0.001, kMidiKindNrpn, 28),
    /* 32 */ DoubleParam("Level In L", 0, 1, kLevel100, 0.001, kMidiKindNrpn, 29),
    /* 33 */ DoubleParam("Gain In R", 0, 1, 0, 0.001, kMidiKindNrpn, 40),
    /* 34 */ DoubleParam("Bass In R", 0, 1, kCentre, 0.001, kMidiKindNrpn, 42),
    /* 35 */ DoubleParam("Treble In R", 0, 1, kCentre, 0.001, kMidiKindNrpn, 45),
    /* 36 */ DoubleParam("Pan In R", 0, 1, 1, 0.001, kMidiKindNrpn, 48),
    /* 37 */ DoubleParam("Level In R", 0, 1, kLevel100, 0.001, kMidiKindNrpn, 49),
    /* 38 */ BoolParam("Mixer Link", false, kOffOnTexts, kMidiKindNone, -1),
    /* 39 */ EnumParam("Keyb Oct", 7, 3, kKeybOctTexts, kMidiKindNone, -1),
    /* 40 */ IntParam("Program", 0, 49, 0, kMidiKindNone, -1),
}};

// 1 for the controller numbers the instrument takes as NRPN, -1 for the rest.
constexpr std::array<int, kNumNrpnCapable> MakeNrpnCapableTable() {
  // The array is value-initialised, then each entry from 0 to 126 is written, so no zero survives.
  std::array<int, kNumNrpnCapable> t{};
  for (int n = 0; n < kNumNrpnCapable; ++n) {
    // There are four ranges, 62 numbers in all (7 + 10 + 10 + 35). For example, 9 gives -1 and 72
    // gives 1, and every NRPN number in kSharedParams lies inside them.
    const bool capable = (n >= 2 && n <= 8) || (n >= 20 && n <= 29) || (n >= 40 && n <= 49) || (n >= 70 && n <= 104);
    t[static_cast<std::size_t>(n)] = capable ? 1 : -1;
  }
  return t;
}
inline constexpr std::array<int, kNumNrpnCapable> kNrpnCapableCC = MakeNrpnCapableTable();

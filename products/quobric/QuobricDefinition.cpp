// Quobric: constant product data.
#include "products/quobric/QuobricDefinition.h"

#include "core/SharedParams.h"
#include "panel/ProductPanel.h"
#include "products/quobric/QuobricLayout.h"
#include "products/quobric/QuobricTags.h"

namespace {

// The size counts from the end of the shared parameters up to 92, so these rows fill indices 41 to
// 91, and each index comment gives the row's place in the joined table. Every DoubleParam here
// defaults to 0 with step 0.001; the tune, cutoff and CV rows span ranges centred on 0, and the
// rest start at 0. The six-position range and waveform selectors use kRuleTimes22, so setting 3
// sends 66 and setting 5 sends 110. Two rows share the name "OSC 3 Waveform" but differ in range
// and CC (86 versus 87).
constexpr std::array<ParamDef, 92 - kNumSharedParams> kQuobricOwnParams = {{
    /* 41 */ DoubleParam("Master Tune", -2.5, 2.5, 0, 0.001, kMidiKindCC, 21),
    /* 42 */ DoubleParam("Glide", 0, 10, 0, 0.001, kMidiKindCC, 5),
    /* 43 */ DoubleParam("Mod Mix", 0, 10, 0, 0.001, kMidiKindCC, 58),
    /* 44 */ DoubleParam("Tune OSC 2", -10, 10, 0, 0.001, kMidiKindCC, 72),
    /* 45 */ DoubleParam("Tune OSC 3", -10, 10, 0, 0.001, kMidiKindCC, 85),
    /* 46 */ DoubleParam("Volume OSC 1", 0, 10, 0, 0.001, kMidiKindCC, 25),
    /* 47 */ DoubleParam("Volume OSC 2", 0, 10, 0, 0.001, kMidiKindCC, 26),
    /* 48 */ DoubleParam("Volume OSC 3", 0, 10, 0, 0.001, kMidiKindCC, 27),
    /* 49 */ DoubleParam("FB Level", 0, 10, 0, 0.001, kMidiKindCC, 36),
    /* 50 */ DoubleParam("Volume Noise", 0, 10, 0, 0.001, kMidiKindCC, 33),
    /* 51 */ DoubleParam("Filter Cutoff", -5, 5, 0, 0.001, kMidiKindCC, 74),
    /* 52 */ DoubleParam("Filter Emphasis", 0, 10, 0, 0.001, kMidiKindCC, 71),
    /* 53 */ DoubleParam("Filter Contour", 0, 10, 0, 0.001, kMidiKindCC, 73),
    /* 54 */ DoubleParam("Filter Attack", 0, 1, 0, 0.001, kMidiKindCC, 17),
    /* 55 */ DoubleParam("Filter Decay", 0, 1, 0, 0.001, kMidiKindCC, 18),
    /* 56 */ DoubleParam("Filter Sustain", 0, 10, 0, 0.001, kMidiKindCC, 19),
    /* 57 */ DoubleParam("VCA Attack", 0, 1, 0, 0.001, kMidiKindCC, 13),
    /* 58 */ DoubleParam("VCA Decay", 0, 1, 0, 0.001, kMidiKindCC, 14),
    /* 59 */ DoubleParam("VCA Sustain", 0, 10, 0, 0.001, kMidiKindCC, 15),
    /* 60 */ DoubleParam("Volume", 0, 10, 0, 0.001, kMidiKindCC, 11),
    /* 61 */ DoubleParam("Velocity", 0, 10, 0, 0.001, kMidiKindCC, 84),
    /* 62 */ DoubleParam("Output Velocity", 0, 10, 0, 0.001, kMidiKindCC, 81),
    /* 63 */ IntParam("Bend Range", 0, 24, 0, kMidiKindCC, 24, kRuleIndex),
    /* 64 */ DoubleParam("MWINT", 0, 10, 0, 0.001, kMidiKindCC, 56),
    /* 65 */ DoubleParam("MWOFFS", 0, 10, 0, 0.001, kMidiKindCC, 57),
    /* 66 */ DoubleParam("CV OSC", -5, 5, 0, 0.001, kMidiKindCC, 23),
    /* 67 */ DoubleParam("CV Filter", -5, 5, 0, 0.001, kMidiKindCC, 50),
    /* 68 */ DoubleParam("CV Loudness", -5, 5, 0, 0.001, kMidiKindCC, 51),
    /* 69 */ IntParam("OSC 1 Range", 0, 5, 0, kMidiKindCC, 79, kRuleTimes22),
    /* 70 */ IntParam("OSC 2 Range", 0, 5, 0, kMidiKindCC, 16, kRuleTimes22),
    /* 71 */ IntParam("OSC 3 Range", 0, 5, 0, kMidiKindCC, 20, kRuleTimes22),
    /* 72 */ IntParam("OSC 1 Waveform", 0, 5, 0, kMidiKindCC, 80, kRuleTimes22),
    /* 73 */ IntParam("OSC 2 Waveform", 0, 5, 0, kMidiKindCC, 83, kRuleTimes22),
    /* 74 */ IntParam("OSC 3 Waveform", 0, 5, 0, kMidiKindCC, 86, kRuleTimes22),
    // The instrument's two-position switch bears the selector's name.
    /* 75 */ IntParam("OSC 3 Waveform", 0, 1, 0, kMidiKindCC, 87),
    /* 76 */ IntParam("OSC Mod", 0, 1, 0, kMidiKindCC, 22),
    /* 77 */ IntParam("Filter Mod 1", 0, 1, 0, kMidiKindCC, 47),
    /* 78 */ IntParam("Filter Mod 2", 0, 1, 0, kMidiKindCC, 48),
    // Never initialised: no name, holds any value 0..1, yet sends CC 49.
    /* 79 */ UninitialisedParam(kMidiKindCC, 49),
    /* 80 */ IntParam("Noise Type", 0, 1, 0, kMidiKindCC, 35),
    /* 81 */ IntParam("OSC 1", 0, 1, 0, kMidiKindCC, 28),
    /* 82 */ IntParam("OSC 2", 0, 1, 0, kMidiKindCC, 29),
    /* 83 */ IntParam("OSC 3", 0, 1, 0, kMidiKindCC, 30),
    /* 84 */ IntParam("Feedback", 0, 1, 0, kMidiKindCC, 37),
    /* 85 */ IntParam("Noise", 0, 1, 0, kMidiKindCC, 34),
    /* 86 */ IntParam("Glide On/Off", 0, 1, 0, kMidiKindCC, 65),
    /* 87 */ IntParam("Decay", 0, 1, 0, kMidiKindCC, 59),
    /* 88 */ EnumParam("KYB Trig Mode", 2, 0, nullptr, kMidiKindCC, 60),
    /* 89 */ EnumParam("KYB Note Mode", 2, 0, nullptr, kMidiKindCC, 61),
    /* 90 */ EnumParam("KYB Poly Mode", 2, 0, nullptr, kMidiKindCC, 68),
    /* 91 */ DoubleParam("Pitch Wheel", 0, 1, 0, 0.001, kMidiKindCC, 1),
}};

// Shared parameters come first and this product's run follows, so "Master Tune" lands at index 41
// and "Pitch Wheel" at 91. Adding, removing or reordering a row shifts every later index with it.
constexpr auto kParams = JoinParams(kSharedParams, kQuobricOwnParams);
// Per-parameter MIDI number column, read from the joined table so it stays aligned with the
// parameter indices.
constexpr auto kMidiCCNumber = MidiNumberColumn(kParams);
// Matching per-parameter MIDI kind column; every Quobric row above declares kMidiKindCC.
constexpr auto kMidiCCKind = MidiKindColumn(kParams);

// Each name's two-digit prefix gives its position in the bank, from 00 to 49.
constexpr const char* kFactoryPresetNames[kBankSize] = {
    "00: Init Voice",      "01: Fat Stack",       "02: Eary Night",     "03: String Machine", "04: Synth Brass",
    "05: Bells And Birds", "06: Water Bass",      "07: Soft Bass",      "08: Liquid Steps",   "09: ResoFat",
    "10: Rubber Pluck",    "11: To Be",           "12: Low Rider",      "13: Square Knot",    "14: Digital Age",
    "15: Bass Wood Winds", "16: Beyond Forever",  "17: Thin Ice",       "18: Growler",        "19: Fresh Lead",
    "20: Funny Rascal",    "21: Three Sisters",   "22: Phasing Lead",   "23: Broke",          "24: Father Fungus",
    "25: Open Cycle",      "26: Egg Lead",        "27: Fusion Lead",    "28: Swamp Thing",    "29: Tight Sync",
    "30: Clown Lead",      "31: Paper Kite",      "32: Fruit Fly Lead", "33: Slow Mover",     "34: Vintage 5ths",
    "35: Synced FM",       "36: Sine Lead",       "37: Noise Sweep",    "38: Deep Sub",       "39: Clicker",
    "40: Wah Pedal",       "41: Overtone Pinner", "42: Warm Pad",       "43: Chease Cake",    "44: Silver Drops",
    "45: Mandoline",       "46: Fixed Formant",   "47: Night Drive",    "48: Agties",         "49: Hollow world",
};

}  // namespace

// The back plates 31 and 32 belong to the note-value captions here.
const ProductDefinition kQuobric = {
    "Quobric",
    static_cast<int>(kParams.size()),
    0x764C6E5A,  // 'vLnZ'
    0,
    969,
    382,
    8,
    kParams.data(),
    kMidiCCNumber.data(),
    kMidiCCKind.data(),
    kNrpnCapableCC.data(),
    kFactoryPresetNames,
    quobric::kCtrlTagPageMain,
    quobric::kCtrlTagPageAdd,
    {{kParamDelayUnitL, kCtrlTagDelayMsL, kCtrlTagDelayBeatsL, kNoTag, quobric::kCtrlTagDelayBackL},
     {kParamDelayUnitR, kCtrlTagDelayMsR, kCtrlTagDelayBeatsR, kNoTag, quobric::kCtrlTagDelayBackR}},
    0xFFC8C8C8,
    nullptr,  // one MIDI-active flag per instance
    true,
    &quobric::kQuobricPanel,
    InstallProductPanel,
};

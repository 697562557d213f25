// Halvorn: constant product data.
#include "products/halvorn/HalvornDefinition.h"

#include "core/SharedParams.h"
#include "panel/ProductPanel.h"
#include "products/halvorn/HalvornLayout.h"
#include "products/halvorn/HalvornTags.h"

namespace {

// Fixed-width character rows, one per text, filled at compile time; each row is zero-initialised,
// so unused trailing characters end the string.
template <std::size_t N, std::size_t Len>
using TextRows = std::array<std::array<char, Len>, N>;

// Pointers to texts made at compile time, as the parameter rows take them.
template <std::size_t N, std::size_t Len>
constexpr std::array<const char*, N> RowPointers(const TextRows<N, Len>& rows) {
  // Each pointer aims into the storage of rows, so rows must outlive the result; that is why the
  // row tables below are kept as their own namespace-scope constants rather than temporaries.
  std::array<const char*, N> out{};
  for (std::size_t i = 0; i < N; ++i) out[i] = rows[i].data();
  return out;
}

// Key names of the split points: pitch class, then octave (value / 12 - 2).
constexpr TextRows<128, 5> MakeNoteNames() {
  // Worked values: 0 gives "C-2", 60 gives "C3", 61 gives "C#3" and 127 gives "G8".
  constexpr const char* kPitchClass[12] = {"C", "C#", "D", "D#", "E", "F", "F#", "G", "G#", "A", "A#", "B"};
  // Row length 5 fits the longest name, such as "C#-2" (four characters), plus the terminating
  // zero that value-initialisation leaves.
  TextRows<128, 5> out{};
  for (std::size_t v = 0; v < out.size(); ++v) {
    std::size_t k = 0;
    for (const char* c = kPitchClass[v % 12]; *c; ++c) out[v][k++] = *c;
    // Octaves run from -2 at value 0 to 8 at value 127, so after the sign is written the magnitude
    // is always a single digit.
    int octave = static_cast<int>(v / 12) - 2;
    if (octave < 0) {
      out[v][k++] = '-';
      octave = -octave;
    }
    out[v][k] = static_cast<char>('0' + octave);
  }
  return out;
}

// Builds the names "Drawbar 1" to "Drawbar 24"; row length 11 holds the eight-character prefix, up
// to two digits and the terminating zero.
constexpr TextRows<kNumDrawbars, 11> MakeDrawbarNames() {
  TextRows<kNumDrawbars, 11> out{};
  for (std::size_t i = 0; i < out.size(); ++i) {
    const char kWord[] = "Drawbar ";
    std::size_t k = 0;
    for (const char* c = kWord; *c; ++c) out[i][k++] = *c;
    // Numbers are one-based, and a tens digit is written only from 10 on, so index 6 gives
    // "Drawbar 7" and index 23 gives "Drawbar 24".
    const std::size_t n = i + 1;
    if (n >= 10) out[i][k++] = static_cast<char>('0' + n / 10);
    out[i][k] = static_cast<char>('0' + n % 10);
  }
  return out;
}

// The names are built once into static rows and the pointer tables refer into them, so the
// parameter definitions can hold plain const char* texts.
constexpr auto kNoteNameRows = MakeNoteNames();
constexpr auto kNoteNames = RowPointers(kNoteNameRows);
constexpr auto kDrawbarNameRows = MakeDrawbarNames();
constexpr auto kDrawbarNames = RowPointers(kDrawbarNameRows);

// Drawbars 1-9 sit on CC 82-90, 10-15 on CC 21-26, 16-24 on CC 12-20.
constexpr int DrawbarCC(int n) { return n <= 9 ? 81 + n : (n <= 15 ? n + 11 : n - 4); }

// Drawbar n fills slot n - 1 of this run as an integer from 0 to 8 that defaults to 0; for
// example, n = 12 sends CC 23 and n = 20 sends CC 16.
constexpr std::array<ParamDef, kNumDrawbars> MakeDrawbarParams() {
  std::array<ParamDef, kNumDrawbars> out{};
  for (int n = 1; n <= kNumDrawbars; ++n)
    out[static_cast<std::size_t>(n - 1)] =
        IntParam(kDrawbarNames[static_cast<std::size_t>(n - 1)], 0, 8, 0, kMidiKindCC, DrawbarCC(n));
  return out;
}

// Two-entry caption tables for the two-state EnumParams; entry 0 names value 0.
inline constexpr const char* kOffOn[2] = {"Off", "On"};
inline constexpr const char* kSlowFast[2] = {"Slow", "Fast"};
inline constexpr const char* kOffAt[2] = {"Off", "At"};

// The size counts from the end of the shared parameters up to the first drawbar at index 58, so it
// must match the rows here. The index comments give each row's place in the joined table, which
// HalvornPages.h addresses by number. Each split parameter picks one of the 128 note names and
// defaults to "C-2".
constexpr std::array<ParamDef, kParamDrawbar1 - kNumSharedParams> kManualParams = {{
    /* 41 */ DoubleParam("Pedal", 0, 1, 0, 0.001, kMidiKindCC, 58),
    /* 42 */ DoubleParam("Lower Manual", 0, 1, 0, 0.001, kMidiKindCC, 57),
    /* 43 */ DoubleParam("Upper Manual", 0, 1, 0, 0.001, kMidiKindCC, 56),
    /* 44 */ DoubleParam("Percussion Level", 0, 1, 0, 0.001, kMidiKindCC, 36),
    /* 45 */ DoubleParam("Percussion Decay", 0, 1, 0, 0.001, kMidiKindCC, 39),
    /* 46 */ DoubleParam("Percussion Harmonic", 0, 1, 0, 0.001, kMidiKindCC, 37),
    /* 47 */ DoubleParam("Key Click Level", 0, 1, 0, 0.001, kMidiKindCC, 41),
    /* 48 */ DoubleParam("Drive Level", 0, 1, 0, 0.001, kMidiKindCC, 52),
    /* 49 */ DoubleParam("Drive Output", 0, 1, 0, 0.001, kMidiKindCC, 30),
    /* 50 */ DoubleParam("Swell", 0, 1, 0, 0.001, kMidiKindCC, 11),
    /* 51 */ DoubleParam("Treble", 0, 1, 0, 0.001, kMidiKindCC, 54),
    /* 52 */ DoubleParam("Bass", 0, 1, 0, 0.001, kMidiKindCC, 55),
    /* 53 */ EnumParam("Split Lower Manual", 128, 0, kNoteNames.data(), kMidiKindCC, 105),
    /* 54 */ EnumParam("Split Upper Manual", 128, 0, kNoteNames.data(), kMidiKindCC, 106),
    /* 55 */ IntParam("Oct 1", -1, 1, -1, kMidiKindCC, 108, kRulePlusOne),
    /* 56 */ IntParam("Oct 2", -1, 1, -1, kMidiKindCC, 109, kRulePlusOne),
    /* 57 */ IntParam("Oct 3", -1, 1, -1, kMidiKindCC, 110, kRulePlusOne),
}};

// Covers indices 82 to 109, from just past the last drawbar (58 + 24 = 82) up to 110, which makes
// 28 rows.
constexpr std::array<ParamDef, 110 - kParamDrawbar1 - kNumDrawbars> kSwitchAndRotorParams = {{
    /*  82 */ EnumParam("Vibrato Lower", 2, 0, kOffOn, kMidiKindCC, 74),
    /*  83 */ EnumParam("Vibrato Upper", 2, 0, kOffOn, kMidiKindCC, 71),
    /*  84 */ EnumParam("Rotor", 2, 0, kOffOn, kMidiKindCC, 68),
    /*  85 */ EnumParam("Percussion", 2, 0, kOffOn, kMidiKindCC, 40),
    /*  86 */ EnumParam("Drive", 2, 0, kOffOn, kMidiKindCC, 53),
    /*  87 */ EnumParam("Velocity", 2, 0, kOffOn, kMidiKindCC, 48),
    /*  88 */ EnumParam("Rotor Speed", 2, 0, kSlowFast, kMidiKindCC, 72),
    /*  89 */ IntParam("Vibrato", 0, 5, 0, kMidiKindCC, 73, kRuleVibratoTable),
    // The instrument names its rotor switch and its rotor "At" switch alike.
    /*  90 */ EnumParam("Rotor", 2, 0, kOffAt, kMidiKindCC, 69),
    /*  91 */ DoubleParam("Rotor Horn Slow", 0, 10, 0, 0.1, kMidiKindCC, 2),
    /*  92 */ DoubleParam("Rotor Horn Fast", 0, 20, 0, 0.1, kMidiKindCC, 3),
    /*  93 */ DoubleParam("Rotor Horn Accel", 0, 30, 0, 0.1, kMidiKindCC, 4),
    /*  94 */ DoubleParam("Rotor Horn Brake", 0, 30, 0, 0.1, kMidiKindCC, 5),
    /*  95 */ DoubleParam("Rotor Horn Tone", 0, 1, 0, 0.1, kMidiKindCC, 35),
    /*  96 */ DoubleParam("Rotor Bass Slow", 0, 10, 0, 0.1, kMidiKindCC, 8),
    /*  97 */ DoubleParam("Rotor Bass Fast", 0, 20, 0, 0.1, kMidiKindCC, 9),
    /*  98 */ DoubleParam("Rotor Bass Accel", 0, 30, 0, 0.1, kMidiKindCC, 63),
    /*  99 */ DoubleParam("Rotor Bass Brake", 0, 30, 0, 0.1, kMidiKindCC, 75),
    /* 100 */ DoubleParam("Rotor Bass Tone", 0, 1, 0, 0.1, kMidiKindCC, 76),
    /* 101 */ DoubleParam("Mic Spread", 0, 1, 0, 0.001, kMidiKindCC, 77),
    /* 102 */ DoubleParam("Mic Balance", 0, 1, 0, 0.001, kMidiKindCC, 78),
    /* 103 */ DoubleParam("Mic Distance", 0, 1, 0, 0.001, kMidiKindCC, 62),
    /* 104 */ DoubleParam("Tonewheels Condition", 0, 1, 0, 0.001, kMidiKindCC, 42),
    /* 105 */ DoubleParam("Tonewheels Tuning", 0, 1, 0, 0.001, kMidiKindCC, 43),
    /* 106 */ DoubleParam("Drawbars Leakage", 0, 1, 0, 0.001, kMidiKindCC, 44),
    /* 107 */ DoubleParam("DrawbarsDistortion", 0, 1, 0, 0.001, kMidiKindCC, 45),
    /* 108 */ DoubleParam("Envelope Attack", 0, 1, 0, 0.001, kMidiKindCC, 46),
    /* 109 */ DoubleParam("Envelope Release", 0, 1, 0, 0.001, kMidiKindCC, 47),
}};

// Join order fixes every index: shared parameters first, then the manual run, then the 24
// drawbars, then the switch and rotor run. Inserting or removing a row shifts all later indices,
// and the numbers the page rows use would then point at other parameters.
constexpr auto kParams =
    JoinParams(JoinParams(JoinParams(kSharedParams, kManualParams), MakeDrawbarParams()), kSwitchAndRotorParams);
// Per-parameter columns of MIDI number and kind, read from the joined table so they stay in step
// with it.
constexpr auto kMidiCCNumber = MidiNumberColumn(kParams);
constexpr auto kMidiCCKind = MidiKindColumn(kParams);

// Each name's two-digit prefix is its position in the bank, from 00 to 49.
constexpr const char* kFactoryPresetNames[kBankSize] = {
    "00: Full Church",    "01: 5th",         "02: Gospel Sunday",
    "03: Church",         "04: Fast Rotary", "05: For Percs Only",
    "06: Slow Attack",    "07: Landing",     "08: Soft Perc",
    "09: Ballad",         "10: Acid Jazz",   "11: Drive Home",
    "12: Scanner",        "13: Nearly Full", "14: Fast But Sad",
    "15: Full",           "16: Smoke",       "17: Flute Stop",
    "18: Dirty Blues",    "19: Reed Pipe",   "20: Strange Perc",
    "21: Velo-City",      "22: Overtone 5",  "23: Smooth Scanner",
    "24: Simple Sixteen", "25: Cathedral",   "26: Steppy",
    "27: Jazzy Perc",     "28: Plop",        "29: Late Show",
    "30: Love Letter",    "31: Blue Soul",   "32: Shuffle",
    "33: Tilt",           "34: Bright Top",  "35: Warm Bottom",
    "36: Hollow Stops",   "37: U",           "38: Theatre",
    "39: Perc on",        "40: 87654321",    "41: Soft Chorale",
    "42: Nonharmonic",    "43: Upwards",     "44: Roller Rink",
    "45: Soul Madness",   "46: 4'+1'",       "47: Softy",
    "48: 16'+1 1/3'",     "49: All Out",
};

}  // namespace

// The parameter count is taken from the joined table, so it follows any change to the rows. For
// each side, the two delay entries pair the delay-unit parameter with its millisecond knob, its
// note-value caption and the two legend tags that HalvornPages.h places over one another.
const ProductDefinition kHalvorn = {
    "Halvorn",
    static_cast<int>(kParams.size()),
    0x796E6343,  // 'yncC'
    3,
    799,
    414,
    10,
    kParams.data(),
    kMidiCCNumber.data(),
    kMidiCCKind.data(),
    kNrpnCapableCC.data(),
    kFactoryPresetNames,
    halvorn::kCtrlTagPageMain,
    halvorn::kCtrlTagPageAdd,
    // The "time.png" legends show with the millisecond knobs, the
    // "length.png" legends with the note-value captions.
    {{kParamDelayUnitL, kCtrlTagDelayMsL, kCtrlTagDelayBeatsL, halvorn::kCtrlTagDelayTimeLegendL,
      halvorn::kCtrlTagDelayLengthLegendL},
     {kParamDelayUnitR, kCtrlTagDelayMsR, kCtrlTagDelayBeatsR, halvorn::kCtrlTagDelayTimeLegendR,
      halvorn::kCtrlTagDelayLengthLegendR}},
    0xFFFFFFFF,
    nullptr,  // one MIDI-active flag per instance
    true,
    &halvorn::kHalvornPanel,
    InstallProductPanel,
};

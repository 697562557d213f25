// Veradon: constant product data.
#include "products/veradon/VeradonDefinition.h"

#include "core/SharedParams.h"
#include "panel/ProductPanel.h"
#include "products/veradon/VeradonLayout.h"
#include "products/veradon/VeradonTags.h"

namespace {

// Veradon's own parameters, placed after the shared ones. The index comments give each entry's
// place in the joined table. There are 73 initialisers, from 41 to 113, so they fill the array
// exactly only when kNumSharedParams is 41. With more initialisers the array would not compile.
// With fewer, the trailing entries would be value-initialised. Every entry is a CC parameter, and
// the 73 CC numbers in this table are all different. The three-position selectors default to their
// middle position 1 and use kRuleScaledCentre. Bend Range and LFO Note use kRuleIndex. LFO Note
// has 19 positions named by kNoteValueTexts.
constexpr std::array<ParamDef, 114 - kNumSharedParams> kVeradonOwnParams = {{
    /*  41 */ EnumParam("VCO1 FM Mod Src 1", 2, 0, nullptr, kMidiKindCC, 85),
    /*  42 */ EnumParam("VCO1 FM Mod Src 2", 2, 0, nullptr, kMidiKindCC, 87),
    /*  43 */ EnumParam("VCO1 PW Mod Src", 2, 0, nullptr, kMidiKindCC, 22),
    /*  44 */ EnumParam("VCO2 FM Mod Src 1", 2, 0, nullptr, kMidiKindCC, 27),
    /*  45 */ EnumParam("VCO2 FM Mod Src 2", 2, 0, nullptr, kMidiKindCC, 29),
    /*  46 */ EnumParam("VCO2 PW Mod Src", 2, 0, nullptr, kMidiKindCC, 33),
    /*  47 */ EnumParam("SH Mixer Src 1", 2, 0, nullptr, kMidiKindCC, 76),
    /*  48 */ EnumParam("SH Mixer Src 2", 2, 0, nullptr, kMidiKindCC, 78),
    /*  49 */ EnumParam("SH Trig Src", 2, 0, nullptr, kMidiKindCC, 102),
    /*  50 */ EnumParam("Mixer Src 1", 2, 0, nullptr, kMidiKindCC, 39),
    /*  51 */ EnumParam("Mixer Src 2", 2, 0, nullptr, kMidiKindCC, 35),
    /*  52 */ EnumParam("Mixer Src 3", 2, 0, nullptr, kMidiKindCC, 37),
    /*  53 */ EnumParam("VCF Mod Src 1", 2, 0, nullptr, kMidiKindCC, 46),
    /*  54 */ EnumParam("VCF Mod Src 2", 2, 0, nullptr, kMidiKindCC, 48),
    /*  55 */ EnumParam("VCF Mod Src 3", 2, 0, nullptr, kMidiKindCC, 50),
    /*  56 */ EnumParam("VCA Mod Src", 2, 0, nullptr, kMidiKindCC, 52),
    /*  57 */ EnumParam("ADSR Mode", 2, 0, nullptr, kMidiKindCC, 61),
    /*  58 */ EnumParam("ADSR Repeat", 2, 0, nullptr, kMidiKindCC, 62),
    /*  59 */ EnumParam("AR Mode", 2, 0, nullptr, kMidiKindCC, 63),
    /*  60 */ EnumParam("Noise Type", 2, 0, nullptr, kMidiKindCC, 80),
    /*  61 */ EnumParam("KYB On/Off", 2, 0, nullptr, kMidiKindCC, 83),
    /*  62 */ EnumParam("VCO2 Sync", 2, 0, nullptr, kMidiKindCC, 25),
    /*  63 */ EnumParam("LFO BPM/Hz", 2, 0, nullptr, kMidiKindCC, 94),
    /*  64 */ EnumParam("VCF Model", 2, 0, nullptr, kMidiKindCC, 41),
    /*  65 */ DoubleParam("Portamento", 0, 1, 0, 0.001, kMidiKindCC, 5),
    /*  66 */ DoubleParam("Noise Level", 0, 1, 0, 0.001, kMidiKindCC, 42),
    /*  67 */ DoubleParam("VCF Freq", 0, 1, 0, 0.001, kMidiKindCC, 74),
    /*  68 */ DoubleParam("VCF Res", 0, 1, 0, 0.001, kMidiKindCC, 71),
    /*  69 */ DoubleParam("HPF Freq", 0, 1, 0, 0.001, kMidiKindCC, 19),
    /*  70 */ DoubleParam("VCA Gain", 0, 1, 0, 0.001, kMidiKindCC, 51),
    /*  71 */ DoubleParam("VCF KYB", 0, 1, 0, 0.001, kMidiKindCC, 45),
    /*  72 */ DoubleParam("VCF ADSR", 0, 1, 0, 0.001, kMidiKindCC, 49),
    /*  73 */ DoubleParam("VCA ADSR", 0, 1, 0, 0.001, kMidiKindCC, 11),
    /*  74 */ DoubleParam("AR Attack", 0, 1, 0, 0.001, kMidiKindCC, 17),
    /*  75 */ DoubleParam("AR Release", 0, 1, 0, 0.001, kMidiKindCC, 20),
    /*  76 */ DoubleParam("ADSR Attack", 0, 1, 0, 0.001, kMidiKindCC, 13),
    /*  77 */ DoubleParam("ADSR Decay", 0, 1, 0, 0.001, kMidiKindCC, 82),
    /*  78 */ DoubleParam("VCO1 SH Lev", 0, 1, 0, 0.001, kMidiKindCC, 86),
    /*  79 */ DoubleParam("VCO2 SH Lev", 0, 1, 0, 0.001, kMidiKindCC, 28),
    /*  80 */ DoubleParam("SH Lag", 0, 1, 0, 0.001, kMidiKindCC, 103),
    /*  81 */ DoubleParam("VCF SH Lev", 0, 1, 0, 0.001, kMidiKindCC, 47),
    /*  82 */ DoubleParam("ADSR Sustain", 0, 1, 0, 0.001, kMidiKindCC, 15),
    /*  83 */ DoubleParam("ADSR Release", 0, 1, 0, 0.001, kMidiKindCC, 16),
    /*  84 */ DoubleParam("VCO1 FM LFO Lev", 0, 1, 0, 0.001, kMidiKindCC, 84),
    /*  85 */ DoubleParam("VCO1 PW LFO Lev", 0, 1, 0, 0.001, kMidiKindCC, 21),
    /*  86 */ DoubleParam("VCO2 PW LFO Lev", 0, 1, 0, 0.001, kMidiKindCC, 26),
    /*  87 */ DoubleParam("VCO2 FM LFO Lev", 0, 1, 0, 0.001, kMidiKindCC, 31),
    /*  88 */ DoubleParam("LFO Freq", 0, 1, 0, 0.001, kMidiKindCC, 72),
    /*  89 */ DoubleParam("AR Vel", 0, 1, 0, 0.001, kMidiKindCC, 73),
    /*  90 */ DoubleParam("AR KYB", 0, 1, 0, 0.001, kMidiKindCC, 12),
    /*  91 */ DoubleParam("VCO1 Coarse", 0, 1, 0, 0.001, kMidiKindCC, 81),
    /*  92 */ DoubleParam("VCO1 Fine", 0, 1, 0, 0.001, kMidiKindCC, 14),
    /*  93 */ DoubleParam("VCO1 PW", 0, 1, 0, 0.001, kMidiKindCC, 88),
    /*  94 */ DoubleParam("SH Mod1 Lev", 0, 1, 0, 0.001, kMidiKindCC, 75),
    /*  95 */ DoubleParam("SH Mod2 Lev", 0, 1, 0, 0.001, kMidiKindCC, 77),
    /*  96 */ DoubleParam("Mixer In1 Lev", 0, 1, 0, 0.001, kMidiKindCC, 34),
    /*  97 */ DoubleParam("VCO2 Coarse", 0, 1, 0, 0.001, kMidiKindCC, 23),
    /*  98 */ DoubleParam("VCO2 Fine", 0, 1, 0, 0.001, kMidiKindCC, 24),
    /*  99 */ DoubleParam("VCO2 PW", 0, 1, 0, 0.001, kMidiKindCC, 30),
    /* 100 */ DoubleParam("Mixer In2 Lev", 0, 1, 0, 0.001, kMidiKindCC, 36),
    /* 101 */ IntParam("Bend Range", 0, 24, 0, kMidiKindCC, 97, kRuleIndex),
    /* 102 */ DoubleParam("Mod Wheel Int", 0, 1, 0, 0.001, kMidiKindCC, 104),
    /* 103 */ DoubleParam("Aftertouch Pitch", 0, 1, 0, 0.001, kMidiKindCC, 105),
    /* 104 */ DoubleParam("Aftertouch Filter", 0, 1, 0, 0.001, kMidiKindCC, 108),
    /* 105 */ EnumParam("KYB Trig Mode", 2, 0, nullptr, kMidiKindCC, 69),
    /* 106 */ EnumParam("KYB Note Mode", 2, 0, nullptr, kMidiKindCC, 101),
    /* 107 */ EnumParam("KYB Poly Mode", 2, 0, nullptr, kMidiKindCC, 68),
    /* 108 */ EnumParam("Aftertouch VCO", 3, 1, nullptr, kMidiKindCC, 106, kRuleScaledCentre),
    /* 109 */ DoubleParam("Pitch Wheel", 0, 1, 0, 0.001, kMidiKindCC, 1),
    /* 110 */ EnumParam("Octave", 3, 1, nullptr, kMidiKindCC, 109, kRuleScaledCentre),
    /* 111 */ EnumParam("Octave VCO 1", 3, 1, nullptr, kMidiKindCC, 113, kRuleScaledCentre),
    /* 112 */ EnumParam("Octave VCO 2", 3, 1, nullptr, kMidiKindCC, 114, kRuleScaledCentre),
    /* 113 */ EnumParam("LFO Note", 19, 0, kNoteValueTexts, kMidiKindCC, 96, kRuleIndex),
}};

// Everything kVeradon reads about parameters comes from kParams: the count, the table pointer and
// the two MIDI columns. Because it and the columns are built at compile time from the same data,
// editing an entry above updates all of them together.
constexpr auto kParams = JoinParams(kSharedParams, kVeradonOwnParams);
// Per-parameter CC numbers and MIDI kinds, pulled out of kParams into arrays that kVeradon points
// at.
constexpr auto kMidiCCNumber = MidiNumberColumn(kParams);
constexpr auto kMidiCCKind = MidiKindColumn(kParams);

// Fifty names, shown as written, number prefix included. If kBankSize is above fifty, the slots
// past the last name are null pointers. If it is below fifty, the initialiser does not compile.
constexpr const char* kFactoryPresetNames[kBankSize] = {
    "00: Evilead",          "01 : Talk To Me!",   "02 : Glass Steps",  "03 : Accentor",      "04 : Sub Drone",
    "05 : Heavy Bass",      "06 : Window Wiper",  "07 : Air",          "08 : Decintegrator", "09 : WowaWa",
    "10 : Creaper",         "11 : Honey Funk",    "12 : Vintage Rug",  "13 : Night Bells",   "14 : BoK Tvei",
    "15 : Rubber Band",     "16 : Pulsating",     "17 : Elongatio",    "18 : Goo",           "19 : Fleas",
    "20 : Copper Lead",     "21 : Winds Of Time", "22 : MiniArp",      "23 : The Detune",    "24 : Snake Tail",
    "25 : Slow Tide",       "26 : Dense Enough?", "27 : Robot Singer", "28 : Override",      "29 : Counting Sheep",
    "30 : OctoLead",        "31 : Binary Worms",  "32 : Piercer",      "33 : Human Organ",   "34 : Hysterrical",
    "35 : Warm Pad",        "36 : Hollow Pad",    "37 : Dark Pad",     "38 : Fuzzy Pazzy",   "39 : Piano",
    "40 : Soft Brass",      "41 : Tin Whistle",   "42 : Baby Trance",  "43 : Wiper",         "44 : Deep Sweep",
    "45 : The Big Machine", "46 : Vintage Banjo", "47 : Digiman",      "48 : Square Dance",  "49 : Open",
};

// One flag for every Veradon instance in the process.
std::atomic<uint8_t> gVeradonMidiActive{1};

}  // namespace

// Every pointer here refers to a namespace-scope constant or object, so it stays valid for the
// life of the program. The page tags come from veradon's own enum (34 and 35). Each delay row ties
// one side's unit parameter to its millisecond control, its beats caption and its fader
// background. The same six tags are also listed in kEndHidden in VeradonLayout.cpp. Every instance
// built from this definition shares the address of gVeradonMidiActive, so they all read and write
// one flag, which starts at 1. The panel entry links to kVeradonPanel, which in turn names
// LayoutUI.
const ProductDefinition kVeradon = {
    "Veradon",
    static_cast<int>(kParams.size()),
    0x4E763439,  // 'Nv49'
    2,
    962,
    500,
    16,
    kParams.data(),
    kMidiCCNumber.data(),
    kMidiCCKind.data(),
    kNrpnCapableCC.data(),
    kFactoryPresetNames,
    veradon::kCtrlTagPageMain,
    veradon::kCtrlTagPageAdd,
    {{kParamDelayUnitL, kCtrlTagDelayMsL, kCtrlTagDelayBeatsL, veradon::kCtrlTagDelayBackL, kNoTag},
     {kParamDelayUnitR, kCtrlTagDelayMsR, kCtrlTagDelayBeatsR, veradon::kCtrlTagDelayBackR, kNoTag}},
    0xFFF0F0F0,
    &gVeradonMidiActive,
    false,
    &veradon::kVeradonPanel,
    InstallProductPanel,
};

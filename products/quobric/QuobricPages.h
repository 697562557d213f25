#pragma once
// The controls of Quobric's "main" and "add" pages, in the order the layout
// attaches them. Positions are panel coordinates. Every continuous control is
// a knob; the panel has no fader.
#include "core/ProductDefinition.h"
#include "panel/LayoutTable.h"
#include "products/quobric/QuobricTags.h"

namespace quobric_pages {

// "main": the synthesiser voice.
inline constexpr LayoutRow kMainPage[] = {
    KnobRow(41, "knob32.png", 33, false, 54, 72),  // Master Tune
    KnobRow(42, "knob32.png", 33, false, 20, 161),
    KnobRow(43, "knob32.png", 33, false, 92, 161),
    KnobRow(44, "knob32.png", 33, false, 278, 165),  // Tune OSC 2, 3
    KnobRow(45, "knob32.png", 33, false, 278, 259),
    KnobRow(46, "knob32.png", 33, false, 436, 80),  // Volume OSC 1 to 3
    KnobRow(47, "knob32.png", 33, false, 436, 162),
    KnobRow(48, "knob32.png", 33, false, 436, 247),
    KnobRow(49, "knob32.png", 33, false, 554, 121),  // FB Level, Volume Noise
    KnobRow(50, "knob32.png", 33, false, 554, 203),
    KnobRow(51, "knob32.png", 33, false, 681, 82),  // Filter Cutoff, Emphasis, Contour
    KnobRow(52, "knob32.png", 33, false, 756, 82),
    KnobRow(53, "knob32.png", 33, false, 826, 82),
    KnobRow(54, "knob32.png", 33, false, 681, 165),  // Filter Attack, Decay, Sustain
    KnobRow(55, "knob32.png", 33, false, 756, 165),
    KnobRow(56, "knob32.png", 33, false, 826, 165),
    KnobRow(57, "knob32.png", 33, false, 681, 258),  // VCA Attack, Decay, Sustain
    KnobRow(58, "knob32.png", 33, false, 756, 258),
    KnobRow(59, "knob32.png", 33, false, 826, 258),
    KnobRow(60, "knob32.png", 33, false, 902, 80),  // Volume, Velocity, Output Velocity
    KnobRow(61, "knob32.png", 33, false, 902, 168),
    KnobRow(62, "knob32.png", 33, false, 902, 258),
    // Oscillator ranges and waveforms: six positions, data 0, 22 ... 110.
    KnobRow(69, "knob6.png", 6, true, 190, 69, -1, SixPositionMidiMap),
    KnobRow(70, "knob6.png", 6, true, 190, 156, -1, SixPositionMidiMap),
    KnobRow(71, "knob6.png", 6, true, 190, 249, -1, SixPositionMidiMap),
    KnobRow(72, "knob6.png", 6, true, 353, 69, -1, SixPositionMidiMap),
    KnobRow(73, "knob6.png", 6, true, 353, 156, -1, SixPositionMidiMap),
    KnobRow(74, "knob6.png", 6, true, 353, 249, -1, SixPositionMidiMap),
    SwitchRow(75, "switchRedV.png", 2, false, 164, 278),  // the second "OSC 3 Waveform"
    SwitchRow(79, "switchRedH.png", 2, false, 623, 175),  // the parameter without a name
    SwitchRow(77, "switchRedH.png", 2, false, 623, 92),   // Filter Mod 1, 2
    SwitchRow(78, "switchRedH.png", 2, false, 623, 137),
    SwitchRow(76, "switchRedH.png", 2, false, 136, 100),   // OSC Mod
    SwitchRow(80, "switchBlueV.png", 2, false, 614, 214),  // Noise Type
    SwitchRow(81, "switchBlueH.png", 2, false, 497, 92),   // OSC 1 to 3
    SwitchRow(82, "switchBlueH.png", 2, false, 497, 175),
    SwitchRow(83, "switchBlueH.png", 2, false, 497, 260),
    SwitchRow(84, "switchBlueH.png", 2, false, 497, 134),  // Feedback, Noise
    SwitchRow(85, "switchBlueH.png", 2, false, 497, 216),
    SwitchRow(86, "switchSilverH.png", 2, false, 63, 240),  // Glide On/Off, Decay
    SwitchRow(87, "switchSilverH.png", 2, false, 63, 268),
};

// "add": controllers, pitch wheel and effects.
inline constexpr LayoutRow kAddPage[] = {
    KnobRow(63, "knob32.png", 33, false, 53, 73, -1, BendRangeMidiMap),
    KnobRow(64, "knob32.png", 33, false, 19, 161),  // MWINT, MWOFFS
    KnobRow(65, "knob32.png", 33, false, 93, 161),
    KnobRow(66, "knob32.png", 33, false, 173, 72),  // CV OSC, Filter, Loudness
    KnobRow(67, "knob32.png", 33, false, 173, 159),
    KnobRow(68, "knob32.png", 33, false, 173, 247),
    KnobRow(0, "knob32.png", 33, false, 265, 220),  // Chorus Phase
    KnobRow(1, "knob32.png", 33, false, 269, 101),  // Chorus Rate
    KnobRow(2, "knob32.png", 33, false, 357, 156),  // Chorus Depth, FB, Mix
    KnobRow(3, "knob32.png", 33, false, 354, 247),
    KnobRow(4, "knob32.png", 33, false, 437, 157),
    // The millisecond delay times, hidden while their side counts in beats.
    KnobRow(5, "knob32.png", 33, false, 530, 101, kCtrlTagDelayMsL),
    KnobRow(6, "knob32.png", 33, false, 530, 232, kCtrlTagDelayMsR),
    // The instrument has one feedback for both sides: both knobs show it.
    KnobRow(9, "knob32.png", 33, false, 609, 101),
    KnobRow(9, "knob32.png", 33, false, 609, 232),
    KnobRow(10, "knob32.png", 33, false, 691, 101),  // Delay Hidamp L, R
    KnobRow(13, "knob32.png", 33, false, 691, 232),
    KnobRow(11, "knob32.png", 33, false, 769, 101),  // Delay Lev L, R
    KnobRow(14, "knob32.png", 33, false, 769, 232),
    KnobRow(15, "knob32.png", 33, false, 897, 158),                // Delay Mix
    KnobRow(16, "knob2.png", 2, true, 352, 69, -1, nullptr, 1.f),  // Flanger/Chorus
    SwitchRow(17, "switchRedHBypass.png", 2, false, 483, 316),     // Effect Bypass
    SwitchRow(20, "switchRedH.png", 2, false, 611, 172),           // Delay Cross/Dual
    SwitchRow(18, "switchRedH.png", 2, false, 840, 110),           // Delay Unit L, R
    SwitchRow(19, "switchRedH.png", 2, false, 840, 243),
    SwitchRow(88, "switchSilverH.png", 2, false, 63, 254),  // KYB Trig, Note, Poly Mode
    SwitchRow(89, "switchSilverH.png", 2, false, 63, 225),
    SwitchRow(90, "switchSilverH.png", 2, false, 63, 284),
    KnobRow(91, "pitchwheel14.png", 14, true, 108, 230),  // Pitch Wheel
    CaptionMidiRow(63, 108, 40, 138, 55, -1, BendRangeMidiMap),
    CaptionMidiRow(1, 268, 154, 307, 170),
    CaptionMidiRow(0, 268, 274, 307, 290),
    CaptionMidiRow(kParamMidiClkBpm, 832, 168, 878, 186),
    // Covers over the millisecond knobs' places, shown with the note values.
    BitmapRow("knobbg.png", 503, 70, quobric::kCtrlTagDelayBackL),
    BitmapRow("knobbg.png", 503, 200, quobric::kCtrlTagDelayBackR),
    CaptionMidiRow(kParamDelayBpmL, 528, 114, 577, 131, kCtrlTagDelayBeatsL),
    CaptionMidiRow(kParamDelayBpmR, 528, 245, 577, 262, kCtrlTagDelayBeatsR),
};

}  // namespace quobric_pages

#pragma once
// The controls of Halvorn's "main" (organ) and "add" (rotor cabinet and
// effects) pages, in the order the layout attaches them. Positions are panel
// coordinates; knobs drag vertically with gearing 4 unless a row says so.
#include "core/ProductDefinition.h"
#include "panel/LayoutTable.h"
#include "products/halvorn/HalvornTags.h"

namespace halvorn_pages {

constexpr float kDrawbarY = 146;
constexpr float kDrawbarGearing = 1;

constexpr LayoutRow Knob1(int param, float x, float y, int tag = -1) {
  return KnobRow(param, "Halvornknob1.png", 41, true, x, y, tag);
}
constexpr LayoutRow TopKnob(int param, float x, float y) { return KnobRow(param, "topknob.png", 40, true, x, y); }
constexpr LayoutRow OctaveKnob(int param, float x, int tag) {
  return KnobRow(param, "oct.png", 3, true, x, 100, tag, OctaveMidiMap);
}
constexpr LayoutRow Brown(int param, float x) {
  return DrawbarRow(param, "browndrawbarKnob.png", 9, true, x, kDrawbarY, kDrawbarGearing);
}
constexpr LayoutRow White(int param, float x) {
  return DrawbarRow(param, "whitedrawbarKnob.png", 9, true, x, kDrawbarY, kDrawbarGearing);
}
constexpr LayoutRow Grey(int param, float x) {
  return DrawbarRow(param, "greydrawbarKnob.png", 9, true, x, kDrawbarY, kDrawbarGearing);
}
constexpr LayoutRow Rocker(int param, const char* bitmap, float x) {
  return SwitchRow(param, bitmap, 2, false, x, 300, -1, OnOffMidiMap);
}

// "main": volume, percussion, click, drive and tone knobs, the split-point
// captions and the octave knobs.
inline constexpr LayoutRow kMainKnobs[] = {
    TopKnob(41, 42, 52),                   // Pedal
    TopKnob(42, 229, 50),                  // Lower Manual
    TopKnob(43, 471, 50),                  // Upper Manual
    Knob1(44, 423, 298),                   // Percussion Level
    Knob1(45, 476, 298),                   // Percussion Decay
    Knob1(46, 448, 348),                   // Percussion Harmonic
    Knob1(47, 606, 307),                   // Key Click Level
    Knob1(48, 676, 296),                   // Drive Level
    Knob1(49, 676, 348),                   // Drive Output
    Knob1(50, 714, 98),                    // Swell
    Knob1(51, 714, 163),                   // Treble
    Knob1(52, 714, 214),                   // Bass
    CaptionMidiRow(53, 181, 60, 225, 78),  // Split Lower Manual
    CaptionMidiRow(54, 424, 60, 468, 78),  // Split Upper Manual
    OctaveKnob(55, 122, halvorn::kCtrlTagOct1),
    OctaveKnob(56, 294, halvorn::kCtrlTagOct2),
    OctaveKnob(57, 543, halvorn::kCtrlTagOct3),
};

// "main": the 24 drawbars (parameters 58 to 81) in three runs of 26 pixels'
// pitch: pedal 1-6 from x 36, lower manual 7-15 from 204, upper manual 16-24
// from 454. Attached by colour: brown, then white, then grey.
inline constexpr LayoutRow kDrawbars[] = {
    Brown(58, 36),  Brown(59, 62),  Brown(64, 204), Brown(65, 230), Brown(73, 454), Brown(74, 480),
    White(60, 88),  White(61, 114), White(63, 166), White(66, 256), White(67, 282), White(69, 334),
    White(72, 412), White(75, 506), White(76, 532), White(78, 584), White(81, 662), Grey(62, 140),
    Grey(68, 308),  Grey(70, 360),  Grey(71, 386),  Grey(77, 558),  Grey(79, 610),  Grey(80, 636),
};

// "main": the rocker switches before "Velocity".
inline constexpr LayoutRow kMainRockers[] = {
    Rocker(82, "vibralo.png", 30),      // Vibrato Lower
    Rocker(83, "vibrahi.png", 86),      // Vibrato Upper
    Rocker(84, "rotor.png", 352),       // Rotor (Off/On)
    Rocker(85, "percussion.png", 525),  // Percussion
    Rocker(86, "drive.png", 720),       // Drive
};
// "add": "Velocity", on the place "Drive" has on "main".
inline constexpr LayoutRow kVelocity[] = {
    Rocker(87, "velocity.png", 720),
};
// "main": the rotor speed and rotor "At" switches and the six-position
// "Vibrato" selector, which wraps from its sixth position to its first.
inline constexpr LayoutRow kMainSwitches[] = {
    SwitchRow(88, "fastslow.png", 2, false, 231, 305),
    SwitchRow(90, "ticktick3.png", 2, false, 253, 382),
    SwitchRow(89, "knob2.png", 6, true, 144, 306),
};

// "add": the rotor cabinet (horn row, bass row; each knob before its
// caption, the tone knobs without one), microphone, tonewheels, drawbar
// leakage and envelope.
inline constexpr LayoutRow kAddCabinet[] = {
    Knob1(91, 70, 297),   CaptionMidiRow(91, 75, 333, 103, 347),   // Rotor Horn Slow
    Knob1(92, 126, 297),  CaptionMidiRow(92, 129, 333, 157, 347),  // Rotor Horn Fast
    Knob1(93, 181, 297),  CaptionMidiRow(93, 183, 333, 211, 347),  // Rotor Horn Accel
    Knob1(94, 237, 297),  CaptionMidiRow(94, 237, 333, 265, 347),  // Rotor Horn Brake
    Knob1(95, 284, 297),                                           // Rotor Horn Tone
    Knob1(96, 70, 352),   CaptionMidiRow(96, 75, 390, 103, 404),   // Rotor Bass Slow
    Knob1(97, 126, 352),  CaptionMidiRow(97, 129, 390, 157, 404),  // Rotor Bass Fast
    Knob1(98, 181, 352),  CaptionMidiRow(98, 183, 390, 211, 404),  // Rotor Bass Accel
    Knob1(99, 236, 352),  CaptionMidiRow(99, 237, 390, 265, 404),  // Rotor Bass Brake
    Knob1(100, 284, 352),                                          // Rotor Bass Tone
    Knob1(101, 365, 296),                                          // Mic Spread
    Knob1(102, 332, 353),                                          // Mic Balance
    Knob1(103, 392, 353),                                          // Mic Distance
    Knob1(104, 471, 295),                                          // Tonewheels Condition
    Knob1(105, 471, 353),                                          // Tonewheels Tuning
    Knob1(106, 589, 295),                                          // Drawbars Leakage
    Knob1(107, 589, 353),                                          // DrawbarsDistortion
    Knob1(108, 677, 295),                                          // Envelope Attack
    Knob1(109, 677, 353),                                          // Envelope Release
};

// "add": the effects section. Both feedback knobs are bound to "Delay FB L"
// (9); "Delay FB R" has no control. Each side's millisecond knob and its
// "time.png" legend share their place with the note-value caption and its
// "length.png" legend; the delay unit shows one pair.
inline constexpr LayoutRow kAddEffects[] = {
    Knob1(1, 68, 91),
    CaptionRow(1, 69, 130, 102, 146),  // Chorus Rate
    Knob1(0, 68, 192),
    CaptionRow(0, 69, 231, 102, 247),  // Chorus Phase
    Knob1(2, 166, 91),                 // Chorus Depth
    Knob1(3, 166, 192),                // Chorus FB
    Knob1(9, 458, 91),                 // Delay FB L
    Knob1(9, 458, 192),                // Delay FB L, on the right-hand side
    Knob1(4, 260, 91),                 // Chorus Mix
    Knob1(5, 368, 91, kCtrlTagDelayMsL),
    Knob1(6, 368, 192, kCtrlTagDelayMsR),
    CaptionMidiRow(7, 363, 99, 409, 115, kCtrlTagDelayBeatsL),
    CaptionMidiRow(8, 363, 200, 409, 216, kCtrlTagDelayBeatsR),
    Knob1(11, 649, 91),                                       // Delay Lev L
    Knob1(14, 649, 192),                                      // Delay Lev R
    Knob1(15, 738, 141),                                      // Delay Mix
    Knob1(10, 553, 91),                                       // Delay Hidamp L
    Knob1(13, 553, 192),                                      // Delay Hidamp R
    SwitchRow(17, "ticktickBypass.png", 2, false, 306, 245),  // Effect Bypass
    SwitchRow(16, "ticktick3.png", 2, false, 261, 191),       // Flanger/Chorus
    SwitchRow(20, "ticktick3.png", 2, false, 465, 150),       // Delay Cross/Dual
    SwitchRow(18, "ticktick3.png", 2, false, 698, 98),        // Delay Unit L
    SwitchRow(19, "ticktick3.png", 2, false, 698, 198),       // Delay Unit R
    CaptionMidiRow(21, 694, 149, 733, 165),                   // MIDI CLK BPM
    BitmapRow("time.png", 368, 77, halvorn::kCtrlTagDelayTimeLegendL),
    BitmapRow("time.png", 368, 176, halvorn::kCtrlTagDelayTimeLegendR),
    BitmapRow("length.png", 364, 77, halvorn::kCtrlTagDelayLengthLegendL),
    BitmapRow("length.png", 364, 176, halvorn::kCtrlTagDelayLengthLegendR),
};

}  // namespace halvorn_pages

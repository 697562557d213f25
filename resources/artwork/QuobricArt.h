/*
 * Describes Quobric's panel artwork: the marks on its two page backgrounds, the list of its own
 * bitmaps and the product record. Each item helper sets the mark's box to the frame size of the
 * strip placed there: K for knob32, K6 for knob6, and SH and SV for the flat and upright switches.
 * Positions are window coordinates, with the pages at (6, 29).
 */
#pragma once
// Quobric's bitmaps (frame sizes as the panel gives them).
#include "ArtTypes.h"
#include "SharedArt.h"

namespace fwk::art::quobric {

// Accent of the product record; knob32, knob6 and knob2 repeat the same triple literally, so they
// do not follow a change here.
inline constexpr Rgb kAccent{90, 170, 255};

// "knob32.png" frames are 37 x 37, "knob6.png" 46 x 46; flat switches 34 x 12,
// upright switches 12 x 34.
constexpr Item K(int x, int y, const char* name, Side side = Side::Below, int labelW = 70) {
  // Continuous knob with a scale ring (steps 0), labelled below in a 70-pixel column unless the
  // caller passes other values.
  return Mk(Mark::Knob, x, y, 37, 37, name, side, labelW);
}
// Six-detent knob: steps 6 gives the scale ring six detents, one for each of the six frames of
// knob6.png.
constexpr Item K6(int x, int y, const char* name) { return Mk(Mark::Knob, x, y, 46, 46, name, Side::Below, 70, 6); }
// Flat switch plate, 34 wide by 12 high, with a 60-pixel label column by default.
constexpr Item SH(int x, int y, const char* name, Side side = Side::Below, int labelW = 60) {
  return Mk(Mark::Switch, x, y, 34, 12, name, side, labelW);
}
// Upright switch plate, 12 wide by 34 high, with a narrower default label column of 50.
constexpr Item SV(int x, int y, const char* name, Side side = Side::Below, int labelW = 50) {
  return Mk(Mark::Switch, x, y, 12, 34, name, side, labelW);
}

// Window coordinates; the page backgrounds lie at (6, 29).
inline constexpr Item kMainItems[] = {
    Section(8, 33, 125, 297, "CONTROLLERS"),
    Section(135, 33, 277, 297, "OSCILLATORS"),
    Section(416, 33, 186, 297, "MIXER"),
    Section(606, 33, 268, 297, "FILTER & LOUDNESS"),
    Section(878, 33, 80, 297, "OUTPUT"),
    K(54, 72, "Master Tune"),
    K(20, 161, "Glide", Side::Below, 56),
    K(92, 161, "Mod Mix", Side::Below, 56),
    K(278, 165, "Tune OSC 2"),
    K(278, 259, "Tune OSC 3"),
    K(436, 80, "Volume OSC 1"),
    K(436, 162, "Volume OSC 2"),
    K(436, 247, "Volume OSC 3"),
    K(554, 121, "FB Level"),
    K(554, 203, "Volume Noise"),
    K(681, 82, "Filter Cutoff"),
    K(756, 82, "Filter Emphasis"),
    K(826, 82, "Filter Contour"),
    K(681, 165, "Filter Attack"),
    K(756, 165, "Filter Decay"),
    K(826, 165, "Filter Sustain"),
    K(681, 258, "VCA Attack"),
    K(756, 258, "VCA Decay"),
    K(826, 258, "VCA Sustain"),
    K(902, 80, "Volume"),
    K(902, 168, "Velocity"),
    K(902, 258, "Output Velocity"),
    K6(190, 69, "OSC 1 Range"),
    K6(190, 156, "OSC 2 Range"),
    K6(190, 249, "OSC 3 Range"),
    K6(353, 69, "OSC 1 Waveform"),
    K6(353, 156, "OSC 2 Waveform"),
    K6(353, 249, "OSC 3 Waveform"),
    SV(164, 278, "OSC 3 Waveform", Side::Above, 40),
    SH(623, 175, "CC 49"),  // the parameter has no name: the controller it sends
    SH(623, 92, "Filter Mod 1"),
    SH(623, 137, "Filter Mod 2"),
    SH(136, 100, "OSC Mod"),
    SV(614, 214, "Noise Type"),
    SH(497, 92, "OSC 1"),
    SH(497, 175, "OSC 2"),
    SH(497, 260, "OSC 3"),
    SH(497, 134, "Feedback"),
    SH(497, 216, "Noise"),
    SH(63, 240, "Glide On/Off", Side::Right, 30),
    SH(63, 268, "Decay", Side::Right, 30),
};

// Items of the second page. The chorus and delay sections stop at y 306 (33 + 273), while the
// others run to 330, so the bypass switch at y 316 lies below both frames. The Flanger/Chorus knob
// takes steps 2, matching the two frames of knob2.png, and the Wheel mark has the 18 x 66 frame
// size of pitchwheel14.png.
inline constexpr Item kAddItems[] = {
    Section(12, 33, 134, 297, "CONTROLLERS"),
    Section(150, 33, 84, 297, "CV"),
    // the effect bypass lies below the two effect sections, between them
    Section(238, 33, 252, 273, "CHORUS"),
    Section(494, 33, 464, 273, "DELAY"),
    K(53, 73, "Bend Range"),
    Mk(Mark::Caption, 108, 40, 30, 15, ""),
    K(19, 161, "MWINT", Side::Below, 56),
    K(93, 161, "MWOFFS", Side::Below, 56),
    K(173, 72, "CV OSC"),
    K(173, 159, "CV Filter"),
    K(173, 247, "CV Loudness"),
    K(265, 220, "Chorus Phase"),
    Mk(Mark::Caption, 268, 274, 39, 16, ""),
    K(269, 101, "Chorus Rate"),
    Mk(Mark::Caption, 268, 154, 39, 16, ""),
    K(357, 156, "Chorus Depth"),
    K(354, 247, "Chorus FB"),
    K(437, 157, "Chorus Mix", Side::Below, 56),
    K(530, 101, "Delaytime L MS"),
    K(530, 232, "Delaytime R MS"),
    K(609, 101, "Delay FB L"),
    K(609, 232, "Delay FB L"),
    K(691, 101, "Delay Hidamp L"),
    K(691, 232, "Delay Hidamp R"),
    K(769, 101, "Delay Lev L"),
    K(769, 232, "Delay Lev R"),
    K(897, 158, "Delay Mix", Side::Below, 60),
    Mk(Mark::Knob, 352, 69, 46, 46, "Flanger/Chorus", Side::Below, 70, 2),
    SH(483, 316, "Effect Bypass", Side::Left),
    SH(611, 172, "Delay Cross/Dual"),
    SH(840, 110, "Delay Unit L"),
    SH(840, 243, "Delay Unit R"),
    SH(63, 254, "KYB Trig Mode", Side::Left, 46),
    SH(63, 225, "KYB Note Mode", Side::Left, 46),
    SH(63, 284, "KYB Poly Mode", Side::Left, 46),
    Mk(Mark::Wheel, 108, 230, 18, 66, "Pitch Wheel", Side::Below, 40),
    Mk(Mark::Caption, 832, 168, 46, 18, "MIDI CLK BPM", Side::Below, 70),
};

using Monitor = MonitorPanelItems<969, 192, 96, 203, 261, 260, 351, 382>;

// Quobric's own bitmaps, in the order they are visited. The backdrop is 969 x 382, with the
// monitor placed at (969, 0) to its right. The pages are 956 x 305 at (6, 29), so they reach x 962
// and y 334. knob32 is a vertical strip, 37 wide by 33 x 37 = 1221 high, while pitchwheel14 runs
// across, 14 x 18 = 252 wide by 66 high.
inline constexpr Bitmap kBitmaps[] = {
    One("back.png", 969, 382, Style::Backdrop),
    One("header.png", 969, 44, Style::BottomBand, "QUOBRIC"),
    WithItems(One("midiMonBack.png", 240, 382, Style::MonitorPanel), Monitor::items, 969, 0),
    WithItems(One("panelmain.png", 956, 305, Style::Page, "main"), kMainItems, 6, 29),
    WithItems(One("paneladd.png", 956, 305, Style::Page, "add"), kAddItems, 6, 29),
    StripV("knob32.png", 37, 37, 33, Style::Knob, "", {90, 170, 255}),
    StripH("knob6.png", 46, 46, 6, Style::SteppedKnob, "", {90, 170, 255}),
    StripH("knob2.png", 46, 46, 2, Style::SteppedKnob, "", {90, 170, 255}),
    StripV("switchRedV.png", 12, 34, 2, Style::SlideV, "", {220, 55, 50}),
    StripV("switchBlueV.png", 12, 34, 2, Style::SlideV, "", {60, 130, 230}),
    StripV("switchRedH.png", 34, 12, 2, Style::SlideH, "", {220, 55, 50}),
    StripV("switchRedHBypass.png", 34, 12, 2, Style::SlideH, "", {255, 90, 40}),
    StripV("switchBlueH.png", 34, 12, 2, Style::SlideH, "", {60, 130, 230}),
    StripV("switchSilverH.png", 34, 12, 2, Style::SlideH, "", {200, 200, 205}),
    StripH("pitchwheel14.png", 18, 66, 14, Style::Wheel, "", {210, 210, 215}),
    One("knobbg.png", 88, 89, Style::Cover, "Delaytime BPM"),
};

// Found by FindProduct as "quobric"; the bitmap count follows kBitmaps through std::size.
inline constexpr Product kProduct{"quobric", "QUOBRIC", kAccent, kBitmaps, std::size(kBitmaps)};

}  // namespace fwk::art::quobric

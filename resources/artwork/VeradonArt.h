/*
 * Veradon's artwork tables. Each page's item list is in window coordinates and is tied to its page
 * bitmap through WithItems, together with the (4, 35) position of that page. The monitor panel's
 * items come from the shared MonitorPanelItems template with Veradon's numbers and are tied to the
 * panel bitmap at x 962, the right edge of the 962-wide backdrop. kProduct then bundles the name,
 * the accent colour and the bitmap list into the single record that describes this product.
 */
#pragma once
// Veradon's bitmaps. The panel gives Veradon's sizes as whole-bitmap sizes;
// frame sizes below are those divided by the frame count.
#include "ArtTypes.h"
#include "SharedArt.h"

namespace fwk::art::veradon {

// Passed to kProduct; switch4.png is drawn in the same three values.
inline constexpr Rgb kAccent{255, 150, 60};

// Faders: 20-pixel handle on an 89-pixel vertical track. Switches: "tt.png"
// frames of 17 x 30.
constexpr Item F(int x, int y, const char* name, Side side = Side::Below) {
  // Every fader made here is 20 x 89 with a trailing value of 38; faders that need another
  // trailing value (Portamento 60, the aftertouch faders 54) call Mk directly instead.
  return Mk(Mark::Fader, x, y, 20, 89, name, side, 38);
}
// Covers two-position switches only: items with a different size or a third position, such as the
// 14 x 51 "Octave" selectors that pass 3, are written with Mk directly.
constexpr Item S(int x, int y, const char* name, Side side = Side::Below) {
  return Mk(Mark::Switch, x, y, 17, 30, name, side, 38);
}

// Window coordinates; the page backgrounds lie at (4, 35).
inline constexpr Item kMainItems[] = {
    Section(8, 39, 64, 453, "GLOBAL"),
    Section(76, 39, 142, 453, "VCO 1"),
    Section(222, 39, 146, 453, "VCO 2"),
    Section(372, 39, 138, 195, "LFO"),
    Section(372, 238, 138, 254, "SAMPLE & HOLD"),
    Section(514, 39, 226, 195, "VCF / HPF"),
    Section(514, 238, 110, 254, "MIXER"),
    Section(628, 238, 112, 254, "VCF MOD"),
    Section(744, 39, 62, 453, "VCA"),
    Section(810, 39, 142, 195, "AR"),
    Section(810, 238, 142, 254, "ADSR"),
    // switches
    S(86, 426, "VCO1 FM Mod Src 1"),
    S(122, 426, "VCO1 FM Mod Src 2"),
    S(196, 426, "VCO1 PW Mod Src"),
    S(234, 426, "VCO2 FM Mod Src 1"),
    S(271, 426, "VCO2 FM Mod Src 2"),
    S(345, 426, "VCO2 PW Mod Src"),
    S(382, 426, "SH Mixer Src 1"),
    S(419, 426, "SH Mixer Src 2"),
    S(456, 426, "SH Trig Src"),
    S(527, 426, "Mixer Src 1"),
    S(564, 426, "Mixer Src 2"),
    S(599, 426, "Mixer Src 3"),
    S(638, 426, "VCF Mod Src 1"),
    S(675, 426, "VCF Mod Src 2"),
    S(711, 426, "VCF Mod Src 3"),
    S(781, 426, "VCA Mod Src"),
    S(819, 426, "ADSR Mode"),
    S(854, 426, "ADSR Repeat"),
    S(931, 426, "AR Mode"),
    Mk(Mark::Switch, 41, 88, 17, 30, "Noise Type", Side::Below, 56),
    S(163, 88, "KYB On/Off"),
    S(309, 88, "VCO2 Sync"),
    // close under the section title: no plate round it
    Mk(Mark::Button, 398, 54, 17, 30, "LFO BPM/Hz", Side::Below, 38),
    S(637, 84, "VCF Model"),
    // faders
    Mk(Mark::Fader, 39, 288, 20, 89, "Portamento", Side::Below, 60),
    F(523, 288, "Noise Level"),
    F(523, 83, "VCF Freq"),
    F(560, 83, "VCF Res"),
    F(709, 83, "HPF Freq"),
    F(778, 83, "VCA Gain"),
    F(635, 288, "VCF KYB"),
    F(709, 288, "VCF ADSR"),
    F(779, 288, "VCA ADSR"),
    F(815, 83, "AR Attack"),
    F(853, 83, "AR Release"),
    F(818, 288, "ADSR Attack"),
    F(853, 288, "ADSR Decay"),
    F(121, 288, "VCO1 SH Lev"),
    F(269, 288, "VCO2 SH Lev"),
    F(486, 288, "SH Lag"),
    F(671, 288, "VCF SH Lev"),
    F(890, 288, "ADSR Sustain"),
    F(926, 288, "ADSR Release"),
    F(83, 288, "VCO1 FM LFO Lev"),
    F(195, 288, "VCO1 PW LFO Lev"),
    F(231, 288, "VCO2 PW LFO Lev"),
    F(343, 288, "VCO2 FM LFO Lev"),
    F(486, 83, "LFO Freq"),
    F(889, 83, "AR Vel"),
    F(926, 83, "AR KYB"),
    F(83, 83, "VCO1 Coarse"),
    F(119, 83, "VCO1 Fine"),
    F(158, 288, "VCO1 PW"),
    F(379, 288, "SH Mod1 Lev"),
    F(417, 288, "SH Mod2 Lev"),
    F(561, 288, "Mixer In1 Lev"),
    F(230, 83, "VCO2 Coarse"),
    F(267, 83, "VCO2 Fine"),
    F(306, 288, "VCO2 PW"),
    F(597, 288, "Mixer In2 Lev"),
    // pitch wheel and three-position selectors
    Mk(Mark::Wheel, 40, 395, 19, 71, "Pitch Wheel", Side::Below, 56),
    Mk(Mark::Switch, 41, 177, 14, 51, "Octave", Side::Below, 56, 3),
    Mk(Mark::Switch, 196, 87, 14, 51, "Octave VCO 1", Side::Below, 40, 3),
    Mk(Mark::Switch, 343, 87, 14, 51, "Octave VCO 2", Side::Below, 40, 3),
};

// The add page's marks, in the same window coordinates as kMainItems and placed by the same (4,
// 35) page position in kBitmaps.
inline constexpr Item kAddItems[] = {
    Section(10, 39, 50, 453, "BEND"),
    Section(120, 39, 94, 195, "MIDI CLOCK"),
    Section(290, 39, 170, 195, "KEYBOARD"),
    Section(486, 39, 162, 195, "AFTERTOUCH"),
    Section(690, 39, 86, 195, "LFO"),
    Section(66, 238, 288, 254, "CHORUS"),
    Section(358, 238, 526, 254, "DELAY"),
    F(22, 84, ""),
    Mk(Mark::Caption, 22, 185, 25, 20, "Bend Range", Side::Below, 48),
    F(22, 303, "Mod Wheel Int"),
    F(123, 303, "Chorus Rate"),
    Mk(Mark::Caption, 121, 273, 32, 15, ""),
    F(81, 303, "Chorus Phase"),
    Mk(Mark::Caption, 78, 273, 32, 15, ""),
    F(168, 303, "Chorus Depth"),
    F(211, 303, "Chorus FB"),
    F(507, 303, "Delay FB L"),
    F(655, 303, "Delay FB L"),
    F(282, 303, "Chorus Mix"),
    // The delay-time faders share their place with the note-value captions:
    // their slots come with "faderbg.png", which hides with the fader, so the
    // page prints only the labels.
    Mk(Mark::Button, 367, 303, 20, 89, "Delaytime L MS/BPM", Side::Below, 60),
    Mk(Mark::Button, 439, 303, 20, 89, "Delaytime R MS/BPM", Side::Below, 60),
    Mk(Mark::Caption, 708, 93, 50, 20, "LFO Note", Side::Below, 60),
    F(594, 303, "Delay Lev L"),
    F(737, 303, "Delay Lev R"),
    F(836, 303, "Delay Mix"),
    F(550, 303, "Delay Hidamp L"),
    F(696, 303, "Delay Hidamp R"),
    Mk(Mark::Fader, 506, 60, 20, 89, "Aftertouch Pitch", Side::Below, 54),
    Mk(Mark::Fader, 612, 60, 20, 89, "Aftertouch Filter", Side::Below, 54),
    Mk(Mark::Switch, 162, 422, 17, 30, "Flanger/Chorus", Side::Below, 70),
    S(328, 422, "Effect Bypass"),
    S(371, 422, "Delay Unit L"),
    S(442, 422, "Delay Unit R"),
    Mk(Mark::Switch, 483, 422, 17, 30, "Delay Cross/Dual", Side::Below, 60),
    S(306, 83, "KYB Trig Mode"),
    S(366, 83, "KYB Note Mode"),
    S(423, 83, "KYB Poly Mode"),
    Mk(Mark::Switch, 557, 87, 15, 40, "Aftertouch VCO", Side::Below, 54, 3),
    Mk(Mark::Caption, 141, 97, 47, 17, "MIDI CLK BPM", Side::Below, 70),
};

using Monitor = MonitorPanelItems<962, 310, 214, 321, 379, 378, 469, 500>;

// Cap colours, one for each FaderX.png bitmap in kBitmaps.
inline constexpr Rgb kBlack{40, 40, 44}, kRed{220, 50, 45}, kYellow{240, 200, 40}, kPink{240, 110, 190},
    kCyan{60, 200, 230}, kGreen{80, 200, 90};

// The panel sizes follow from the Monitor numbers, with Height 500 matching the 500-high backdrop
// and panel. "PRESETS" runs from y 66 with height 321 + 30 - 66 = 285, and "MIDI MONITOR" starts
// at 321 + 34 = 355 with height 500 - 2 - 355 = 143. The spare column on the horizontal strips is
// the trailing 1: switch5.png is 3 x 15 + 1 = 46 wide and pitchwheel.png is 18 x 19 + 1 = 343,
// while switch4.png is exactly 3 x 14 = 42.
inline constexpr Bitmap kBitmaps[] = {
    One("back.png", 962, 500, Style::Backdrop),
    WithItems(One("midiMonBack.png", 240, 500, Style::MonitorPanel), Monitor::items, 962, 0),
    One("header.png", 962, 35, Style::HeaderBar, "VERADON"),
    WithItems(One("panelmain.png", 953, 461, Style::Page, "main"), kMainItems, 4, 35),
    WithItems(One("paneladd.png", 953, 461, Style::Page, "add"), kAddItems, 4, 35),
    StripV("tt.png", 17, 30, 2, Style::Toggle, "", {210, 210, 215}),
    StripV("ttBypass.png", 17, 30, 2, Style::Toggle, "", {225, 60, 50}),
    // 46 x 40 and 343 x 71 are not multiples of their frame counts: one
    // spare column after the last frame.
    StripH("switch5.png", 15, 40, 3, Style::Lever3, "", {210, 210, 215}, 1),
    StripH("switch4.png", 14, 51, 3, Style::Lever3, "", {255, 150, 60}),
    StripH("pitchwheel.png", 19, 71, 18, Style::Wheel, "", {210, 210, 215}, 1),
    One("FaderBlack.png", 20, 14, Style::Fader, "", kBlack),
    One("FaderRed.png", 20, 14, Style::Fader, "", kRed),
    One("FaderYellow.png", 20, 14, Style::Fader, "", kYellow),
    One("FaderPink.png", 20, 14, Style::Fader, "", kPink),
    One("FaderCyan.png", 20, 14, Style::Fader, "", kCyan),
    One("FaderGreen.png", 20, 14, Style::Fader, "", kGreen),
    One("faderbg.png", 25, 90, Style::FaderWell),
};

// The bitmap count comes from std::size, so it follows any edit to kBitmaps.
inline constexpr Product kProduct{"veradon", "VERADON", kAccent, kBitmaps, std::size(kBitmaps)};

}  // namespace fwk::art::veradon

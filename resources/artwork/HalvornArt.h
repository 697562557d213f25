/*
 * Describes Halvorn's panel artwork as constexpr tables: the marks printed on its two page
 * backgrounds, the list of its own bitmaps and the product record. The item helpers set each
 * mark's box to the frame size of the strip that sits on it, so a scale ring, slot or plate
 * matches its knob, drawbar or tab. Item positions are window coordinates, and WithItems attaches
 * each list together with the page origin (18, 40), which the generator subtracts. kProduct ties
 * the name, title, accent and kBitmaps together, and Artwork.h reaches these bitmaps only through
 * it.
 */
#pragma once
// Halvorn's bitmaps (frame sizes as the panel gives them).
#include "ArtTypes.h"
#include "SharedArt.h"

namespace fwk::art::halvorn {

// Accent of the product record. The same triple is written out literally as the colour of topknob,
// oct, fastslow and knob2 below, so changing this value alone leaves those bitmaps as they are.
inline constexpr Rgb kAccent{240, 200, 120};

// "Halvornknob1.png" frames are 35 x 36, "topknob.png" 36 x 36; drawbars
// 20 x 116; on/off tabs 49 x 85.
constexpr Item K(int x, int y, const char* name, Side side = Side::Below, int labelW = 56) {
  // Continuous knob mark: steps keeps Mk's default of 0, so a scale ring is drawn, and the 35 x 36
  // box is one Halvornknob1 frame. For example, K(423, 298, "Level", Side::Below, 50) lands at
  // (405, 258) on the page once the origin (18, 40) is subtracted.
  return Mk(Mark::Knob, x, y, 35, 36, name, side, labelW);
}
// Drawbar slot at the fixed y of 146, as tall as a drawbar frame (116), with its number below in a
// 24-pixel column. Within a manual the slots are 26 apart, which is one 20-pixel frame plus 6.
constexpr Item D(int x, const char* number) { return Mk(Mark::Drawbar, x, 146, 20, 116, number, Side::Below, 24); }
// Plate under an on/off tab, sized like one frame of the rocker strips (49 x 85), with the name
// below in 56 pixels.
constexpr Item Tab(int x, int y, const char* name) { return Mk(Mark::Switch, x, y, 49, 85, name, Side::Below, 56); }

// Window coordinates; the page backgrounds lie at (18, 40). Where the page
// leaves no room for full parameter names, a section title carries the
// common first word ("PERCUSSION", "DRIVE", "MICROPHONE" ...) and the control
// the rest, and the rotor cabinet is a table of rows and columns.
inline constexpr Item kMainItems[] = {
    Section(22, 92, 174, 186, "PEDAL"),
    Section(198, 92, 244, 186, "LOWER MANUAL"),
    Section(446, 92, 246, 186, "UPPER MANUAL"),
    Section(696, 44, 82, 234, "TONE"),
    Section(22, 280, 200, 132, "VIBRATO"),
    Section(226, 280, 182, 132, "ROTOR"),
    Section(412, 280, 168, 132, "PERCUSSION"),
    Section(584, 280, 80, 132, "CLICK"),
    Section(668, 280, 110, 132, "DRIVE"),
    Mk(Mark::Knob, 42, 52, 36, 36, "Pedal", Side::Right, 60),
    Mk(Mark::Knob, 229, 50, 36, 36, "Lower Manual", Side::Right, 70),
    Mk(Mark::Knob, 471, 50, 36, 36, "Upper Manual", Side::Right, 70),
    K(423, 298, "Level", Side::Below, 50),
    K(476, 298, "Decay", Side::Below, 50),
    K(448, 348, "Harmonic", Side::Below, 70),
    K(606, 307, "Key Click Level"),
    K(676, 296, "Level", Side::Below, 44),
    K(676, 348, "Output", Side::Below, 44),
    K(714, 98, "Swell"),
    K(714, 163, "Treble"),
    K(714, 214, "Bass"),
    Mk(Mark::Caption, 181, 60, 44, 18, "Split Lower Manual", Side::Left, 56),
    Mk(Mark::Caption, 424, 60, 44, 18, "Split Upper Manual", Side::Left, 56),
    Mk(Mark::Knob, 122, 100, 33, 15, "Oct 1", Side::Right, 36, -1),
    Mk(Mark::Knob, 294, 100, 33, 15, "Oct 2", Side::Right, 36, -1),
    Mk(Mark::Knob, 543, 100, 33, 15, "Oct 3", Side::Right, 36, -1),
    // "Drawbar 1" to "Drawbar 24", labelled by number within their manual
    D(36, "1"),
    D(62, "2"),
    D(88, "3"),
    D(114, "4"),
    D(140, "5"),
    D(166, "6"),
    D(204, "7"),
    D(230, "8"),
    D(256, "9"),
    D(282, "10"),
    D(308, "11"),
    D(334, "12"),
    D(360, "13"),
    D(386, "14"),
    D(412, "15"),
    D(454, "16"),
    D(480, "17"),
    D(506, "18"),
    D(532, "19"),
    D(558, "20"),
    D(584, "21"),
    D(610, "22"),
    D(636, "23"),
    D(662, "24"),
    Tab(30, 300, "Vibrato Lower"),
    Tab(86, 300, "Vibrato Upper"),
    Tab(352, 300, "Rotor"),
    Tab(525, 300, "Percussion"),
    Tab(720, 300, "Drive"),
    Mk(Mark::Switch, 231, 305, 113, 70, "Rotor Speed", Side::Above, 80),
    Mk(Mark::Switch, 253, 382, 34, 19, "Rotor", Side::Right, 50),
    Mk(Mark::Knob, 144, 306, 72, 70, "Vibrato", Side::Below, 60, -1),
};

// Items of the second page. In the rotor cabinet, the knobs have empty names and the Caption boxes
// beneath them are empty as well, so the Text headers at y 283 and the two row labels at x 22 name
// each cell instead. Where a knob's name is empty and a Caption follows it (Chorus Rate, Chorus
// Phase), the name sits on the Caption item with Side::Below. Knobs given -1 steps print no scale.
inline constexpr Item kAddItems[] = {
    Section(20, 44, 330, 224, "CHORUS"),
    Section(354, 44, 426, 224, "DELAY"),
    Section(20, 270, 304, 142, "ROTOR CABINET"),
    Section(326, 270, 114, 142, "MICROPHONE"),
    Section(444, 270, 88, 142, "TONEWHEELS"),
    Section(536, 270, 114, 142, "DRAWBARS"),
    Section(654, 270, 124, 142, "ENVELOPE"),
    // rotor cabinet: a table of horn and bass rows by setting
    Text(62, 283, 50, 9, "Slow"),
    Text(118, 283, 50, 9, "Fast"),
    Text(173, 283, 50, 9, "Accel"),
    Text(229, 283, 50, 9, "Brake"),
    Text(276, 283, 50, 9, "Tone"),
    Text(22, 300, 42, 30, "Rotor Horn"),
    Text(22, 355, 42, 30, "Rotor Bass"),
    Mk(Mark::Knob, 70, 297, 35, 36, ""),
    Mk(Mark::Caption, 75, 333, 28, 14, ""),
    Mk(Mark::Knob, 126, 297, 35, 36, ""),
    Mk(Mark::Caption, 129, 333, 28, 14, ""),
    Mk(Mark::Knob, 181, 297, 35, 36, ""),
    Mk(Mark::Caption, 183, 333, 28, 14, ""),
    Mk(Mark::Knob, 237, 297, 35, 36, ""),
    Mk(Mark::Caption, 237, 333, 28, 14, ""),
    Mk(Mark::Knob, 284, 297, 35, 36, ""),
    Mk(Mark::Knob, 70, 352, 35, 36, ""),
    Mk(Mark::Caption, 75, 390, 28, 14, ""),
    Mk(Mark::Knob, 126, 352, 35, 36, ""),
    Mk(Mark::Caption, 129, 390, 28, 14, ""),
    Mk(Mark::Knob, 181, 352, 35, 36, ""),
    Mk(Mark::Caption, 183, 390, 28, 14, ""),
    Mk(Mark::Knob, 236, 352, 35, 36, ""),
    Mk(Mark::Caption, 237, 390, 28, 14, ""),
    Mk(Mark::Knob, 284, 352, 35, 36, ""),
    K(365, 296, "Spread", Side::Below, 60),
    K(332, 353, "Balance", Side::Below, 48),
    K(392, 353, "Distance", Side::Below, 48),
    K(471, 295, "Condition", Side::Below, 80),
    K(471, 353, "Tuning", Side::Below, 80),
    K(589, 295, "Leakage", Side::Below, 108),
    K(589, 353, "Distortion", Side::Below, 108),
    K(677, 295, "Attack", Side::Below, 50),
    K(677, 353, "Release", Side::Below, 50),
    Tab(720, 300, "Velocity"),
    // effects
    K(68, 91, ""),
    Mk(Mark::Caption, 69, 130, 33, 16, "Chorus Rate", Side::Below, 70),
    K(68, 192, ""),
    Mk(Mark::Caption, 69, 231, 33, 16, "Chorus Phase", Side::Below, 70),
    K(166, 91, "Chorus Depth", Side::Below, 70),
    K(166, 192, "Chorus FB", Side::Below, 70),
    K(458, 91, "Delay FB L", Side::Below, 70),
    K(458, 192, "Delay FB L", Side::Below, 70),
    K(260, 91, "Chorus Mix", Side::Below, 70),
    // the delay-time knobs share their place with the note-value captions:
    // no scale printed round them, which would show round the caption
    Mk(Mark::Knob, 368, 91, 35, 36, "Delaytime L", Side::Below, 70, -1),
    Mk(Mark::Knob, 368, 192, 35, 36, "Delaytime R", Side::Below, 70, -1),
    K(649, 91, "Delay Lev L", Side::Below, 60),
    K(649, 192, "Delay Lev R", Side::Below, 60),
    K(738, 141, "Delay Mix", Side::Below, 44),
    K(553, 91, "Delay Hidamp L", Side::Below, 70),
    K(553, 192, "Delay Hidamp R", Side::Below, 70),
    Mk(Mark::Switch, 306, 245, 34, 19, "Effect Bypass", Side::Left, 70),
    Mk(Mark::Switch, 261, 191, 34, 19, "Flanger/Chorus", Side::Below, 70),
    Mk(Mark::Switch, 465, 150, 34, 19, "Delay Cross/Dual", Side::Below, 80),
    Mk(Mark::Switch, 698, 98, 34, 19, "Delay Unit L", Side::Below, 44),
    Mk(Mark::Switch, 698, 198, 34, 19, "Delay Unit R", Side::Below, 44),
    Mk(Mark::Caption, 694, 149, 39, 16, "MIDI CLK BPM", Side::Below, 40),
};

using Monitor = MonitorPanelItems<799, 226, 130, 237, 295, 294, 383, 414>;

// Drawbar tip colours, one for each of the brown, white and grey drawbarKnob strips.
inline constexpr Rgb kBrown{120, 62, 30}, kWhite{236, 232, 220}, kGrey{60, 60, 62};
// Rocker tabs: ivory, the drive tab red.
inline constexpr Rgb kIvory{238, 228, 204}, kTabRed{206, 64, 46};

inline constexpr Bitmap kBitmaps[] = {
    One("panel.png", 799, 414, Style::Backdrop),
    WithItems(One("midiMonBack.png", 240, 414, Style::MonitorPanel), Monitor::items, 799, 0),
    One("header.png", 799, 36, Style::HeaderBar, "HALVORN"),
    WithItems(One("mainpanel.png", 763, 374, Style::Page, "main"), kMainItems, 18, 40),
    WithItems(One("addpanel.png", 763, 374, Style::Page, "add"), kAddItems, 18, 40),
    StripH("topknob.png", 36, 36, 40, Style::Knob, "", {240, 200, 120}),
    StripH("Halvornknob1.png", 35, 36, 41, Style::Knob, "", {230, 230, 230}),
    StripH("oct.png", 33, 15, 3, Style::Selector, "-1|0|+1", {240, 200, 120}),
    StripH("browndrawbarKnob.png", 20, 116, 9, Style::Drawbar, "", kBrown),
    StripH("whitedrawbarKnob.png", 20, 116, 9, Style::Drawbar, "", kWhite),
    StripH("greydrawbarKnob.png", 20, 116, 9, Style::Drawbar, "", kGrey),
    StripV("vibralo.png", 49, 85, 2, Style::Rocker, "VIB|LOWER", kIvory),
    StripV("vibrahi.png", 49, 85, 2, Style::Rocker, "VIB|UPPER", kIvory),
    StripV("rotor.png", 49, 85, 2, Style::Rocker, "ROTOR", kIvory),
    StripV("percussion.png", 49, 85, 2, Style::Rocker, "PERC", kIvory),
    StripV("drive.png", 49, 85, 2, Style::Rocker, "DRIVE", kTabRed),
    StripV("velocity.png", 49, 85, 2, Style::Rocker, "VELO", kIvory),
    StripV("fastslow.png", 113, 70, 2, Style::SpeedSwitch, "SLOW|FAST", {240, 200, 120}),
    StripH("knob2.png", 72, 70, 6, Style::SteppedKnob, "0|1|2|3|4|5", {240, 200, 120}),
    StripV("ticktick3.png", 34, 19, 2, Style::SlideH, "", {200, 200, 205}),
    StripV("ticktickBypass.png", 34, 19, 2, Style::SlideH, "", {240, 90, 60}),
    One("time.png", 30, 14, Style::Legend, "TIME"),
    One("length.png", 41, 14, Style::Legend, "LENGTH"),
};

// Looked up by FindProduct under "halvorn". ownCount comes from std::size, so adding a bitmap to
// kBitmaps needs no change to a count.
inline constexpr Product kProduct{"halvorn", "HALVORN", kAccent, kBitmaps, std::size(kBitmaps)};

}  // namespace fwk::art::halvorn

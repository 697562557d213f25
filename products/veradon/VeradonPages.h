#pragma once
// The controls of Veradon's "main" and "add" pages, in the order the layout
// attaches them. Positions are panel coordinates.
#include "panel/LayoutTable.h"

namespace veradon_pages {

// "main": two-position switches, parameters 41 to 64.
inline constexpr LayoutRow kMainSwitches[] = {
    SwitchRow(41, "tt.png", 2, false, 86, 426),  SwitchRow(42, "tt.png", 2, false, 122, 426),
    SwitchRow(43, "tt.png", 2, false, 196, 426), SwitchRow(44, "tt.png", 2, false, 234, 426),
    SwitchRow(45, "tt.png", 2, false, 271, 426), SwitchRow(46, "tt.png", 2, false, 345, 426),
    SwitchRow(47, "tt.png", 2, false, 382, 426), SwitchRow(48, "tt.png", 2, false, 419, 426),
    SwitchRow(49, "tt.png", 2, false, 456, 426), SwitchRow(50, "tt.png", 2, false, 527, 426),
    SwitchRow(51, "tt.png", 2, false, 564, 426), SwitchRow(52, "tt.png", 2, false, 599, 426),
    SwitchRow(53, "tt.png", 2, false, 638, 426), SwitchRow(54, "tt.png", 2, false, 675, 426),
    SwitchRow(55, "tt.png", 2, false, 711, 426), SwitchRow(56, "tt.png", 2, false, 781, 426),
    SwitchRow(57, "tt.png", 2, false, 819, 426), SwitchRow(58, "tt.png", 2, false, 854, 426),
    SwitchRow(59, "tt.png", 2, false, 931, 426), SwitchRow(60, "tt.png", 2, false, 41, 88),
    SwitchRow(61, "tt.png", 2, false, 163, 88),  SwitchRow(62, "tt.png", 2, false, 309, 88),
    SwitchRow(63, "tt.png", 2, false, 398, 54),  SwitchRow(64, "tt.png", 2, false, 637, 84),
};

// "main": faders, parameters 65 to 100; the handle's colour marks the section.
inline constexpr LayoutRow kMainFaders[] = {
    FaderRow(65, "FaderBlack.png", 39, 288),   FaderRow(66, "FaderBlack.png", 523, 288),
    FaderRow(67, "FaderBlack.png", 523, 83),   FaderRow(68, "FaderBlack.png", 560, 83),
    FaderRow(69, "FaderBlack.png", 709, 83),   FaderRow(70, "FaderBlack.png", 778, 83),
    FaderRow(71, "FaderRed.png", 635, 288),    FaderRow(72, "FaderRed.png", 709, 288),
    FaderRow(73, "FaderRed.png", 779, 288),    FaderRow(74, "FaderRed.png", 815, 83),
    FaderRow(75, "FaderRed.png", 853, 83),     FaderRow(76, "FaderRed.png", 818, 288),
    FaderRow(77, "FaderRed.png", 853, 288),    FaderRow(78, "FaderYellow.png", 121, 288),
    FaderRow(79, "FaderYellow.png", 269, 288), FaderRow(80, "FaderYellow.png", 486, 288),
    FaderRow(81, "FaderYellow.png", 671, 288), FaderRow(82, "FaderYellow.png", 890, 288),
    FaderRow(83, "FaderYellow.png", 926, 288), FaderRow(84, "FaderPink.png", 83, 288),
    FaderRow(85, "FaderPink.png", 195, 288),   FaderRow(86, "FaderPink.png", 231, 288),
    FaderRow(87, "FaderPink.png", 343, 288),   FaderRow(88, "FaderPink.png", 486, 83),
    FaderRow(89, "FaderPink.png", 889, 83),    FaderRow(90, "FaderPink.png", 926, 83),
    FaderRow(91, "FaderCyan.png", 83, 83),     FaderRow(92, "FaderCyan.png", 119, 83),
    FaderRow(93, "FaderCyan.png", 158, 288),   FaderRow(94, "FaderCyan.png", 379, 288),
    FaderRow(95, "FaderCyan.png", 417, 288),   FaderRow(96, "FaderCyan.png", 561, 288),
    FaderRow(97, "FaderGreen.png", 230, 83),   FaderRow(98, "FaderGreen.png", 267, 83),
    FaderRow(99, "FaderGreen.png", 306, 288),  FaderRow(100, "FaderGreen.png", 597, 288),
};

// "add": everything but its last row, which goes on after the MIDI-active indicator.
inline constexpr LayoutRow kAddPage[] = {
    FaderRow(101, "FaderBlack.png", 22, 84, -1, BendRangeMidiMap),
    CaptionRow(101, 22, 185, 47, 205),
    FaderRow(102, "FaderBlack.png", 22, 303),
    FaderRow(1, "FaderBlack.png", 123, 303),
    CaptionRow(1, 121, 273, 153, 288),
    FaderRow(0, "FaderCyan.png", 81, 303),
    CaptionRow(0, 78, 273, 110, 288),
    FaderRow(2, "FaderRed.png", 168, 303),
    FaderRow(3, "FaderYellow.png", 211, 303),
    FaderRow(9, "FaderYellow.png", 507, 303),
    FaderRow(9, "FaderYellow.png", 655, 303),
    FaderRow(4, "FaderGreen.png", 282, 303),
    BitmapRow("faderbg.png", 365, 304, 31),
    BitmapRow("faderbg.png", 437, 304, 32),
    FaderRow(5, "FaderGreen.png", 367, 303, 6),
    FaderRow(6, "FaderGreen.png", 439, 303, 7),
    CaptionMidiRow(7, 351, 322, 397, 342, 8),
    CaptionMidiRow(8, 426, 322, 472, 342, 9),
    CaptionMidiRow(113, 708, 93, 758, 113, -1, NoteValueMidiMap),
    FaderRow(11, "FaderGreen.png", 594, 303),
    FaderRow(14, "FaderGreen.png", 737, 303),
    FaderRow(15, "FaderGreen.png", 836, 303),
    FaderRow(10, "FaderPink.png", 550, 303),
    FaderRow(13, "FaderPink.png", 696, 303),
    FaderRow(103, "FaderPink.png", 506, 60),
    FaderRow(104, "FaderPink.png", 612, 60),
    SwitchRow(16, "tt.png", 2, false, 162, 422),
    SwitchRow(17, "ttBypass.png", 2, false, 328, 422),
    SwitchRow(18, "tt.png", 2, false, 371, 422),
    SwitchRow(19, "tt.png", 2, false, 442, 422),
    SwitchRow(20, "tt.png", 2, false, 483, 422),
    SwitchRow(105, "tt.png", 2, false, 306, 83),
    SwitchRow(106, "tt.png", 2, false, 366, 83),
    SwitchRow(107, "tt.png", 2, false, 423, 83),
    SwitchRow(108, "switch5.png", 3, true, 557, 87),
};

// "add": its last row, attached after the MIDI-active indicator.
inline constexpr LayoutRow kAddPageLate[] = {
    CaptionMidiRow(21, 141, 97, 188, 114),
};

// "main": the pitch wheel and the three octave selectors, knobs over strips.
inline constexpr LayoutRow kMainKnobs[] = {
    KnobRow(109, "pitchwheel.png", 18, true, 40, 395),
    KnobRow(110, "switch4.png", 3, true, 41, 177),
    KnobRow(111, "switch4.png", 3, true, 196, 87),
    KnobRow(112, "switch4.png", 3, true, 343, 87),
};

}  // namespace veradon_pages

#pragma once
// Bitmaps that look the same in every product: header buttons and the
// indicator, the mixer strip, the right-hand panel's buttons and the logo.
#include "ArtTypes.h"

namespace fwk::art {

// Mixer strip, in the strip's own coordinates (every product places the
// strip's top-left corner at its own (x0, s); the offsets are common).
inline constexpr Item kMixerItems[] = {
    Section(10, 4, 166, 127, "MASTER"),
    Section(240, 4, 164, 127, "INPUT L"),
    Section(466, 4, 164, 127, "INPUT R"),
    // the link switch sits in a notch of the right input's frame; it carries
    // its own words
    Notch(404, 0, 80, 28),
    Mk(Mark::Knob, 24, 38, 22, 22, "Mixer Saturation", Side::Below, 66),
    Mk(Mark::Knob, 24, 93, 22, 22, "Mixer Bass", Side::Below, 66),
    Mk(Mark::Knob, 94, 93, 22, 22, "Mixer Treble", Side::Below, 66),
    Mk(Mark::Knob, 94, 38, 22, 22, "Mixer Balance", Side::Below, 66),
    Mk(Mark::Button, 147, 24, 15, 102, "Mixer Level", Side::Above, 56),
    Mk(Mark::Knob, 252, 38, 22, 22, "Gain In L", Side::Below, 66),
    Mk(Mark::Knob, 252, 93, 22, 22, "Bass In L", Side::Below, 66),
    Mk(Mark::Knob, 322, 93, 22, 22, "Treble In L", Side::Below, 66),
    Mk(Mark::Knob, 322, 38, 22, 22, "Pan In L", Side::Below, 66),
    Mk(Mark::Button, 374, 24, 15, 102, "Level In L", Side::Above, 56),
    Mk(Mark::Knob, 477, 38, 22, 22, "Gain In R", Side::Below, 66),
    Mk(Mark::Knob, 478, 93, 22, 22, "Bass In R", Side::Below, 66),
    Mk(Mark::Knob, 548, 93, 22, 22, "Treble In R", Side::Below, 66),
    Mk(Mark::Knob, 547, 38, 22, 22, "Pan In R", Side::Below, 66),
    Mk(Mark::Button, 600, 24, 15, 102, "Level In R", Side::Above, 56),
    Mk(Mark::Button, 413, 5, 65, 17, ""),
};

inline constexpr Rgb kLampGreen{90, 230, 110};
inline constexpr Rgb kButtonAmber{255, 176, 64};

inline constexpr Bitmap kSharedBitmaps[] = {
    One("fwk.png", 160, 75, Style::Logo, "Fennelwick"),
    StripV("midiactive.png", 66, 22, 2, Style::Lamp, "MIDI", kLampGreen),
    StripV("main.png", 66, 22, 2, Style::TabButton, "MAIN", kButtonAmber),
    StripV("add.png", 66, 22, 2, Style::TabButton, "ADD", kButtonAmber),
    StripV("keyb.png", 66, 22, 2, Style::TabButton, "KEYB", kButtonAmber),
    StripV("mixer.png", 66, 22, 2, Style::TabButton, "MIXER", kButtonAmber),
    StripV("midiMonitor.png", 66, 22, 2, Style::TabButton, "MONITOR", kButtonAmber),
    WithItems(One("mixerback.png", 664, 134, Style::MixerStrip, "MIXER"), kMixerItems),
    StripH("knobmixer.png", 22, 22, 91, Style::Knob, "", {220, 220, 220}),
    StripV("link.png", 65, 17, 2, Style::TabButton, "MIXER LINK", kLampGreen),
    One("allnotesoff.png", 74, 24, Style::PushButton, "All Notes Off"),
    One("clear.png", 110, 24, Style::PushButton, "Clear"),
    One("save.png", 110, 24, Style::PushButton, "Save"),
    One("load.png", 110, 24, Style::PushButton, "Load"),
    One("recall.png", 70, 24, Style::PushButton, "Recall"),
    One("overwrite.png", 70, 24, Style::PushButton, "Overwrite"),
    One("reset.png", 70, 24, Style::PushButton, "Reset"),
    One("plus.png", 24, 24, Style::Plus),
    One("minus.png", 24, 24, Style::Minus),
    One("slider.png", 10, 10, Style::ScrollHandle),
};

// Right-hand panel marks, in window coordinates; Origin is the panel's left
// edge (the product's editor width).
template <int X0, int ListBottom, int ListScrollTrack, int RecallY, int MonTop, int MonScrollY, int ClearY, int Height>
struct MonitorPanelItems {
  static constexpr Item items[] = {
      Mk(Mark::Caption, X0 + 10, 39, 105, 19, ""),
      Mk(Mark::Caption, X0 + 149, 37, 62, 22, ""),
      Section(X0 + 6, 66, 228, RecallY + 30 - 66, "PRESETS"),
      Mk(Mark::Well, X0 + 14, 97, 184, ListBottom - 97, ""),
      Mk(Mark::Track, X0 + 210, 95, 10, ListScrollTrack, ""),
      Section(X0 + 6, RecallY + 34, 228, Height - 2 - (RecallY + 34), "MIDI MONITOR"),
      Mk(Mark::Well, X0 + 14, MonTop, 184, 75, ""),
      Mk(Mark::Track, X0 + 210, MonScrollY, 10, 75, ""),
  };
};

}  // namespace fwk::art

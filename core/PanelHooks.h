#pragma once
// What the protocol asks of an open panel. Core decides when something
// happens (the link signal, program and bank feedback, a delay-unit or
// keyboard-octave change, the editor opening and closing); the panel layer
// (panel/ProductPanel) decides what it looks like. Core never sees a control.
//
// Every call runs on the user-interface thread ([ui]); effects decided on
// other threads reach it through core's PanelEffectQueue, drained at the
// start of each timer tick.
#include "core/PanelEffects.h"

class IPanelHooks {
 public:
  virtual ~IPanelHooks() = default;
  // [ui] The editor's controls exist; the host's values have reached them.
  virtual void OnEditorOpen() = 0;
  // [ui] The editor's controls are about to be destroyed.
  virtual void OnEditorClose() = 0;
  // [ui] Whether an editor is open that shows the MIDI-active indicator
  // (true from the layout on, before OnEditorOpen).
  virtual bool ShowsMidiActive() const = 0;
  // [ui] One effect, applied to the open editor (nothing when none is open).
  virtual void Apply(const PanelEffect& effect) = 0;
};

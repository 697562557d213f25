#pragma once
// Halvorn's own control tags, beside the shared ones of ProductDefinition.h.

namespace halvorn {

enum EHalvornCtrlTags {
  // The octave knobs; nothing looks them up.
  kCtrlTagOct1 = 31,
  kCtrlTagOct2 = 32,
  kCtrlTagOct3 = 33,
  kCtrlTagPageMain = 37,
  kCtrlTagPageAdd = 38,
  // "time.png" legends shown with the millisecond knobs, "length.png"
  // legends with the note-value captions.
  kCtrlTagDelayTimeLegendL = 39,
  kCtrlTagDelayTimeLegendR = 40,
  kCtrlTagDelayLengthLegendL = 41,
  kCtrlTagDelayLengthLegendR = 42,
};

}  // namespace halvorn

#pragma once
// Halvorn's own control tags, beside the shared ones of ProductDefinition.h.

namespace halvorn {

enum EHalvornCtrlTags {
  kCtrlTagPageMain = 37,
  kCtrlTagPageAdd = 38,
  kCtrlTagDelayTimeLegendL = 39,
  kCtrlTagDelayTimeLegendR = 40,
  kCtrlTagDelayLengthLegendL = 41,
  kCtrlTagDelayLengthLegendR = 42,
};

}  // namespace halvorn

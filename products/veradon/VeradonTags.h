#pragma once
// Veradon's own control tags, beside the shared ones of ProductDefinition.h.

namespace veradon {

enum EVeradonCtrlTags {
  // Backgrounds of the delay-time faders, shown and hidden with them.
  kCtrlTagDelayBackL = 31,
  kCtrlTagDelayBackR = 32,
  kCtrlTagPageMain = 34,
  kCtrlTagPageAdd = 35,
};

}  // namespace veradon

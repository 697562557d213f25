// Builds that have no editor backend yet: editors run windowless and draw nothing.
#include "framework/platform/IPlatformView.h"

namespace fwk {

std::unique_ptr<IPlatformView> CreatePlatformView() { return nullptr; }

}  // namespace fwk

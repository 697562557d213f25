// Builds that have no editor backend yet: the editor cannot open, and says so.
#include "IPlatformView.h"

namespace fwk {

std::unique_ptr<IPlatformView> CreatePlatformView() { return nullptr; }

}  // namespace fwk

// Halvorn's look.
#include "PainterKit.h"

namespace artgen {

Palette HalvornPalette(const fwk::art::Product& p) { return MakerPalette(p); }

bool PaintHalvornFrame(Canvas&, const fwk::art::Bitmap&, const fwk::art::Product&, const Fonts&, int) { return false; }

}  // namespace artgen

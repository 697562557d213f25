// Quobric's look.
#include "PainterKit.h"

namespace artgen {

Palette QuobricPalette(const fwk::art::Product& p) { return MakerPalette(p); }

bool PaintQuobricFrame(Canvas&, const fwk::art::Bitmap&, const fwk::art::Product&, const Fonts&, int) { return false; }

}  // namespace artgen

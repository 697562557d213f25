#pragma once
// Halvorn's panel: where its shared pieces go, and the layout that builds it.
#include "panel/PanelValues.h"

namespace halvorn {

extern const PanelValues kHalvornPanel;

// [ui] Builds the whole panel on a new graphics context, in drawing order.
void LayoutUI(ProductPanel& panel, IGraphics& g);

}  // namespace halvorn

#pragma once
// Quobric's panel: where its shared pieces go, and the layout that builds it.
#include "panel/PanelValues.h"

namespace quobric {

extern const PanelValues kQuobricPanel;

// [ui] Builds the whole panel on a new graphics context, in drawing order.
void LayoutUI(ProductPanel& panel, IGraphics& g);

}  // namespace quobric

#pragma once
// Veradon's panel: where its shared pieces go, and the layout that builds it.
#include "core/ProductCore.h"
#include "panel/PanelValues.h"

class IGraphics;

extern const PanelValues kVeradonPanel;

// [ui] Builds the whole panel on a new graphics context, in drawing order.
void LayoutUI(ProductCore& core, IGraphics& g);

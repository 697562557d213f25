/*
 * Constructs the Veradon plug-in from its kVeradon definition, then installs its editor with
 * Veradon's embedded resources and LayoutUI.
 */
#include "products/veradon/Veradon.h"

#include "panel/PanelLayout.h"
#include "products/veradon/VeradonDefinition.h"
#include "products/veradon/VeradonLayout.h"
#include "resources/ProductResources.h"

Veradon::Veradon(const InstanceInfo& info) : IPlugVST2(info, MakeConfig(kVeradon)), mCore(*this, kVeradon) {
  InstallEditor(mCore, VeradonResources(), LayoutUI);
}

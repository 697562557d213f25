#include "Veradon.h"

#include "PanelLayout.h"
#include "ProductResources.h"
#include "VeradonDefinition.h"
#include "VeradonLayout.h"

Veradon::Veradon(const InstanceInfo& info) : IPlugVST2(info, MakeConfig(kVeradon)), mCore(*this, kVeradon) {
  InstallEditor(mCore, VeradonResources(), LayoutUI);
}

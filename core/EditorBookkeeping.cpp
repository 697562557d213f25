// What the plug-in object does when its editor opens and closes.
#include "ProductCore.h"

void ProductCore::OnUIOpen() {
  mPlug.SendCurrentParamValuesFromDelegate();
  mEditorOpen.store(true, std::memory_order_release);
}

void ProductCore::OnUIClose() { mEditorOpen.store(false, std::memory_order_release); }

void ProductCore::OnProgramFeedback(int /*row*/) {}

void ProductCore::OnKeyboardOctave(int /*k*/) {}

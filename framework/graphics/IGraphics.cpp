#include "IGraphics.h"

#include <cstring>

#include "IGEditorDelegate.h"

IGraphics::IGraphics(IGEditorDelegate& dlg, int w, int h, int fps, float scale)
    : mDelegate(dlg), mWidth(w), mHeight(h), mFPS(fps), mScale(scale) {}

IGraphics::~IGraphics() = default;

IControl* IGraphics::AttachControl(IControl* control, int ctrlTag, const char* group) {
  if (!control) return nullptr;
  control->SetTag(ctrlTag);
  control->SetGroup(group);
  control->SetGraphics(this);
  mControls.emplace_back(control);
  control->OnInit();
  control->OnAttached();
  return control;
}

IControl* IGraphics::GetControlWithTag(int ctrlTag) const {
  if (ctrlTag == kNoTag) return nullptr;
  for (const auto& c : mControls)
    if (c->GetTag() == ctrlTag) return c.get();
  return nullptr;
}

IControl* IGraphics::GetControl(int idx) const {
  return (idx >= 0 && idx < NControls()) ? mControls[static_cast<std::size_t>(idx)].get() : nullptr;
}

void IGraphics::ForAllControls(const std::function<void(IControl&)>& func) {
  for (auto& c : mControls) func(*c);
}

void IGraphics::ForControlInGroup(const char* group, const std::function<void(IControl&)>& func) {
  if (!group) return;
  for (auto& c : mControls)
    if (c->GetGroup() == group) func(*c);
}

void IGraphics::ForControlWithParam(int paramIdx, const std::function<void(IControl&)>& func) {
  if (paramIdx == kNoParameter) return;
  for (auto& c : mControls)
    if (c->GetParamIdx() == paramIdx) func(*c);
}

void IGraphics::SetControlValueFromDelegate(int paramIdx, double normalized) {
  ForControlWithParam(paramIdx, [normalized](IControl& c) { c.SetValueFromDelegate(normalized); });
}

void IGraphics::DeliverMidi(const IMidiMsg& msg) {
  // Hidden controls take MIDI too: a page that is not shown still follows the instrument.
  for (std::size_t i = 0; i < mControls.size(); ++i)
    if (mControls[i]->mWantsMidi) mControls[i]->OnMidi(msg);
}

void IGraphics::DeliverControlMsg(int ctrlTag, int msgTag, int dataSize, const void* pData) {
  for (auto& c : mControls)
    if (c->GetTag() == ctrlTag) c->OnMsgFromDelegate(msgTag, dataSize, pData);
}

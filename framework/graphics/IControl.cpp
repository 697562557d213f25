#include "IControl.h"

#include <algorithm>

#include "IGEditorDelegate.h"
#include "IGraphics.h"

IControl::IControl(const IRECT& bounds, int paramIdx, IActionFunction action)
    : mRECT(bounds), mParamIdx(paramIdx), mActionFunc(std::move(action)) {}

void IControl::SetValue(double value, int /*valIdx*/) { mValue = std::clamp(value, 0.0, 1.0); }

double IControl::GetValue(int /*valIdx*/) const { return mValue; }

void IControl::SetValueFromDelegate(double value, int valIdx) {
  if (GetValue(valIdx) != std::clamp(value, 0.0, 1.0)) {
    SetValue(value, valIdx);
    SetDirty(false);
  }
}

void IControl::SetValueFromUserInput(double value, int valIdx) {
  if (GetValue(valIdx) == std::clamp(value, 0.0, 1.0)) return;
  SetValue(value, valIdx);
  SetDirty(true, valIdx);
}

void IControl::SetDirty(bool triggerAction, int /*valIdx*/) {
  mDirty = true;
  if (!triggerAction) return;
  if (mParamIdx != kNoParameter) {
    if (IGEditorDelegate* dlg = GetDelegate()) {
      dlg->SendParameterValueFromUI(mParamIdx, mValue);
      // Other controls of the same parameter follow.
      if (mGraphics)
        mGraphics->ForControlWithParam(mParamIdx, [this](IControl& c) {
          if (&c != this) c.SetValueFromDelegate(mValue);
        });
    }
  }
  if (mActionFunc) mActionFunc(this);
}

void IControl::Hide(bool hide) {
  if (mHide != hide) mDirty = true;
  mHide = hide;
}

void IControl::SetDisabled(bool disable) {
  if (mDisabled != disable) mDirty = true;
  mDisabled = disable;
}

const IParam* IControl::GetParam() const {
  IGEditorDelegate* dlg = GetDelegate();
  return dlg ? dlg->GetParam(mParamIdx) : nullptr;
}

IGEditorDelegate* IControl::GetDelegate() const { return mGraphics ? mGraphics->GetDelegate() : nullptr; }

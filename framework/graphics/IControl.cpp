/*
 * Implements the base control's value handling, state flags and default editing of its bound
 * parameter. A value enters through SetValue and then SetDirty, which clamps it to 0..1, marks a
 * redraw and, when asked, passes it on to the delegate, the peer controls and the action.
 * PromptUserInput opens a menu or text entry, and the answer comes back through
 * OnPopupMenuSelection or OnTextEntryCompletion. These turn the plain value back into a normalised
 * one and go through SetValueFromUserInput. The parameter is reached through the graphics
 * context's delegate, so before SetGraphics GetParam yields null and the parameter-based methods
 * do nothing.
 */
#include "framework/graphics/IControl.h"

#include <algorithm>
#include <vector>

#include "framework/graphics/IGraphics.h"
#include "framework/plugin/IEditorDelegate.h"
#include "framework/plugin/IParam.h"

IControl::IControl(const IRECT& bounds, int paramIdx, IActionFunction action)
    : mRECT(bounds), mTargetRECT(bounds), mParamIdx(paramIdx), mActionFunc(std::move(action)) {}

void IControl::SetValue(double value) { mValue = value; }

double IControl::GetValue() const { return mValue; }

void IControl::SetValueFromDelegate(double value) {
  // Exact comparison against the stored value; an equal value causes no redraw.
  if (GetValue() == value) return;
  SetValue(value);
  SetDirty(false);
}

void IControl::SetValueFromUserInput(double value) {
  if (GetValue() == value) return;
  SetValue(value);
  SetDirty(true);
}

void IControl::SetValueToDefault() {
  const IParam* p = GetParam();
  if (!p) return;
  SetValue(p->GetDefault(true));
  SetDirty(true);
}

void IControl::SetDirty(bool triggerAction) {
  // The clamp happens here rather than in SetValue, so a value stored by SetValue alone may sit
  // outside 0..1 until this runs.
  mValue = std::clamp(mValue, 0.0, 1.0);
  mDirty = true;
  if (!triggerAction) return;
  // An unbound control skips the delegate and the peers, but its action below still runs.
  if (mParamIdx != kNoParameter) {
    if (IEditorDelegate* dlg = GetDelegate()) dlg->SendParameterValueFromUI(mParamIdx, mValue);
    if (mGraphics) mGraphics->UpdatePeers(this);
  }
  if (mActionFunc) mActionFunc(this);
}

// Only this default sets the flag that GetMidiUnused reports; an override that never calls it
// leaves it false.
void IControl::OnMidi(const IMidiMsg& /*msg*/) { mMidiUnused = true; }

void IControl::SetTag(int tag) {
  mTag = tag;
  if (mGraphics) mGraphics->ControlsChanged();
}

void IControl::SetParamIdx(int paramIdx) {
  mParamIdx = paramIdx;
  if (mGraphics) mGraphics->ControlsChanged();
}

void IControl::OnMouseDblClick(float /*x*/, float /*y*/, const IMouseMod& /*mod*/) { SetValueToDefault(); }

void IControl::OnMouseOver(float /*x*/, float /*y*/, const IMouseMod& /*mod*/) {
  // Redraws only on the transition into hover, not on every move.
  if (!mMouseIsOver) SetDirty(false);
  mMouseIsOver = true;
}

void IControl::OnMouseOut() {
  if (mMouseIsOver) SetDirty(false);
  mMouseIsOver = false;
}

void IControl::PromptUserInput() {
  const IParam* p = GetParam();
  if (!p || !mGraphics) return;
  if (p->NDisplayTexts() > 0) {
    std::vector<std::string> items;
    for (int i = 0; i < p->NDisplayTexts(); ++i) items.emplace_back(p->GetDisplayText(i));
    // Rounds the plain offset from the minimum to an item index; with min 1 and a plain value of
    // 3.0 it gives (3 - 1 + 0.5) truncated to 2.
    const int checked = static_cast<int>(p->FromNormalized(GetValue()) - p->GetMin() + 0.5);
    mGraphics->CreatePopupMenu(*this, items, checked, mRECT);
  } else {
    WDL_String text;
    p->GetDisplay(p->FromNormalized(GetValue()), text);
    mGraphics->CreateTextEntry(*this, DEFAULT_TEXT, mRECT, text.Get());
  }
}

void IControl::OnPopupMenuSelection(int itemIdx) {
  const IParam* p = GetParam();
  if (!p || itemIdx < 0) return;
  // Item i stands for the plain value min + i, the inverse of the index computed in
  // PromptUserInput.
  SetValueFromUserInput(p->ToNormalized(p->GetMin() + itemIdx));
}

void IControl::OnTextEntryCompletion(const char* str) {
  const IParam* p = GetParam();
  double plain = 0.0;
  // Text that does not parse leaves the value and the parameter untouched.
  if (!p || !p->StringToValue(str, plain)) return;
  SetValueFromUserInput(p->ToNormalized(plain));
}

void IControl::Hide(bool hide) {
  // Only a real change marks a redraw; no action or parameter update follows.
  if (mHide != hide) mDirty = true;
  mHide = hide;
}

void IControl::SetDisabled(bool disable) {
  if (mDisabled != disable) mDirty = true;
  mDisabled = disable;
  // Greying is done through the blend weight that every Draw passes on.
  mBlend.mWeight = disable ? kGrayedAlpha : 1.f;
}

void IControl::SetRECT(const IRECT& r) {
  if (r == mRECT) return;
  mRECT = r;
  mDirty = true;
}

const IParam* IControl::GetParam() const {
  IEditorDelegate* dlg = GetDelegate();
  return dlg ? dlg->GetParam(mParamIdx) : nullptr;
}

IEditorDelegate* IControl::GetDelegate() const { return mGraphics ? mGraphics->GetDelegate() : nullptr; }

#pragma once
#include <string>

#include "IGraphicsStructs.h"
#include "IMidiMsg.h"
#include "IPlugConstants.h"

class IGraphics;
class IGEditorDelegate;
class IParam;

// Base of every control on a panel. A control may be bound to one parameter;
// its value is that parameter's normalised value.
class IControl {
 public:
  explicit IControl(const IRECT& bounds, int paramIdx = kNoParameter, IActionFunction action = nullptr);
  IControl(const IRECT& bounds, IActionFunction action) : IControl(bounds, kNoParameter, std::move(action)) {}
  virtual ~IControl() = default;
  IControl(const IControl&) = delete;
  IControl& operator=(const IControl&) = delete;

  // [ui] Drawing; the default draws nothing.
  virtual void Draw(IGraphics& /*g*/) {}
  // [ui] An incoming MIDI message, delivered while mWantsMidi is set.
  virtual void OnMidi(const IMidiMsg& /*msg*/) {}
  // [ui] A message from the plug-in addressed to this control's tag.
  virtual void OnMsgFromDelegate(int /*msgTag*/, int /*dataSize*/, const void* /*pData*/) {}
  // [ui] Called once when attached.
  virtual void OnInit() {}
  virtual void OnAttached() {}

  // [ui] Stores a normalised value held in 0..1.
  virtual void SetValue(double value, int valIdx = 0);
  double GetValue(int valIdx = 0) const;
  // [ui] Set from the plug-in: stores the value and redraws, no action.
  virtual void SetValueFromDelegate(double value, int valIdx = 0);
  // [ui] Set by the user: does nothing when the value is already there.
  virtual void SetValueFromUserInput(double value, int valIdx = 0);
  // [ui] false: redraw only. true: also set the parameter (host told,
  // OnParamChange run) and run the action.
  virtual void SetDirty(bool triggerAction = true, int valIdx = kNoValIdx);
  bool IsDirty() const { return mDirty; }
  void ClearDirty() { mDirty = false; }

  void Hide(bool hide);
  bool IsHidden() const { return mHide; }
  void SetDisabled(bool disable);
  bool IsDisabled() const { return mDisabled; }

  int GetTag() const { return mTag; }
  void SetTag(int tag) { mTag = tag; }
  const std::string& GetGroup() const { return mGroup; }
  void SetGroup(const char* group) { mGroup = group ? group : ""; }
  int GetParamIdx() const { return mParamIdx; }
  void SetParamIdx(int paramIdx) { mParamIdx = paramIdx; }
  const IParam* GetParam() const;

  const IRECT& GetRECT() const { return mRECT; }
  void SetRECT(const IRECT& r) { mRECT = r; }
  void SetActionFunction(IActionFunction action) { mActionFunc = std::move(action); }
  const IActionFunction& GetActionFunction() const { return mActionFunc; }

  void SetGraphics(IGraphics* g) { mGraphics = g; }
  IGraphics* GetUI() const { return mGraphics; }
  IGEditorDelegate* GetDelegate() const;

  // Whether this control takes incoming MIDI (OnMidi).
  bool mWantsMidi = false;

 protected:
  IRECT mRECT;
  int mTag = kNoTag;
  std::string mGroup;
  int mParamIdx = kNoParameter;
  double mValue = 0.0;
  bool mHide = false;
  bool mDisabled = false;
  bool mDirty = true;
  IActionFunction mActionFunc;
  IGraphics* mGraphics = nullptr;
};

#pragma once
#include <string>

#include "framework/graphics/IGraphicsStructs.h"
#include "framework/plugin/IMidiMsg.h"
#include "framework/plugin/IPlugConstants.h"

class IGraphics;
class IEditorDelegate;
class IParam;

// Base of every control on a panel. A control may be bound to one parameter;
// its value is that parameter's normalised value. Every operation runs on the
// user-interface thread.
//
// Value and redraw: SetValue stores a value as given; SetDirty(false) holds it
// in 0..1 and marks the control for redrawing; SetDirty(true) does the same,
// then sets the bound parameter (host informed, OnParamChange run), gives the
// value to the other controls of that parameter and runs the action.
class IControl {
 public:
  explicit IControl(const IRECT& bounds, int paramIdx = kNoParameter, IActionFunction action = nullptr);
  IControl(const IRECT& bounds, IActionFunction action) : IControl(bounds, kNoParameter, std::move(action)) {}
  virtual ~IControl() = default;
  IControl(const IControl&) = delete;
  IControl& operator=(const IControl&) = delete;

  // --- Drawing ---------------------------------------------------------------
  // Draws the control inside its bounds; the default draws nothing.
  virtual void Draw(IGraphics& /*g*/) {}
  // The rectangle (panel coordinates) that Draw fills with opaque pixels,
  // whatever lies below, if there is one: the frame then leaves out what lies
  // under it there. The default has none. A subclass that draws differently
  // from its base must answer for its own drawing.
  virtual bool GetOpaqueBounds(IRECT& /*bounds*/) const { return false; }

  // --- Mouse and keys (panel coordinates) ---------------------------------------
  virtual void OnMouseDown(float /*x*/, float /*y*/, const IMouseMod& /*mod*/) {}
  virtual void OnMouseUp(float /*x*/, float /*y*/, const IMouseMod& /*mod*/) {}
  // dX, dY: movement since the previous mouse event.
  virtual void OnMouseDrag(float /*x*/, float /*y*/, float /*dX*/, float /*dY*/, const IMouseMod& /*mod*/) {}
  // Default: the bound parameter goes back to its default value.
  virtual void OnMouseDblClick(float x, float y, const IMouseMod& mod);
  // d: whole notches, positive away from the user.
  virtual void OnMouseWheel(float /*x*/, float /*y*/, const IMouseMod& /*mod*/, float /*d*/) {}
  // The pointer moves over the control with no button held.
  virtual void OnMouseOver(float x, float y, const IMouseMod& mod);
  // The pointer left the control (or the window) with no button held.
  virtual void OnMouseOut();
  // True when the key was handled.
  virtual bool OnKeyDown(float /*x*/, float /*y*/, const IKeyPress& /*key*/) { return false; }
  virtual bool OnKeyUp(float /*x*/, float /*y*/, const IKeyPress& /*key*/) { return false; }
  // Whether a point hits the control; by default its target area.
  virtual bool IsHit(float x, float y) const { return mTargetRECT.Contains(x, y); }

  // --- Menus and text entry opened by the control ---------------------------------
  // The item chosen in a menu opened with IGraphics::CreatePopupMenu, or -1.
  // Default: the bound parameter takes the chosen display text's value.
  virtual void OnPopupMenuSelection(int itemIdx);
  // The text committed in an entry opened with IGraphics::CreateTextEntry.
  // Default: the bound parameter takes the value the text names.
  virtual void OnTextEntryCompletion(const char* str);
  // Opens the bound parameter's editor: a menu of its display texts, or a
  // text entry where it has none.
  virtual void PromptUserInput();

  // --- Messages from the plug-in -------------------------------------------------
  // An incoming MIDI message, delivered on each timer tick while mWantsMidi is
  // set: every message, or only those GetMidiInterest names. This default
  // does nothing, and a control that reaches it is not offered MIDI again.
  virtual void OnMidi(const IMidiMsg& msg);
  // What OnMidi needs, so that the graphics context can index the controls by
  // what they follow instead of offering every message to every control.
  enum class EMidiInterest {
    kAll,            // every message (the default)
    kNone,           // nothing
    kControlChange,  // control changes of controller `number`, any channel
    kNrpn,           // NRPNs of parameter `number`, any channel (see kFollowedNrpnStatus)
  };
  // Evaluated when the control is attached and when its parameter changes.
  // The stock controls that do nothing with MIDI answer kNone; a subclass of
  // one that overrides OnMidi must say what it takes.
  virtual EMidiInterest GetMidiInterest(int& number) const {
    number = -1;
    return EMidiInterest::kAll;
  }
  // Whether OnMidi turned out to be the default that does nothing.
  bool GetMidiUnused() const { return mMidiUnused; }
  // A message from the plug-in addressed to this control's tag.
  virtual void OnMsgFromDelegate(int /*msgTag*/, int /*dataSize*/, const void* /*pData*/) {}

  // --- Life cycle ---------------------------------------------------------------
  // Called once when attached, with the graphics context set.
  virtual void OnInit() {}
  virtual void OnAttached() {}
  // After the window was resized (bounds stay in panel coordinates).
  virtual void OnResize() {}

  // --- Value -------------------------------------------------------------------
  // Stores a value as given; SetDirty holds it in 0..1.
  virtual void SetValue(double value);
  double GetValue() const;
  // Set from the plug-in: stores the value and redraws, no action.
  virtual void SetValueFromDelegate(double value);
  // Set by the user: does nothing when the value is already there, otherwise
  // stores it and runs SetDirty(true).
  virtual void SetValueFromUserInput(double value);
  // The bound parameter's default, as a user edit.
  virtual void SetValueToDefault();
  // false: redraw only. true: also set the parameter (host told, OnParamChange
  // run), update the parameter's other controls and run the action.
  virtual void SetDirty(bool triggerAction = true);
  bool IsDirty() const { return mDirty; }
  void ClearDirty() { mDirty = false; }

  // --- State -------------------------------------------------------------------
  // A hidden control is neither drawn nor hit, but still takes MIDI and messages.
  void Hide(bool hide);
  bool IsHidden() const { return mHide; }
  // A disabled control is drawn greyed and takes no mouse input.
  virtual void SetDisabled(bool disable);
  bool IsDisabled() const { return mDisabled; }
  void SetWantsMidi(bool wants) { mWantsMidi = wants; }
  bool GetWantsMidi() const { return mWantsMidi; }
  void SetIgnoreMouse(bool ignore) { mIgnoreMouse = ignore; }
  bool GetIgnoreMouse() const { return mIgnoreMouse; }
  void SetMouseDblAsSingleClick(bool single) { mDblAsSingleClick = single; }
  bool GetMouseDblAsSingleClick() const { return mDblAsSingleClick; }
  bool GetMouseIsOver() const { return mMouseIsOver; }

  int GetTag() const { return mTag; }
  void SetTag(int tag);
  const std::string& GetGroup() const { return mGroup; }
  void SetGroup(const char* group) { mGroup = group ? group : ""; }
  int GetParamIdx() const { return mParamIdx; }
  void SetParamIdx(int paramIdx);
  // The bound parameter, or null.
  const IParam* GetParam() const;

  const IRECT& GetRECT() const { return mRECT; }
  // Moves the control; its old and new areas are redrawn.
  void SetRECT(const IRECT& r);
  const IRECT& GetTargetRECT() const { return mTargetRECT; }
  void SetTargetRECT(const IRECT& r) { mTargetRECT = r; }
  void SetTargetAndDrawRECTs(const IRECT& r) {
    SetRECT(r);
    mTargetRECT = r;
  }
  void SetActionFunction(IActionFunction action) { mActionFunc = std::move(action); }
  const IActionFunction& GetActionFunction() const { return mActionFunc; }
  const IBlend& GetBlend() const { return mBlend; }

  void SetGraphics(IGraphics* g) { mGraphics = g; }
  IGraphics* GetUI() const { return mGraphics; }
  IEditorDelegate* GetDelegate() const;

  // Bookkeeping of the graphics context's redraws.
  const IRECT& GetLastDrawnRECT() const { return mLastDrawnRECT; }
  bool GetWasDrawnVisible() const { return mDrawnVisible; }
  void MarkDrawn() {
    mDirty = false;
    mLastDrawnRECT = mRECT;
    mDrawnVisible = !mHide;
  }

  // Whether this control takes incoming MIDI (OnMidi).
  bool mWantsMidi = false;

 protected:
  IRECT mRECT;
  IRECT mTargetRECT;
  int mTag = kNoTag;
  std::string mGroup;
  int mParamIdx = kNoParameter;
  double mValue = 0.0;
  bool mHide = false;
  bool mDisabled = false;
  bool mDirty = true;
  bool mIgnoreMouse = false;
  bool mDblAsSingleClick = false;
  bool mMouseIsOver = false;
  IBlend mBlend;
  IActionFunction mActionFunc;
  IGraphics* mGraphics = nullptr;

 private:
  IRECT mLastDrawnRECT;
  bool mDrawnVisible = false;
  bool mMidiUnused = false;
};

// How a control that follows an NRPN (EMidiInterest::kNrpn) receives it: the
// graphics context assembles CC 98 (the parameter number, remembered across
// messages and ticks) and CC 38 (the value) into one message with this
// status, data1 the number and data2 the value. A poly aftertouch message
// (0xA0 to 0xAF) on the number reaches the control as it came.
constexpr uint8_t kFollowedNrpnStatus = 0xA0;

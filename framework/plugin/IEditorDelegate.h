#pragma once
#include <functional>
#include <memory>
#include <vector>

#include "framework/plugin/IEditorView.h"
#include "framework/plugin/IMidiMsg.h"
#include "framework/plugin/IParam.h"
#include "framework/plugin/IPlugConstants.h"

// The side of a plug-in that an editor talks to: its parameters, the
// callbacks a product overrides, the messages between editor and plug-in, and
// the editor itself while it is open (made by mMakeGraphicsFunc, laid out by
// mLayoutFunc, held through IEditorView). Editor-facing operations run on the
// user-interface thread.
class IEditorDelegate {
 public:
  explicit IEditorDelegate(int nParams);
  virtual ~IEditorDelegate();
  IEditorDelegate(const IEditorDelegate&) = delete;
  IEditorDelegate& operator=(const IEditorDelegate&) = delete;

  // [any] Parameter by index, or null outside 0..NParams()-1.
  IParam* GetParam(int paramIdx) {
    return ValidParam(paramIdx) ? &mParams[static_cast<std::size_t>(paramIdx)] : nullptr;
  }
  const IParam* GetParam(int paramIdx) const {
    return ValidParam(paramIdx) ? &mParams[static_cast<std::size_t>(paramIdx)] : nullptr;
  }
  int NParams() const { return mNParams; }
  bool ValidParam(int paramIdx) const { return paramIdx >= 0 && paramIdx < NParams(); }

  // --- Instances in this process ----------------------------------------------------
  // [any] How many plug-in instances (delegates) are alive now.
  static int LiveInstances();
  // [any] Registers a function run when the last instance goes, on the thread
  // that destroys it: what instances share (the editor's decoded artwork)
  // lets go then. At most a few functions; registering one twice is harmless.
  static void AtLastInstanceGone(void (*func)());

  // --- The editor ----------------------------------------------------------------
  // Makes the graphics context (an IEditorView) when the editor opens.
  using MakeGraphicsFunc = std::function<IEditorView*()>;
  // Attaches the controls to the new context.
  using LayoutFunc = std::function<void(IGraphics*)>;
  MakeGraphicsFunc mMakeGraphicsFunc;
  LayoutFunc mLayoutFunc;
  // The bitmaps and fonts the layout loads by file name; every new graphics
  // context starts with this table. Products set it in their constructor.
  void SetResources(const fwk::ResourceTable* table) { mResources = table; }
  const fwk::ResourceTable* GetResources() const { return mResources; }
  // Makes the driver the VST2 vendor call hands to a host that drives the
  // editor itself (the command-line host); null for none.
  std::function<std::unique_ptr<IEditorDriver>()> mMakeEditorDriverFunc;

  // [ui] Builds the editor: mMakeGraphicsFunc, the window (a child of
  // parentWindow; offscreen when null), mLayoutFunc, then OnUIOpen. Returns
  // the view, or null when no context or window could be made.
  IEditorView* OpenEditor(void* parentWindow);
  // [ui] Called by OpenEditor before it builds the editor: what only an open
  // editor needs is made here.
  virtual void OnEditorOpening() {}
  // [ui] Runs OnUIClose, then destroys every control with the context.
  void CloseEditor();
  // [ui] The open editor's graphics context, or null.
  IGraphics* GetUI() const { return mEditor ? mEditor->AsGraphics() : nullptr; }
  IEditorView* GetEditorView() const { return mEditor.get(); }
  // [ui] The editor's window changed its size (window pixels). The API
  // wrapper tells the host; true when it accepted.
  virtual bool EditorResizeFromUI(int /*width*/, int /*height*/) { return false; }

  // --- Overridden by products -------------------------------------------------
  // [any] After every change of a parameter, whoever made it.
  virtual void OnParamChange(int /*paramIdx*/) {}
  // [any] Dispatch form; the source and offset are for the framework only.
  virtual void OnParamChange(int paramIdx, EParamSource /*source*/, int /*sampleOffset*/ = -1) {
    OnParamChange(paramIdx);
  }
  // [ui] After the editor was built / before it is destroyed.
  virtual void OnUIOpen() {}
  virtual void OnUIClose() {}
  // [any] An arbitrary message from the editor; true when handled.
  virtual bool OnMessage(int /*msgTag*/, int /*ctrlTag*/, int /*dataSize*/, const void* /*pData*/) { return false; }

  // --- Editor to plug-in --------------------------------------------------------
  // [ui] Sets the parameter, tells the host and runs OnParamChange.
  virtual void SendParameterValueFromUI(int paramIdx, double normalizedValue) = 0;
  // [ui] Queues a MIDI message for the processing side. One producer at a time.
  virtual void SendMidiMsgFromUI(const IMidiMsg& msg) = 0;
  // [ui] Passed to OnMessage unchanged.
  void SendArbitraryMsgFromUI(int msgTag, int ctrlTag = kNoTag, int dataSize = 0, const void* pData = nullptr) {
    OnMessage(msgTag, ctrlTag, dataSize, pData);
  }
  // [ui] Tells the host the current normalised value of every parameter.
  void DirtyParametersFromUI();
  // [any] Tells the host about a parameter's new normalised value.
  virtual void InformHostOfParamChange(int /*paramIdx*/, double /*normalizedValue*/) {}

  // --- Plug-in to editor (no-ops while no editor exists) ------------------------
  // [ui]
  void SendControlMsgFromDelegate(int ctrlTag, int msgTag, int dataSize = 0, const void* pData = nullptr);
  // [ui] Delivers a parameter's value to the controls bound to it.
  void SendParameterValueFromDelegate(int paramIdx, double value, bool normalized);
  // [ui] Delivers an incoming MIDI message to the controls that want MIDI.
  void SendMidiMsgFromDelegate(const IMidiMsg& msg);
  // [ui] Every control bound to a parameter gets that parameter's value.
  void SendCurrentParamValuesFromDelegate();
  // [any] Same as SendArbitraryMsgFromUI with no control tag.
  void SendArbitraryMsgFromDelegate(int msgTag, int dataSize = 0, const void* pData = nullptr) {
    OnMessage(msgTag, kNoTag, dataSize, pData);
  }

 private:
  // Every parameter in one allocation.
  std::unique_ptr<IParam[]> mParams;
  int mNParams = 0;
  std::unique_ptr<IEditorView> mEditor;
  const fwk::ResourceTable* mResources = nullptr;
};

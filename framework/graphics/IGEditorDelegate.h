#pragma once
#include <functional>
#include <memory>

#include "IEditorDelegate.h"

class IGraphics;

// Editor delegate with a graphics editor: makes the graphics context when the
// editor opens, runs the layout, and owns the context until the editor closes.
class IGEditorDelegate : public IEditorDelegate {
 public:
  using MakeGraphicsFunc = std::function<IGraphics*()>;
  using LayoutFunc = std::function<void(IGraphics*)>;

  explicit IGEditorDelegate(int nParams);
  ~IGEditorDelegate() override;

  // [ui] The open editor's graphics context, or null.
  IGraphics* GetUI() const { return mGraphics.get(); }

  // [ui] Builds the editor; returns the context, or null when none could be made.
  IGraphics* OpenEditor(void* parentWindow);
  // [ui] Runs OnUIClose, then destroys every control with the context.
  void CloseEditor();

  void SendControlMsgFromDelegate(int ctrlTag, int msgTag, int dataSize = 0, const void* pData = nullptr) override;
  void SendParameterValueFromDelegate(int paramIdx, double value, bool normalized) override;
  void SendMidiMsgFromDelegate(const IMidiMsg& msg) override;

  MakeGraphicsFunc mMakeGraphicsFunc;
  LayoutFunc mLayoutFunc;

 private:
  std::unique_ptr<IGraphics> mGraphics;
};

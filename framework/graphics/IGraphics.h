#pragma once
#include <functional>
#include <memory>
#include <vector>

#include "IControl.h"
#include "IMidiMsg.h"

class IGEditorDelegate;

// The open editor: owns every control from layout to close, in attachment
// (drawing) order.
class IGraphics {
 public:
  IGraphics(IGEditorDelegate& dlg, int w, int h, int fps = 60, float scale = 1.f);
  virtual ~IGraphics();
  IGraphics(const IGraphics&) = delete;
  IGraphics& operator=(const IGraphics&) = delete;

  // [ui] Takes ownership; the control lies on top of those attached before it.
  IControl* AttachControl(IControl* control, int ctrlTag = kNoTag, const char* group = "");
  // [ui] First control with the tag, or null.
  IControl* GetControlWithTag(int ctrlTag) const;
  int NControls() const { return static_cast<int>(mControls.size()); }
  IControl* GetControl(int idx) const;
  void ForAllControls(const std::function<void(IControl&)>& func);
  void ForControlInGroup(const char* group, const std::function<void(IControl&)>& func);
  void ForControlWithParam(int paramIdx, const std::function<void(IControl&)>& func);

  // [ui] Plug-in to editor deliveries.
  void SetControlValueFromDelegate(int paramIdx, double normalized);
  void DeliverMidi(const IMidiMsg& msg);
  void DeliverControlMsg(int ctrlTag, int msgTag, int dataSize, const void* pData);

  IGEditorDelegate* GetDelegate() const { return &mDelegate; }
  int Width() const { return mWidth; }
  int Height() const { return mHeight; }
  int FPS() const { return mFPS; }
  float GetDrawScale() const { return mScale; }

 protected:
  IGEditorDelegate& mDelegate;
  std::vector<std::unique_ptr<IControl>> mControls;
  int mWidth;
  int mHeight;
  int mFPS;
  float mScale;
};

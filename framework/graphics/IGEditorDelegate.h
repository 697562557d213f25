#pragma once
#include <functional>
#include <memory>

#include "framework/graphics/ArtworkCache.h"
#include "framework/plugin/IEditorDelegate.h"
#include "framework/plugin/Resources.h"

class IGraphics;

// Editor delegate with a graphics editor: makes the graphics context when the
// editor opens, opens its window, runs the layout, and owns the context until
// the editor closes.
class IGEditorDelegate : public IEditorDelegate {
 public:
  using MakeGraphicsFunc = std::function<IGraphics*()>;
  using LayoutFunc = std::function<void(IGraphics*)>;

  explicit IGEditorDelegate(int nParams);
  ~IGEditorDelegate() override;

  // [ui] The open editor's graphics context, or null.
  IGraphics* GetUI() const { return mGraphics.get(); }

  // [ui] Builds the editor: mMakeGraphicsFunc, the window (a child of
  // parentWindow; offscreen when null), mLayoutFunc, then OnUIOpen. Returns
  // the context, or null when no context or window could be made.
  IGraphics* OpenEditor(void* parentWindow);
  // [ui] Runs OnUIClose, then destroys every control with the context.
  void CloseEditor();

  // The bitmaps and fonts the layout loads by file name; every new graphics
  // context starts with this table. Products set it in their constructor.
  void SetResources(const fwk::ResourceTable* table) { mResources = table; }
  const fwk::ResourceTable* GetResources() const { return mResources; }

  // [ui] The editor's window changed its size (window pixels). The API
  // wrapper tells the host; true when it accepted.
  virtual bool EditorResizeFromUI(int /*width*/, int /*height*/) { return false; }

  void SendControlMsgFromDelegate(int ctrlTag, int msgTag, int dataSize = 0, const void* pData = nullptr) override;
  void SendParameterValueFromDelegate(int paramIdx, double value, bool normalized) override;
  void SendMidiMsgFromDelegate(const IMidiMsg& msg) override;

  MakeGraphicsFunc mMakeGraphicsFunc;
  LayoutFunc mLayoutFunc;

 private:
  // Every instance keeps the process's decoded artwork alive.
  fwk::ArtworkCache::Use mArtworkUse;
  std::unique_ptr<IGraphics> mGraphics;
  const fwk::ResourceTable* mResources = nullptr;
};

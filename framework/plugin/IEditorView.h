#pragma once
// The editor as the plug-in layer sees it. The plug-in and VST2 layers never
// include graphics: they hold the open editor through IEditorView, which the
// graphics context (framework/graphics/IGraphics) implements, and pass the
// context itself on only as an opaque IGraphics pointer. Every call runs on
// the user-interface thread ([ui]).
#include <memory>

#include "framework/plugin/IMidiMsg.h"

class IGraphics;
class IPlugAPIBase;
namespace fwk {
struct ResourceTable;
}

// A key as the host hands it over: its text (up to one UTF-8 character), its
// virtual-key code (kVK_*) and the modifiers.
struct EditorKey {
  char utf8[5] = {0, 0, 0, 0, 0};
  int vk = 0;
  bool shift = false;
  bool ctrl = false;
  bool alt = false;
};

class IEditorView {
 public:
  virtual ~IEditorView() = default;
  // The graphics context behind this view (itself).
  virtual IGraphics* AsGraphics() = 0;
  // Opens the window (child of parent; offscreen when null). The view uses
  // `resources` for bitmaps and fonts unless it was given its own.
  virtual bool OpenEditorWindow(void* parent, const fwk::ResourceTable* resources) = 0;
  // Window size in pixels.
  virtual int EditorWindowWidth() const = 0;
  virtual int EditorWindowHeight() const = 0;
  // Redraws what changed.
  virtual bool DrawFrame() = 0;
  // The host's idle call: the window dispatches what it has (a backend
  // without an event source of its own), then what changed is drawn.
  virtual void OnHostIdle() = 0;
  // A key the host forwarded; true when a control took it.
  virtual bool OnHostKey(bool down, const EditorKey& key) = 0;
  // Plug-in to editor.
  virtual void SetControlValueFromDelegate(int paramIdx, double normalized) = 0;
  virtual void DeliverMidi(const IMidiMsg& msg) = 0;
  virtual void DeliverControlMsg(int ctrlTag, int msgTag, int dataSize, const void* pData) = 0;
};

// The index of the VST2 vendor-specific call (opcode 50) that returns the
// plug-in's editor driver, 'FwkH'.
constexpr int kEditorDriverVendorIndex = 0x46776B48;

// Something a host that loaded a plug-in binary drives the editor with from
// outside (the command-line host's headless editor driver). The VST2 vendor
// call hands out Address(); the driver's own interface is its business.
class IEditorDriver {
 public:
  virtual ~IEditorDriver() = default;
  virtual void* Address() = 0;
};

#pragma once
// Drives a plug-in's editor with no window: the editor opens offscreen
// (OSMesa; on Windows in a hidden window of its own, or in the window the
// host opened it in) through the same path as the host's editor-open call;
// the caller ticks the plug-in's 20 ms timer, sends mouse, wheel and key events at panel
// coordinates, queues the answers that message boxes, file dialogs, menus and
// text entries will get, and renders the panel to RGBA or PNG.
//
// All operations are virtual so that a host that loaded a plug-in binary can
// drive the editor code inside that binary: GetHeadlessEditor(effect) asks
// the plug-in for its instance through the VST2 vendor-specific call.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "framework/graphics/IGraphicsStructs.h"
#include "framework/platform/HeadlessView.h"
#include "framework/platform/ScriptedAnswers.h"
#include "framework/plugin/IEditorView.h"
#include "framework/plugin/IPlugConstants.h"

class IGraphics;
class IPlugVST2;

namespace fwk {

class IHeadlessEditor : public IEditorDriver {
 public:
  void* Address() final { return this; }

  // --- Editor life --------------------------------------------------------------
  // Opens the editor as the host's editor-open call does (no parent window).
  virtual bool Open() = 0;
  // Closes it as the host's editor-close call does.
  virtual void Close() = 0;
  virtual bool IsOpen() const = 0;
  // The open editor's graphics context, or null. Only meaningful in the
  // process and binary that made it.
  virtual IGraphics* Graphics() const = 0;
  // Panel size (unscaled) and draw scale of the open editor; 0 when closed.
  virtual int Width() const = 0;
  virtual int Height() const = 0;

  // --- Time ---------------------------------------------------------------------
  // count times: the plug-in's 20 ms timer tick (queues drained into the
  // controls, idle), then one editor frame redrawing what changed.
  virtual void Tick(int count = 1) = 0;

  // --- Mouse and keys, panel coordinates ---------------------------------------------
  // The modifiers' L/R tell which button; the default is the left button.
  virtual void MouseDown(float x, float y, const IMouseMod& mod = IMouseMod(true)) = 0;
  virtual void MouseUp(float x, float y, const IMouseMod& mod = IMouseMod(true)) = 0;
  // A drag while a button is held (movement from the previous position), a
  // hover otherwise.
  virtual void MouseMove(float x, float y, const IMouseMod& mod = IMouseMod()) = 0;
  // The pointer leaves the window.
  virtual void MouseLeave() = 0;
  // Press and release at one point.
  virtual void Click(float x, float y, const IMouseMod& mod = IMouseMod(true)) = 0;
  // What the system sends for a double click: press, release, double click, release.
  virtual void DoubleClick(float x, float y, const IMouseMod& mod = IMouseMod(true)) = 0;
  // Press at (x0, y0), steps equal moves to (x1, y1), release there.
  virtual void Drag(float x0, float y0, float x1, float y1, int steps = 10, const IMouseMod& mod = IMouseMod(true)) = 0;
  // notches: positive away from the user.
  virtual void Wheel(float x, float y, float notches, const IMouseMod& mod = IMouseMod()) = 0;
  // A key pressed with the pointer at its last position. True when handled.
  virtual bool KeyDown(const IKeyPress& key) = 0;
  virtual bool KeyUp(const IKeyPress& key) = 0;

  // --- Answers to the next questions, in order -------------------------------------
  virtual void QueueMessageBoxAnswer(EMsgBoxResult result) = 0;
  // Full path; empty answers like a cancelled dialog.
  virtual void QueueFileAnswer(const std::string& path) = 0;
  // Item index; -1 answers like a dismissed menu.
  virtual void QueueMenuAnswer(int itemIdx) = 0;
  virtual void QueueTextEntryAnswer(const std::string& text) = 0;
  virtual void QueueTextEntryCancel() = 0;
  // The questions asked since the editor opened, with their answers.
  virtual std::vector<ScriptedAnswers::MessageBoxRecord> MessageBoxes() const = 0;
  virtual std::vector<ScriptedAnswers::FileDialogRecord> FileDialogs() const = 0;
  virtual std::vector<ScriptedAnswers::MenuRecord> Menus() const = 0;
  virtual std::vector<ScriptedAnswers::TextEntryRecord> TextEntries() const = 0;

  // --- Pictures ------------------------------------------------------------------------
  // Draws what changed (everything with full) and reads the panel back as
  // RGBA, top row first, in window pixels.
  virtual bool Render(std::vector<uint8_t>& rgba, int& width, int& height, bool full = false) = 0;
  virtual bool WritePng(const std::string& path, bool full = true) = 0;
  // Frames drawn since the editor opened.
  virtual int FramesDrawn() const = 0;
  // Resource, font and window failures of the open (or last) editor.
  virtual std::vector<std::string> Errors() const = 0;
};

// An editor driver for a plug-in in this process.
std::unique_ptr<IHeadlessEditor> MakeHeadlessEditor(IPlugVST2& plug);

// The index of the VST2 vendor-specific call (opcode 50) that returns the
// plug-in's own IHeadlessEditor, 'FwkH'.
constexpr int32_t kHeadlessEditorVendorIndex = kEditorDriverVendorIndex;

// The plug-in's editor driver, asked through its VST2 dispatcher; null when
// the plug-in has none. effect is the plug-in's AEffect record.
IHeadlessEditor* GetHeadlessEditor(void* effect);

}  // namespace fwk

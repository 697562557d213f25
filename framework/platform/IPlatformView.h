#pragma once
// What differs by operating system under an editor: the window or offscreen
// surface with its OpenGL context, the editor's frame timer, and the modal
// pieces (pop-up menu, text entry, message box, file dialogs). One backend is
// compiled in per build; IGraphics talks to it through this interface only.
//
// Coordinates given to a view are window pixels (panel coordinates times the
// draw scale). Every operation runs on the user-interface thread.
//
// A windowed backend also feeds the editor: it forwards its window's input to
// the IGraphics it belongs to (SetEditor) in panel coordinates (window
// pixels / GetDrawScale()): OnMouseDown/Up, OnMouseDrag with the movement
// since the previous event while a button is held (capturing the mouse),
// OnMouseOver otherwise, OnMouseDblClick for the system's double click,
// OnMouseWheel with the wheel delta / 120, OnMouseOut when the pointer leaves
// the window, OnKeyDown/Up with Windows virtual-key codes; its frame timer
// runs the function StartTimer gave it; a paint request of the system
// (window uncovered) calls IGraphics::RepaintWindow.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "framework/graphics/IGraphicsStructs.h"
#include "framework/plugin/IPlugConstants.h"

class IGraphics;

namespace fwk {

class ScriptedAnswers;

class IPlatformView {
 public:
  virtual ~IPlatformView() = default;

  // The editor that receives the window's own input (mouse, wheel, keys,
  // repaints), in panel coordinates. Set when the editor takes the view;
  // views without input of their own (headless) ignore it.
  virtual void SetEditor(IGraphics* graphics) { static_cast<void>(graphics); }

  // --- Surface and OpenGL ------------------------------------------------------
  // Creates the window as a child of parent (the host's window handle; null
  // for an offscreen surface) with an OpenGL 2 context, and makes the context
  // current. False when either cannot be made.
  virtual bool Open(void* parent, int width, int height) = 0;
  // Destroys the context and the window. Safe to call when not open.
  virtual void Close() = 0;
  virtual bool IsOpen() const = 0;
  // The window's new size in pixels (the host resizes its own frame).
  virtual void SetSize(int width, int height) = 0;
  // Makes the OpenGL context current on the calling thread.
  virtual bool MakeCurrent() = 0;
  // Shows what was drawn into the default framebuffer.
  virtual void SwapBuffers() = 0;
  // False for a surface nobody looks at: frames then stay in the offscreen
  // framebuffer (read back with IGraphics::ReadPixels) and are not copied out.
  virtual bool HasVisibleSurface() const { return true; }
  // Address of an OpenGL entry point, or null.
  virtual void* GetProcAddress(const char* name) = 0;
  // The share group (SharedTextures.h) the open context joined: its
  // textures are those of every context of the group. 0 when the context
  // shares no objects, and its textures are its own.
  virtual unsigned long ShareGroup() const { return 0; }

  // --- Frame timer ------------------------------------------------------------
  // Calls tick every periodMs milliseconds on the user-interface thread until
  // StopTimer or Close.
  virtual void StartTimer(int periodMs, std::function<void()> tick) = 0;
  virtual void StopTimer() = 0;
  // The host's idle call for the open editor (VST2 effEditIdle). A backend
  // whose window has no event source of its own dispatches its events and
  // runs its timer here, frames included, and returns true; false leaves
  // the frame to the caller.
  virtual bool HostIdle() { return false; }

  // --- Modal pieces -------------------------------------------------------------
  // Modal box with the buttons of type; the button pressed (kNO, kCANCEL or
  // kNoResult when closed otherwise).
  virtual EMsgBoxResult ShowMessageBox(const char* text, const char* title, EMsgBoxType type) = 0;
  // Modal file dialog listing files with the extension ext (no dot; empty:
  // every file). Open accepts only an existing file; Save adds ext to a name
  // typed without it and asks before replacing a file. Returns the full path,
  // or an empty string when cancelled. dir is the starting folder (may be empty).
  virtual std::string PromptForFile(EFileAction action, const char* ext, const char* fileName, const char* dir) = 0;
  // Modal pop-up menu at anchor (window pixels), checkedIdx marked. Returns the
  // chosen item's index, or -1 when dismissed.
  virtual int ShowPopupMenu(const std::vector<std::string>& items, int checkedIdx, const IRECT& anchor) = 0;
  // Single-line text entry over bounds (window pixels) holding initial.
  // done(text) runs once when the user commits (Return or focus lost); it
  // does not run when the entry is cancelled (Escape) or the view closes.
  virtual void ShowTextEntry(const IRECT& bounds, const IText& style, const char* initial,
                             std::function<void(const char*)> done) = 0;
  // From now on the modal pieces above take their answers from a script that
  // a test or tool fills (a tool drives this editor), and no user sees them.
  // The script, or null when the view cannot be scripted.
  virtual ScriptedAnswers* UseScriptedAnswers() { return nullptr; }
  // Hides the mouse pointer while a control is dragged, shows it again after.
  virtual void HideMouseCursor(bool hide) = 0;
};

// The backend compiled into this build; null when the build has none.
std::unique_ptr<IPlatformView> CreatePlatformView();

}  // namespace fwk

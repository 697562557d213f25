/*
 * Drives an IPlugVST2's editor with no window: opening and closing go through the plug-in's own
 * editor calls, and every event, answer or render request is forwarded to the graphics context the
 * plug-in holds at that moment, or dropped when none is open. The driver remembers the pointer's
 * last position and whether a button is held with which modifiers, so moves turn into drags and
 * keys carry a position. Resource errors are copied at close so they outlive the editor.
 * GetHeadlessEditor reaches a driver inside another binary through the VST2 dispatcher.
 */
#include "framework/headless/HeadlessEditor.h"

#include "framework/graphics/IGraphics.h"
#include "framework/headless/PngWriter.h"
#include "framework/vst2/IPlugVST2.h"
#include "framework/vst2/vst2_abi.h"

namespace fwk {

namespace {

class HeadlessEditor final : public IHeadlessEditor {
 public:
  explicit HeadlessEditor(IPlugVST2& plug) : mPlug(plug) {}

  bool Open() override {
    // Opening only when there is no UI yet makes a repeated Open a no-op that still reports true.
    if (!mPlug.GetUI()) mPlug.EditorOpen(nullptr);
    return IsOpen();
  }
  void Close() override {
    // Copied before closing: afterwards Graphics() is null and Errors() can answer only from this
    // copy.
    KeepErrors();
    mPlug.EditorClose();
  }
  bool IsOpen() const override { return mPlug.GetUI() != nullptr; }
  // An editor this driver reaches answers its modal pieces from the script,
  // whatever window it lives in.
  IGraphics* Graphics() const override {
    IGraphics* g = mPlug.GetUI();
    // Every use of the graphics context goes through here, so scripted answers are switched on
    // before any event, render or queued answer reaches it.
    if (g && g->GetPlatform()) g->GetPlatform()->UseScriptedAnswers();
    return g;
  }
  int Width() const override { return Graphics() ? Graphics()->Width() : 0; }
  int Height() const override { return Graphics() ? Graphics()->Height() : 0; }

  void Tick(int count) override {
    for (int i = 0; i < count; ++i) {
      // The plug-in's timer runs even with the editor closed; only the redraw needs an open
      // editor.
      mPlug.OnTimer();
      // The frame timer's work: redraw what changed.
      if (IGraphics* g = Graphics()) g->DrawFrame();
    }
  }

  void MouseDown(float x, float y, const IMouseMod& mod) override {
    mButton = true;
    mHeldMod = mod;
    Move(x, y);
    if (IGraphics* g = Graphics()) g->OnMouseDown(x, y, mod);
  }
  void MouseUp(float x, float y, const IMouseMod& mod) override {
    mButton = false;
    Move(x, y);
    if (IGraphics* g = Graphics()) g->OnMouseUp(x, y, mod);
  }
  void MouseMove(float x, float y, const IMouseMod& mod) override {
    // The delta is taken before Move overwrites the last position: from (10, 10) to (13, 8) it is
    // (3, -2).
    const float dX = x - mX, dY = y - mY;
    Move(x, y);
    IGraphics* g = Graphics();
    if (!g) return;
    if (mButton) {
      // The buttons come from the press and the other modifiers from this move, so a drag keeps
      // the button it started with even though MouseMove's default modifiers hold none.
      IMouseMod held = mod;
      held.L = mHeldMod.L;
      held.R = mHeldMod.R;
      g->OnMouseDrag(x, y, dX, dY, held);
    } else {
      g->OnMouseOver(x, y, mod);
    }
  }
  void MouseLeave() override {
    if (IGraphics* g = Graphics()) g->OnMouseOut();
  }
  void Click(float x, float y, const IMouseMod& mod) override {
    MouseDown(x, y, mod);
    MouseUp(x, y, mod);
  }
  void DoubleClick(float x, float y, const IMouseMod& mod) override {
    Click(x, y, mod);
    // Click has released the button; it is marked held again so the double click arrives as with a
    // pressed button, and the MouseUp that follows releases it.
    mButton = true;
    if (IGraphics* g = Graphics()) g->OnMouseDblClick(x, y, mod);
    MouseUp(x, y, mod);
  }
  void Drag(float x0, float y0, float x1, float y1, int steps, const IMouseMod& mod) override {
    // A count below 1 becomes a single move straight to the end point.
    if (steps < 1) steps = 1;
    MouseDown(x0, y0, mod);
    for (int i = 1; i <= steps; ++i) {
      // With 4 steps from x 0 to 100 the moves land at 25, 50, 75 and 100, and the release repeats
      // 100.
      const float t = static_cast<float>(i) / static_cast<float>(steps);
      MouseMove(x0 + (x1 - x0) * t, y0 + (y1 - y0) * t, mod);
    }
    MouseUp(x1, y1, mod);
  }
  void Wheel(float x, float y, float notches, const IMouseMod& mod) override {
    Move(x, y);
    if (IGraphics* g = Graphics()) g->OnMouseWheel(x, y, mod, notches);
  }
  bool KeyDown(const IKeyPress& key) override {
    IGraphics* g = Graphics();
    // False when no editor is open.
    return g && g->OnKeyDown(mX, mY, key);
  }
  bool KeyUp(const IKeyPress& key) override {
    IGraphics* g = Graphics();
    return g && g->OnKeyUp(mX, mY, key);
  }

  void QueueMessageBoxAnswer(EMsgBoxResult result) override {
    if (ScriptedAnswers* a = Answers()) a->QueueMessageBoxAnswer(result);
  }
  void QueueFileAnswer(const std::string& path) override {
    if (ScriptedAnswers* a = Answers()) a->QueueFileAnswer(path);
  }
  void QueueMenuAnswer(int itemIdx) override {
    if (ScriptedAnswers* a = Answers()) a->QueueMenuAnswer(itemIdx);
  }
  void QueueTextEntryAnswer(const std::string& text) override {
    if (ScriptedAnswers* a = Answers()) a->QueueTextEntryAnswer(text);
  }
  void QueueTextEntryCancel() override {
    if (ScriptedAnswers* a = Answers()) a->QueueTextEntryCancel();
  }
  std::vector<ScriptedAnswers::MessageBoxRecord> MessageBoxes() const override {
    return Answers() ? Answers()->MessageBoxes() : std::vector<ScriptedAnswers::MessageBoxRecord>();
  }
  std::vector<ScriptedAnswers::FileDialogRecord> FileDialogs() const override {
    return Answers() ? Answers()->FileDialogs() : std::vector<ScriptedAnswers::FileDialogRecord>();
  }
  std::vector<ScriptedAnswers::MenuRecord> Menus() const override {
    return Answers() ? Answers()->Menus() : std::vector<ScriptedAnswers::MenuRecord>();
  }
  std::vector<ScriptedAnswers::TextEntryRecord> TextEntries() const override {
    return Answers() ? Answers()->TextEntries() : std::vector<ScriptedAnswers::TextEntryRecord>();
  }

  bool Render(std::vector<uint8_t>& rgba, int& width, int& height, bool full) override {
    IGraphics* g = Graphics();
    if (!g) return false;
    // full marks every control dirty so the frame redraws the whole panel instead of only the
    // changed areas.
    if (full) g->SetAllControlsDirty();
    g->DrawFrame();
    return g->ReadPixels(rgba, width, height);
  }
  bool WritePng(const std::string& path, bool full) override {
    std::vector<uint8_t> rgba;
    int w = 0, h = 0;
    return Render(rgba, w, h, full) && fwk::WritePng(path, rgba.data(), w, h);
  }
  int FramesDrawn() const override { return Graphics() ? Graphics()->FramesDrawn() : 0; }
  std::vector<std::string> Errors() const override {
    // While open the live list; after a close the copy Close kept.
    return Graphics() ? Graphics()->GetResourceErrors() : mLastErrors;
  }

 private:
  ScriptedAnswers* Answers() const {
    IGraphics* g = Graphics();
    return g && g->GetPlatform() ? g->GetPlatform()->UseScriptedAnswers() : nullptr;
  }
  void Move(float x, float y) {
    mX = x;
    mY = y;
  }
  void KeepErrors() {
    if (Graphics()) mLastErrors = Graphics()->GetResourceErrors();
  }

  IPlugVST2& mPlug;
  float mX = 0.f;
  float mY = 0.f;
  bool mButton = false;
  // Until a press, the held modifiers name the left button.
  IMouseMod mHeldMod = IMouseMod(true);
  std::vector<std::string> mLastErrors;
};

}  // namespace

std::unique_ptr<IHeadlessEditor> MakeHeadlessEditor(IPlugVST2& plug) { return std::make_unique<HeadlessEditor>(plug); }

IHeadlessEditor* GetHeadlessEditor(void* effect) {
  auto* e = static_cast<vst2::AEffect*>(effect);
  // A null record, one without the VST2 magic, or one without a dispatcher is refused before any
  // call; otherwise the dispatcher's return value is taken as the driver's address.
  if (!e || e->magic != vst2::kMagic || !e->dispatcher) return nullptr;
  return reinterpret_cast<IHeadlessEditor*>(
      e->dispatcher(e, vst2::effVendorSpecific, kHeadlessEditorVendorIndex, 0, nullptr, 0.f));
}

}  // namespace fwk

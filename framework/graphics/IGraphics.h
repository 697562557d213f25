#pragma once
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "framework/graphics/IControl.h"
#include "framework/graphics/IGraphicsStructs.h"
#include "framework/plugin/IEditorView.h"
#include "framework/plugin/IMidiMsg.h"
#include "framework/plugin/Resources.h"
#include "framework/plugin/WDL_String.h"

class IEditorDelegate;
struct NVGcontext;

namespace fwk {
class IPlatformView;
class NanoVGRenderer;
}  // namespace fwk

// The open editor. It owns every control from layout to close, in attachment
// (drawing) order, routes mouse, wheel and keys to them, redraws what changed
// with NanoVG on the platform's OpenGL context, and loads bitmaps and fonts
// by file name from the plug-in's embedded resources. Every operation runs on
// the user-interface thread.
//
// Coordinates are panel coordinates (unscaled); the window is the panel's
// size times the draw scale.
class IGraphics : public IEditorView {
 public:
  IGraphics(IEditorDelegate& dlg, int w, int h, int fps = 60, float scale = 1.f);
  ~IGraphics() override;
  IGraphics(const IGraphics&) = delete;
  IGraphics& operator=(const IGraphics&) = delete;

  // --- Platform and window ---------------------------------------------------
  void SetPlatform(std::unique_ptr<fwk::IPlatformView> view);
  fwk::IPlatformView* GetPlatform() const { return mPlatform.get(); }
  // Creates the window (child of parent, or offscreen) with its OpenGL context
  // and starts the frame timer. False when that fails; the reason is in
  // GetResourceErrors(). With no platform view set the context stays
  // windowless: this succeeds and nothing is ever drawn.
  bool OpenWindow(void* parent);
  // The plug-in opens its editor: the plug-in's resources unless this context
  // was given its own, then the window.
  bool OpenEditorWindow(void* parent, const fwk::ResourceTable* resources) override;
  IGraphics* AsGraphics() override { return this; }
  void CloseWindow();
  bool IsWindowOpen() const;
  // The host's idle call: the platform dispatches what it has (a window
  // without an event source of its own), then what changed is drawn.
  void OnHostIdle() override;

  // --- Resources -------------------------------------------------------------
  // The table bitmaps and fonts are looked up in by file name.
  void SetResources(const fwk::ResourceTable* table) { mResources = table; }
  const fwk::ResourceTable* GetResources() const { return mResources; }
  // Registers the TrueType file under fontID for IText::mFont. False, with an
  // entry in GetResourceErrors(), when the file is missing or not a font.
  bool LoadFont(const char* fontID, const char* fileName);
  bool HasFont(const char* fontID) const { return fontID && mFonts.count(fontID) > 0; }
  // Decodes a PNG strip of nStates frames. A missing or undecodable file gives
  // an invalid IBitmap and an entry in GetResourceErrors(). The same file
  // loaded twice, by this editor or any other of the process, shares its
  // pixels (fwk::ArtworkCache).
  IBitmap LoadBitmap(const char* fileName, int nStates = 1, bool framesAreHorizontal = false);
  // Every failed load, missing font and failed window so far, in order.
  const std::vector<std::string>& GetResourceErrors() const { return mErrors; }

  // --- Controls --------------------------------------------------------------
  // Takes ownership; the control lies on top of those attached before it.
  IControl* AttachControl(IControl* control, int ctrlTag = kNoTag, const char* group = "");
  // An IPanelControl filling the whole panel, under everything attached later.
  IControl* AttachPanelBackground(const IColor& color);
  // First control with the tag, or null.
  IControl* GetControlWithTag(int ctrlTag) const;
  int NControls() const { return static_cast<int>(mControls.size()); }
  IControl* GetControl(int idx) const;
  int GetControlIdx(const IControl* control) const;
  void ForAllControls(const std::function<void(IControl&)>& func);
  void ForControlInGroup(const char* group, const std::function<void(IControl&)>& func);
  void ForControlWithParam(int paramIdx, const std::function<void(IControl&)>& func);
  // Deletes every control.
  void RemoveAllControls();
  // A control's parameter or what MIDI it follows changed (IControl calls
  // this): the indexes below are rebuilt when next needed.
  void ControlsChanged();

  // --- Plug-in to editor -------------------------------------------------------
  // The value goes to every control bound to the parameter (redraw, no action).
  void SetControlValueFromDelegate(int paramIdx, double normalized) override;
  // To every control whose mWantsMidi is set, hidden ones included, in
  // attachment order; a control that follows one controller or NRPN
  // (IControl::GetMidiInterest) gets only the messages that carry it, found
  // through an index rather than by asking every control.
  void DeliverMidi(const IMidiMsg& msg) override;
  // To OnMsgFromDelegate of every control with the tag.
  void DeliverControlMsg(int ctrlTag, int msgTag, int dataSize, const void* pData) override;
  // The caller's value goes to the other controls of its parameter.
  void UpdatePeers(IControl* caller);

  // --- Size --------------------------------------------------------------------
  int Width() const { return mWidth; }
  int Height() const { return mHeight; }
  int WindowWidth() const;
  int WindowHeight() const;
  int EditorWindowWidth() const override { return WindowWidth(); }
  int EditorWindowHeight() const override { return WindowHeight(); }
  float GetDrawScale() const { return mScale; }
  int FPS() const { return mFPS; }
  IRECT GetBounds() const { return IRECT(0.f, 0.f, static_cast<float>(mWidth), static_cast<float>(mHeight)); }
  // Changes the panel size, held within the size limits (by default half to
  // double the size the context was made with), and the draw scale. The
  // window and the host follow; controls keep their places.
  void Resize(int w, int h, float scale);
  void SetSizeConstraints(int minW, int maxW, int minH, int maxH);
  int MinWidth() const { return mMinW; }
  int MaxWidth() const { return mMaxW; }
  int MinHeight() const { return mMinH; }
  int MaxHeight() const { return mMaxH; }

  // --- Input, in panel coordinates ----------------------------------------------
  // A press starts a capture: drags and the release go to the pressed control
  // wherever the pointer is.
  void OnMouseDown(float x, float y, const IMouseMod& mod);
  void OnMouseUp(float x, float y, const IMouseMod& mod);
  void OnMouseDrag(float x, float y, float dX, float dY, const IMouseMod& mod);
  // A control that takes double clicks as single clicks gets a press;
  // otherwise its OnMouseDblClick runs and no capture starts.
  void OnMouseDblClick(float x, float y, const IMouseMod& mod);
  // d in notches, positive away from the user; a fraction of a notch is cut off.
  void OnMouseWheel(float x, float y, const IMouseMod& mod, float d);
  // The pointer moved with no button held: over and out for the controls.
  void OnMouseOver(float x, float y, const IMouseMod& mod);
  // The pointer left the window.
  void OnMouseOut();
  // To the captured control during a drag, else to the control under the
  // pointer. True when handled.
  bool OnKeyDown(float x, float y, const IKeyPress& key);
  bool OnKeyUp(float x, float y, const IKeyPress& key);
  // A key the host forwarded, at the pointer's last position.
  bool OnHostKey(bool down, const EditorKey& key) override;
  // The topmost shown, enabled control hit at the point that takes the mouse;
  // none for a point outside the window.
  IControl* GetMouseControl(float x, float y) const;
  IControl* GetCapturedControl() const { return mCapture; }
  IControl* GetMouseOverControl() const { return mMouseOver; }
  float GetMouseX() const { return mMouseX; }
  float GetMouseY() const { return mMouseY; }

  // --- Frames --------------------------------------------------------------------
  // Whether any control needs redrawing.
  bool IsDirty() const;
  // The areas that the next frame redraws (merged where they overlap).
  std::vector<IRECT> GetDirtyRegions() const;
  // Redraws the dirty areas: every shown control that touches one is drawn,
  // clipped to it, in attachment order; nothing outside them is drawn. False
  // when nothing was drawn.
  bool DrawFrame() override;
  // What the last frame asked of the renderer.
  struct FrameStats {
    int areas = 0;                // dirty areas redrawn
    int pieces = 0;               // parts they were drawn in (split around opaque controls)
    int controlDraws = 0;         // IControl::Draw calls, over all areas
    long long scissorPixels = 0;  // window pixels the GL scissor let drawing reach
    long long filledPixels = -1;  // pixels written (fills, stencil passes), -1 when not counted
    long batches = 0;             // batches NanoVG drew them in (NanoVGRenderer::SplitIfLarge)
  };
  const FrameStats& GetLastFrameStats() const { return mLastFrameStats; }
  // For tests: count the pixels each frame writes (slows every frame down).
  void SetCountFilledPixels(bool count);
  // For tests: whether what lies under an opaque control is left out (on by
  // default; the picture is the same either way).
  void SetCullCovered(bool cull) { mCullCovered = cull; }
  void SetAllControlsDirty();
  // Shows the last frame again without drawing (the system asked to repaint
  // the window).
  void RepaintWindow();
  int FramesDrawn() const { return mFramesDrawn; }
  // The last drawn frame as RGBA, top row first, window pixels.
  bool ReadPixels(std::vector<uint8_t>& rgba, int& width, int& height);

  // --- Drawing (from IControl::Draw) -------------------------------------------
  void FillRect(const IColor& color, const IRECT& bounds, const IBlend* blend = nullptr);
  void DrawRect(const IColor& color, const IRECT& bounds, const IBlend* blend = nullptr, float thickness = 1.f);
  void FillRoundRect(const IColor& color, const IRECT& bounds, float cr, const IBlend* blend = nullptr);
  void DrawRoundRect(const IColor& color, const IRECT& bounds, float cr, const IBlend* blend = nullptr,
                     float thickness = 1.f);
  void FillCircle(const IColor& color, float cx, float cy, float r, const IBlend* blend = nullptr);
  void DrawCircle(const IColor& color, float cx, float cy, float r, const IBlend* blend = nullptr,
                  float thickness = 1.f);
  void FillTriangle(const IColor& color, float x1, float y1, float x2, float y2, float x3, float y3,
                    const IBlend* blend = nullptr);
  void DrawLine(const IColor& color, float x1, float y1, float x2, float y2, const IBlend* blend = nullptr,
                float thickness = 1.f);
  // Frame (1-based) of the strip at the top-left of bounds. Frame f starts at
  // (f - 1) * W / N along the strip (integer division).
  void DrawBitmap(const IBitmap& bitmap, const IRECT& bounds, int frame = 1, const IBlend* blend = nullptr);
  // The bitmap region starting at (srcX, srcY), bounds' size, at bounds.
  void DrawBitmapRegion(const IBitmap& bitmap, const IRECT& bounds, int srcX, int srcY, const IBlend* blend = nullptr);
  void DrawText(const IText& text, const char* str, const IRECT& bounds, const IBlend* blend = nullptr);
  // Width of the text in panel units; bounds receives its box at the origin.
  float MeasureText(const IText& text, const char* str, IRECT& bounds);
  // Further drawing is clipped to r (within the area being redrawn).
  void PathClipRegion(const IRECT& r);

  // --- Dialogs and pop-ups --------------------------------------------------------
  // Modal box; the completion, if any, runs with the result before this returns.
  EMsgBoxResult ShowMessageBox(const char* text, const char* title, EMsgBoxType type,
                               IMsgBoxCompletionHandlerFunc completion = nullptr);
  // Modal file dialog for files with extension ext. fileName receives the
  // full path and path its folder; both empty when cancelled. The names passed
  // in are the dialog's start.
  void PromptForFile(WDL_String& fileName, WDL_String& path, EFileAction action = kFileOpen, const char* ext = "");
  // Menu over bounds; the choice (or -1) goes to control.OnPopupMenuSelection.
  void CreatePopupMenu(IControl& control, const std::vector<std::string>& items, int checkedIdx, const IRECT& bounds);
  // Text entry over bounds; a committed text goes to control.OnTextEntryCompletion.
  void CreateTextEntry(IControl& control, const IText& text, const IRECT& bounds, const char* str);
  void HideMouseCursor(bool hide);

  IEditorDelegate* GetDelegate() const { return &mDelegate; }
  // The NanoVG context while a frame is being drawn, else null.
  NVGcontext* GetDrawContext() const;

 private:
  void AddError(const std::string& text);
  IRECT ToWindow(const IRECT& r) const;
  void ReleaseCapture();
  int RegisterImage(const IBitmap& bitmap);
  // A rectangle of window pixels, [x0, x1) x [y0, y1).
  struct PixelBox {
    int x0, y0, x1, y1;
  };
  // Part of a dirty area and the first control drawn there (-1: the area's
  // black and every control).
  struct Piece {
    PixelBox box;
    int first;
  };
  // Splits p (of region) into pieces by the opaque controls over it.
  void CoverPieces(const PixelBox& p, const IRECT& region, std::vector<Piece>& out, int& budget) const;
  // The window pixels an opaque drawing of r surely covers.
  PixelBox OpaqueInside(const IRECT& r) const;
  // A cover is drawn apart from the rest of its area only from this size
  // (window pixels) and a quarter of the area, at most this often per area.
  static constexpr long long kMinCoverPiece = 64 * 64;
  static constexpr int kMaxCoverSplits = 8;
  // How far beyond its bounds a control may draw (panel units).
  static constexpr float kDrawOverhang = 16.f;
  void BuildIndexes() const;
  bool AnyNrpnFollowerWantsMidi() const;
  void OfferMidi(IControl& c, const IMidiMsg& msg, const IMidiMsg& followed, IControl::EMidiInterest kind, int number);
  bool AddFontToContext(const std::string& fontID, const std::vector<unsigned char>& bytes);
  bool Drawing() const;

  IEditorDelegate& mDelegate;
  std::vector<std::unique_ptr<IControl>> mControls;
  std::unique_ptr<fwk::IPlatformView> mPlatform;
  std::unique_ptr<fwk::NanoVGRenderer> mRenderer;
  const fwk::ResourceTable* mResources = nullptr;
  // Decoded pixels and font bytes come from the process's ArtworkCache.
  std::map<std::string, std::shared_ptr<const BitmapData>> mBitmapCache;
  std::map<std::string, std::shared_ptr<const std::vector<unsigned char>>> mFonts;  // font ID -> file bytes
  // The controls by what MIDI they follow and by parameter (positions in
  // mControls, ascending), made from the controls when first needed after
  // they changed. generation counts the changes, so that a delivery notices
  // controls that come or go under it.
  struct ControlIndexes {
    bool valid = false;
    unsigned generation = 0;
    std::vector<int> midiAll;        // offered every message
    std::vector<int> nrpnFollowers;  // follow some NRPN
    std::vector<int> byCC[128];      // follow this controller
    std::vector<int> byNrpn[128];    // follow this NRPN
    std::vector<std::vector<int>> byParam;
    std::unordered_map<int, std::vector<int>> byTag;
  };
  mutable ControlIndexes mIndex;
  // The NRPN parameter number the last CC 98 named, or -1.
  int mNrpnNumber = -1;
  // This context's NanoVG image of each bitmap drawn so far (its texture the
  // context's own, or its share group's).
  std::map<const BitmapData*, int> mImages;
  std::vector<std::string> mErrors;
  std::vector<std::string> mMissingFontsReported;
  int mWidth;
  int mHeight;
  int mFPS;
  float mScale;
  int mMinW, mMaxW, mMinH, mMaxH;
  bool mWindowOpen = false;
  bool mFullRedraw = true;
  int mFramesDrawn = 0;
  FrameStats mLastFrameStats;
  bool mCullCovered = true;
  bool mCountFilledPixels = false;
  // Counts RemoveAllControls calls, so that a pending text entry knows
  // whether the control that opened it still exists.
  unsigned mControlSetGeneration = 0;
  IControl* mCapture = nullptr;
  IControl* mMouseOver = nullptr;
  float mMouseX = 0.f;
  float mMouseY = 0.f;
  bool mCursorHidden = false;
};

// The editor's graphics context for this build's platform; the delegate's
// mMakeGraphicsFunc returns it. The context takes the delegate's resources.
IGraphics* MakeGraphics(IEditorDelegate& dlg, int w, int h, int fps = 60, float scale = 1.f);

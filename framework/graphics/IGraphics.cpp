/*
 * Holds the editor's controls in attachment order, which is also drawing order from bottom to top,
 * and draws them through a NanoVG renderer on the platform view's GL context. Input goes to the
 * topmost control that can be hit, or to the control that captured the press. Parameter values,
 * control messages and MIDI reach controls through lookup tables that are rebuilt on demand.
 * ControlsChanged invalidates those tables and bumps a generation counter, and every delivery loop
 * checks that counter so it can carry on over the live list if a callback attaches or removes
 * controls. OpenWindow starts a timer that calls DrawFrame, which redraws only the dirty regions
 * and skips layers hidden under opaque controls.
 */
#include "framework/graphics/IGraphics.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>

#include "framework/graphics/ArtworkCache.h"
#include "framework/graphics/IControls.h"
#include "framework/graphics/NanoVGRenderer.h"
#include "framework/graphics/SharedTextures.h"
#include "framework/graphics/nanovg/NanoVGGL.h"
#include "framework/platform/IPlatformView.h"
#include "framework/plugin/IEditorDelegate.h"
#include "framework/plugin/IParam.h"
#include "nanovg.h"

namespace {

// Clamps each channel to 0..255, and the blend weight scales only the alpha. For example, A=200
// with weight 0.5 gives 200*0.5+0.5 = 100.5, which truncates to 100. A null blend draws at full
// weight.
NVGcolor ToNVG(const IColor& c, const IBlend* blend) {
  const float w = blend ? std::clamp(blend->mWeight, 0.f, 1.f) : 1.f;
  return nvgRGBA(static_cast<unsigned char>(std::clamp(c.R, 0, 255)),
                 static_cast<unsigned char>(std::clamp(c.G, 0, 255)),
                 static_cast<unsigned char>(std::clamp(c.B, 0, 255)),
                 static_cast<unsigned char>(std::clamp(static_cast<int>(static_cast<float>(c.A) * w + 0.5f), 0, 255)));
}

// Accepts the sfnt tags 0x00010000, "true", "OTTO" and "ttcf" in the first four bytes. Data
// shorter than 12 bytes is rejected before any comparison.
bool LooksLikeFont(const unsigned char* d, std::size_t n) {
  if (n < 12) return false;
  return (d[0] == 0 && d[1] == 1 && d[2] == 0 && d[3] == 0) || std::memcmp(d, "true", 4) == 0 ||
         std::memcmp(d, "OTTO", 4) == 0 || std::memcmp(d, "ttcf", 4) == 0;
}

}  // namespace

// A non-positive fps falls back to 60 and a non-positive scale to 1. The size limits start at half
// and double the initial size, so 400x300 allows widths 200..800 and heights 150..600.
IGraphics::IGraphics(IEditorDelegate& dlg, int w, int h, int fps, float scale)
    : mDelegate(dlg),
      mWidth(w),
      mHeight(h),
      mFPS(fps > 0 ? fps : 60),
      mScale(scale > 0.f ? scale : 1.f),
      mMinW(w / 2),
      mMaxW(w * 2),
      mMinH(h / 2),
      mMaxH(h * 2) {
  // The delegate's table is read once here; OpenEditorWindow fills it only if this left it null.
  mResources = dlg.GetResources();
}

IGraphics::~IGraphics() {
  // Controls go first: their destructors may still reach the context.
  RemoveAllControls();
  CloseWindow();
}

// --- Platform and window -----------------------------------------------------

void IGraphics::SetPlatform(std::unique_ptr<fwk::IPlatformView> view) {
  // The old view's timer and renderer go first, and the window counts as closed, so OpenWindow has
  // to run again for the new view.
  CloseWindow();
  mPlatform = std::move(view);
  if (mPlatform) mPlatform->SetEditor(this);
}

// Shows the last finished frame again without drawing any control; it draws a first frame only
// when none exists yet.
void IGraphics::RepaintWindow() {
  if (!mWindowOpen || !mRenderer || !mPlatform || !mPlatform->HasVisibleSurface()) return;
  if (!mPlatform->MakeCurrent()) return;
  // Nothing drawn yet: draw first; otherwise the last frame is shown again.
  if (mFramesDrawn == 0) {
    DrawFrame();
    return;
  }
  mRenderer->Present();
  mPlatform->SwapBuffers();
}

bool IGraphics::OpenWindow(void* parent) {
  // With no platform view, mWindowOpen stays false, so later calls keep returning true and
  // DrawFrame never draws.
  if (mWindowOpen) return true;
  // Without a platform view the editor runs windowless: controls, input and
  // dialogs (all dismissed) work, nothing is drawn.
  if (!mPlatform) return true;
  // The window is the panel size times the scale, in window pixels.
  if (!mPlatform->Open(parent, WindowWidth(), WindowHeight())) {
    AddError("the editor window or its OpenGL context could not be made");
    return false;
  }
  std::string error;
  mRenderer = fwk::NanoVGRenderer::Create(*mPlatform, error);
  if (!mRenderer) {
    AddError(error);
    // A failed renderer takes the platform window down with it, so no half-open window is left.
    mPlatform->Close();
    return false;
  }
  // NanoVG image handles belong to the previous context, so they are dropped. Fonts loaded before
  // any renderer existed were only stored in mFonts and are added to the new context here.
  mImages.clear();
  for (auto& f : mFonts) AddFontToContext(f.first, *f.second);
  mWindowOpen = true;
  mFullRedraw = true;
  // The interval is whole milliseconds: at 60 fps, 1000/60 = 16 ms, which is about 62.5 frames a
  // second.
  mPlatform->StartTimer(1000 / mFPS, [this] { DrawFrame(); });
  return true;
}

void IGraphics::CloseWindow() {
  if (!mPlatform) return;
  mPlatform->StopTimer();
  if (mRenderer) {
    // The renderer is destroyed while its own context is current.
    mPlatform->MakeCurrent();
    mRenderer.reset();
  }
  mPlatform->Close();
  mWindowOpen = false;
}

bool IGraphics::IsWindowOpen() const { return mWindowOpen; }

void IGraphics::OnHostIdle() {
  // When the platform reports that its idle call did the work, nothing more happens here.
  // Otherwise a frame is drawn, and DrawFrame itself does nothing while the window is closed.
  if (mPlatform && mWindowOpen && mPlatform->HostIdle()) return;
  DrawFrame();
}

// Null outside BeginFrame/EndFrame, so the drawing helpers below do nothing when called outside a
// control's Draw.
NVGcontext* IGraphics::GetDrawContext() const { return Drawing() ? mRenderer->Context() : nullptr; }

bool IGraphics::Drawing() const { return mRenderer && mRenderer->InFrame(); }

// --- Resources ------------------------------------------------------------------

void IGraphics::AddError(const std::string& text) {
  // Errors are kept in mErrors and echoed to stderr.
  mErrors.push_back(text);
  std::fprintf(stderr, "[graphics] %s\n", text.c_str());
}

bool IGraphics::LoadFont(const char* fontID, const char* fileName) {
  if (!fontID || !fileName) return false;
  // An ID that is already loaded returns true without the file being looked at.
  if (HasFont(fontID)) return true;
  const fwk::EmbeddedResource* res = mResources ? mResources->Find(fileName) : nullptr;
  if (!res) {
    AddError(std::string("font resource not found: ") + fileName);
    return false;
  }
  if (!LooksLikeFont(res->data, res->size)) {
    AddError(std::string("not a TrueType font: ") + fileName);
    return false;
  }
  // The bytes are shared through the process-wide artwork cache. Without a renderer they are only
  // stored, and OpenWindow adds them to the context later.
  std::shared_ptr<const std::vector<unsigned char>> bytes = fwk::ArtworkCache::Font(*res);
  if (mRenderer && !AddFontToContext(fontID, *bytes)) {
    AddError(std::string("font could not be read: ") + fileName);
    return false;
  }
  mFonts[fontID] = std::move(bytes);
  return true;
}

bool IGraphics::AddFontToContext(const std::string& fontID, const std::vector<unsigned char>& bytes) {
  // NanoVG only reads the bytes (it is told not to free them); they live in
  // mFonts for as long as this context.
  return nvgCreateFontMem(mRenderer->Context(), fontID.c_str(), const_cast<unsigned char*>(bytes.data()),
                          static_cast<int>(bytes.size()), 0) >= 0;
}

// Bitmaps are cached by file name alone, so loading the same file again with another frame count
// or orientation reuses the decoded pixels under the new layout. The pixel-count warning is given
// only on the first load.
IBitmap IGraphics::LoadBitmap(const char* fileName, int nStates, bool framesAreHorizontal) {
  if (!fileName) return IBitmap();
  auto it = mBitmapCache.find(fileName);
  if (it != mBitmapCache.end()) return IBitmap(it->second, nStates, framesAreHorizontal);
  const fwk::EmbeddedResource* res = mResources ? mResources->Find(fileName) : nullptr;
  if (!res) {
    AddError(std::string("bitmap resource not found: ") + fileName);
    return IBitmap();
  }
  std::string reason;
  std::shared_ptr<const BitmapData> data = fwk::ArtworkCache::Bitmap(*res, reason);
  if (!data) {
    AddError(std::string("bitmap could not be decoded: ") + fileName + " (" + reason + ")");
    return IBitmap();
  }
  mBitmapCache[fileName] = data;
  // For example, a vertical strip 2 pixels high loaded as 3 frames is reported, but the bitmap is
  // still returned.
  if (nStates > 1 && (framesAreHorizontal ? data->width : data->height) < nStates)
    AddError(std::string("bitmap has fewer pixels than frames: ") + fileName);
  return IBitmap(data, nStates, framesAreHorizontal);
}

// Maps each BitmapData to a NanoVG image of this context. No data or no renderer gives -1.
int IGraphics::RegisterImage(const IBitmap& bitmap) {
  const BitmapData* d = bitmap.GetData();
  if (!d || !mRenderer) return -1;
  auto it = mImages.find(d);
  if (it != mImages.end()) return it->second;
  NVGcontext* vg = mRenderer->Context();
  int image = -1;
  const unsigned long group = mPlatform->ShareGroup();
  // A share group of 0 means the context shares no textures with other editors.
  if (group == 0) {
    // A context of its own: the texture is this context's.
    image = nvgCreateImageRGBA(vg, d->width, d->height, 0, d->rgba.data());
  } else {
    // The group's texture, uploaded by whichever editor drew the bitmap first.
    const unsigned texture = fwk::SharedTextures::Get(group, bitmap.SharedData(), [&]() -> unsigned {
      // This runs only when the group has no texture for this data yet; it creates the image and
      // hands its GL texture to the group.
      image = fwk_nvgCreateSharedImageRGBA(vg, d->width, d->height, d->rgba.data());
      return image > 0 ? fwk_nvgImageTexture(vg, image) : 0;
    });
    // Here another editor made the texture, so this context wraps it in an image handle of its
    // own.
    if (image <= 0 && texture != 0) image = fwk_nvgImageFromTexture(vg, texture, d->width, d->height);
  }
  // A failed image is not remembered, so the next draw tries again.
  if (image > 0) mImages[d] = image;
  return image;
}

// --- Controls -----------------------------------------------------------------

IControl* IGraphics::AttachControl(IControl* control, int ctrlTag, const char* group) {
  // Takes ownership of the control. Tag, group, graphics pointer and initial parameter value are
  // all set before OnInit. The index is invalidated first so that a lookup made from OnInit or
  // OnAttached finds the new control. The final SetDirty(false) asks for a redraw without running
  // the action.
  if (!control) return nullptr;
  control->SetTag(ctrlTag);
  control->SetGroup(group);
  control->SetGraphics(this);
  // A control bound to a parameter starts out showing it.
  if (const IParam* p = mDelegate.GetParam(control->GetParamIdx())) control->SetValue(p->GetNormalized());
  mControls.emplace_back(control);
  ControlsChanged();
  control->OnInit();
  control->OnAttached();
  control->SetDirty(false);
  return control;
}

// Attached like any other control, so it lies beneath only the controls attached after it.
IControl* IGraphics::AttachPanelBackground(const IColor& color) {
  return AttachControl(new IPanelControl(GetBounds(), color));
}

// With several controls sharing a tag, the earliest attached one is returned.
IControl* IGraphics::GetControlWithTag(int ctrlTag) const {
  if (ctrlTag == kNoTag) return nullptr;
  BuildIndexes();
  auto it = mIndex.byTag.find(ctrlTag);
  return it == mIndex.byTag.end() ? nullptr : mControls[static_cast<std::size_t>(it->second.front())].get();
}

IControl* IGraphics::GetControl(int idx) const {
  return (idx >= 0 && idx < NControls()) ? mControls[static_cast<std::size_t>(idx)].get() : nullptr;
}

// Linear search; -1 means the pointer is not one of this context's controls.
int IGraphics::GetControlIdx(const IControl* control) const {
  for (std::size_t i = 0; i < mControls.size(); ++i)
    if (mControls[i].get() == control) return static_cast<int>(i);
  return -1;
}

void IGraphics::ForAllControls(const std::function<void(IControl&)>& func) {
  // The size is read again on each step, so controls that func attaches are visited too.
  for (std::size_t i = 0; i < mControls.size(); ++i) func(*mControls[i]);
}

void IGraphics::ForControlInGroup(const char* group, const std::function<void(IControl&)>& func) {
  // A null group matches nothing.
  if (!group) return;
  for (std::size_t i = 0; i < mControls.size(); ++i)
    if (mControls[i]->GetGroup() == group) func(*mControls[i]);
}

void IGraphics::ForControlWithParam(int paramIdx, const std::function<void(IControl&)>& func) {
  // kNoParameter matches nothing. Other negative indexes skip the table and use the linear scan
  // below.
  if (paramIdx == kNoParameter) return;
  BuildIndexes();
  std::size_t from = 0;
  if (paramIdx >= 0) {
    // An index beyond every bound parameter has no control.
    if (static_cast<std::size_t>(paramIdx) >= mIndex.byParam.size()) return;
    const unsigned generation = mIndex.generation;
    const std::vector<int>& bound = mIndex.byParam[static_cast<std::size_t>(paramIdx)];
    std::size_t k = 0;
    for (; k < bound.size(); ++k) {
      const int i = bound[k];
      func(*mControls[static_cast<std::size_t>(i)]);
      // Controls came, went or were rebound: the rest as the list is now.
      if (mIndex.generation != generation) {
        // From here on the cached list is stale. The scan continues over the live list just past
        // the control last called. For example, with bound controls {2, 5, 9}, if func on control
        // 5 attaches a control, controls 6 onward are checked by GetParamIdx.
        from = static_cast<std::size_t>(i) + 1;
        break;
      }
    }
    // Every bound control was called with the set unchanged, so no scan is needed.
    if (k == bound.size()) return;
  }
  for (std::size_t i = from; i < mControls.size(); ++i)
    if (mControls[i]->GetParamIdx() == paramIdx) func(*mControls[i]);
}

void IGraphics::RemoveAllControls() {
  // Capture and hover are cleared before the controls are destroyed, so neither points to a freed
  // control.
  mCapture = nullptr;
  mMouseOver = nullptr;
  mControls.clear();
  // This counter moves only when the whole set is dropped. Text entry callbacks compare it to tell
  // whether their control can still be trusted to exist.
  ++mControlSetGeneration;
  ControlsChanged();
  // Controls made later have seen no CC 98.
  mNrpnNumber = -1;
}

void IGraphics::ControlsChanged() {
  // Delivery loops in progress compare this generation to notice that the set changed under them.
  mIndex.valid = false;
  ++mIndex.generation;
}

// Rebuilt only after ControlsChanged. Each list is filled in attachment order, so every list is
// sorted ascending; DeliverMidi's merge depends on that. Controls that take all MIDI but report it
// unused are left out, and numbers outside 0..127 are ignored. byParam grows to the highest bound
// index plus one. Controls with no tag or a negative parameter appear in no list.
void IGraphics::BuildIndexes() const {
  if (mIndex.valid) return;
  mIndex.byTag.clear();
  mIndex.midiAll.clear();
  mIndex.nrpnFollowers.clear();
  for (auto& list : mIndex.byCC) list.clear();
  for (auto& list : mIndex.byNrpn) list.clear();
  for (auto& list : mIndex.byParam) list.clear();
  for (std::size_t i = 0; i < mControls.size(); ++i) {
    const IControl& c = *mControls[i];
    const int idx = static_cast<int>(i);
    int number = -1;
    switch (c.GetMidiInterest(number)) {
      case IControl::EMidiInterest::kAll:
        if (!c.GetMidiUnused()) mIndex.midiAll.push_back(idx);
        break;
      case IControl::EMidiInterest::kControlChange:
        if (number >= 0 && number < 128) mIndex.byCC[number].push_back(idx);
        break;
      case IControl::EMidiInterest::kNrpn:
        if (number >= 0 && number < 128) {
          mIndex.byNrpn[number].push_back(idx);
          // NRPN followers are also kept in one flat list, so that CC 98 can ask whether any of
          // them takes MIDI now.
          mIndex.nrpnFollowers.push_back(idx);
        }
        break;
      case IControl::EMidiInterest::kNone:
        break;
    }
    if (c.GetTag() != kNoTag) mIndex.byTag[c.GetTag()].push_back(idx);
    const int param = c.GetParamIdx();
    if (param >= 0) {
      if (static_cast<std::size_t>(param) >= mIndex.byParam.size())
        mIndex.byParam.resize(static_cast<std::size_t>(param) + 1);
      mIndex.byParam[static_cast<std::size_t>(param)].push_back(idx);
    }
  }
  mIndex.valid = true;
}

// Reads the tables without rebuilding them; DeliverMidi has built them just before.
bool IGraphics::AnyNrpnFollowerWantsMidi() const {
  for (int i : mIndex.nrpnFollowers)
    if (mControls[static_cast<std::size_t>(i)]->mWantsMidi) return true;
  return false;
}

void IGraphics::SetControlValueFromDelegate(int paramIdx, double normalized) {
  ForControlWithParam(paramIdx, [normalized](IControl& c) { c.SetValueFromDelegate(normalized); });
}

// Each message reaches the controls that take all MIDI, together with the controls that follow its
// one controller, in attachment order.
void IGraphics::DeliverMidi(const IMidiMsg& msg) {
  // Hidden controls take MIDI too: a page that is not shown still follows the instrument.
  BuildIndexes();
  using Interest = IControl::EMidiInterest;
  // What the message carries for the controls that follow one controller:
  // a control change, or an NRPN assembled from CC 98 and CC 38 (or a poly
  // aftertouch, which such controls take as an NRPN). Channels are ignored.
  Interest kind = Interest::kNone;
  int number = -1;
  IMidiMsg followed = msg;
  // A high nibble of 0xB is a control change and 0xA is polyphonic aftertouch.
  const int hi = msg.mStatus >> 4;
  // CC 38 becomes an NRPN only after some CC 98 has set the number. It is then rewritten with the
  // NRPN number in data 1 and the CC value in data 2. Before any CC 98 it reaches only controls
  // that take all MIDI, never the CC 38 followers.
  if (hi == 0xB && msg.mData1 == 38) {
    if (mNrpnNumber >= 0) {
      kind = Interest::kNrpn;
      number = mNrpnNumber;
      followed = IMidiMsg(msg.mOffset, kFollowedNrpnStatus, static_cast<uint8_t>(mNrpnNumber), msg.mData2);
    }
  } else if (hi == 0xB) {
    // Only controls that take MIDI now learn the number, as they would
    // if each kept its own.
    if (msg.mData1 == 98 && AnyNrpnFollowerWantsMidi()) mNrpnNumber = msg.mData2;
    // CC 98 itself is still delivered as a control change to CC 98 followers.
    kind = Interest::kControlChange;
    number = msg.mData1;
  } else if (hi == 0xA) {
    // The key number serves as the NRPN number, and followers receive the aftertouch message
    // unchanged, because followed still equals msg.
    kind = Interest::kNrpn;
    number = msg.mData1;
  }
  const std::vector<int>* followers = nullptr;
  if (number >= 0 && number < 128) followers = kind == Interest::kNrpn ? &mIndex.byNrpn[number] : &mIndex.byCC[number];

  // The controls offered every message and the followers, merged in
  // attachment order.
  constexpr int kEnd = 1 << 30;
  const unsigned generation = mIndex.generation;
  const std::vector<int>& all = mIndex.midiAll;
  std::size_t a = 0, f = 0;
  bool prune = false;
  for (;;) {
    const int ia = a < all.size() ? all[a] : kEnd;
    const int ifol = followers && f < followers->size() ? (*followers)[f] : kEnd;
    if (ia == kEnd && ifol == kEnd) break;
    const int i = std::min(ia, ifol);
    IControl& c = *mControls[static_cast<std::size_t>(i)];
    // A control has one interest, so it sits in at most one list, and the two heads are equal only
    // when both are exhausted.
    const bool takesAll = ia < ifol;
    if (takesAll)
      ++a;
    else
      ++f;
    // Controls not taking MIDI now stay listed and are simply skipped.
    if (c.mWantsMidi) c.OnMidi(takesAll ? msg : followed);
    // Controls came, went or were rebound (c among them, perhaps): the rest
    // as the list is now.
    if (mIndex.generation != generation) {
      // The rest is offered by walking the live list past the current control, with each control's
      // interest asked again. Pruning is skipped on this path.
      for (std::size_t j = static_cast<std::size_t>(i) + 1; j < mControls.size(); ++j)
        OfferMidi(*mControls[j], msg, followed, kind, number);
      return;
    }
    // A control that takes all MIDI can report itself unused only after its OnMidi has run, so the
    // check comes after the call.
    prune = prune || (takesAll && c.GetMidiUnused());
  }
  // Controls whose OnMidi does nothing are not offered MIDI again.
  if (prune)
    mIndex.midiAll.erase(
        std::remove_if(mIndex.midiAll.begin(), mIndex.midiAll.end(),
                       [this](int i) { return mControls[static_cast<std::size_t>(i)]->GetMidiUnused(); }),
        mIndex.midiAll.end());
}

// Applies the same rule as the indexed path, decided from the control's interest now. For example,
// a follower of CC 7 receives followed only when kind is a control change and number is 7; a
// control taking all MIDI receives the raw message.
void IGraphics::OfferMidi(IControl& c, const IMidiMsg& msg, const IMidiMsg& followed, IControl::EMidiInterest kind,
                          int number) {
  if (!c.mWantsMidi) return;
  int n = -1;
  const IControl::EMidiInterest interest = c.GetMidiInterest(n);
  if (interest == IControl::EMidiInterest::kAll) {
    if (!c.GetMidiUnused()) c.OnMidi(msg);
  } else if (interest != IControl::EMidiInterest::kNone && interest == kind && n == number) {
    c.OnMidi(followed);
  }
}

// A tag no control carries delivers nothing. kNoTag skips the table, and the scan below delivers
// the message to every untagged control.
void IGraphics::DeliverControlMsg(int ctrlTag, int msgTag, int dataSize, const void* pData) {
  BuildIndexes();
  std::size_t from = 0;
  if (ctrlTag != kNoTag) {
    auto it = mIndex.byTag.find(ctrlTag);
    if (it == mIndex.byTag.end()) return;
    const unsigned generation = mIndex.generation;
    const std::vector<int>& tagged = it->second;
    std::size_t k = 0;
    for (; k < tagged.size(); ++k) {
      const int i = tagged[k];
      mControls[static_cast<std::size_t>(i)]->OnMsgFromDelegate(msgTag, dataSize, pData);
      // Controls came, went or were retagged: the rest as the list is now.
      if (mIndex.generation != generation) {
        // The same continuation as ForControlWithParam: the scan resumes on the live list just
        // after the control that changed the set.
        from = static_cast<std::size_t>(i) + 1;
        break;
      }
    }
    if (k == tagged.size()) return;
  }
  for (std::size_t i = from; i < mControls.size(); ++i)
    if (mControls[i]->GetTag() == ctrlTag) mControls[i]->OnMsgFromDelegate(msgTag, dataSize, pData);
}

// Copies the caller's value to every other control bound to the same parameter, excluding the
// caller itself by address.
void IGraphics::UpdatePeers(IControl* caller) {
  if (!caller) return;
  const double v = caller->GetValue();
  ForControlWithParam(caller->GetParamIdx(), [caller, v](IControl& c) {
    if (&c != caller) c.SetValueFromDelegate(v);
  });
}

// --- Size ----------------------------------------------------------------------

int IGraphics::WindowWidth() const { return static_cast<int>(std::lround(static_cast<float>(mWidth) * mScale)); }

// Rounds to the nearest pixel; for example, 401 x 1.5 = 601.5 becomes 602.
int IGraphics::WindowHeight() const { return static_cast<int>(std::lround(static_cast<float>(mHeight) * mScale)); }

void IGraphics::SetSizeConstraints(int minW, int maxW, int minH, int maxH) {
  // Limits given in either order are sorted, so (800, 400) gives a minimum of 400 and a maximum of
  // 800.
  mMinW = std::min(minW, maxW);
  mMaxW = std::max(minW, maxW);
  mMinH = std::min(minH, maxH);
  mMaxH = std::max(minH, maxH);
}

void IGraphics::Resize(int w, int h, float scale) {
  // The request is clamped to the limits before the no-change test, so a request beyond them that
  // clamps to the current size does nothing.
  w = std::clamp(w, mMinW, mMaxW);
  h = std::clamp(h, mMinH, mMaxH);
  // A non-positive scale keeps the current scale.
  if (scale <= 0.f) scale = mScale;
  if (w == mWidth && h == mHeight && scale == mScale) return;
  mWidth = w;
  mHeight = h;
  mScale = scale;
  if (mPlatform && mWindowOpen) mPlatform->SetSize(WindowWidth(), WindowHeight());
  // The delegate hears the new size in window pixels, and its answer is not used.
  mDelegate.EditorResizeFromUI(WindowWidth(), WindowHeight());
  // Controls get OnResize only after the new size is stored, and then the whole panel is redrawn.
  for (std::size_t i = 0; i < mControls.size(); ++i) mControls[i]->OnResize();
  SetAllControlsDirty();
}

// --- Input ---------------------------------------------------------------------

IControl* IGraphics::GetMouseControl(float x, float y) const {
  // Controls that a layout keeps beyond the window's edge are out of reach.
  if (!GetBounds().Contains(x, y)) return nullptr;
  // Searches from the last attached control, which is drawn on top. Hidden, disabled and
  // mouse-ignoring controls are passed over, so the control under them can be hit.
  for (std::size_t i = mControls.size(); i-- > 0;) {
    IControl* c = mControls[i].get();
    if (c->IsHidden() || c->IsDisabled() || c->GetIgnoreMouse()) continue;
    if (c->IsHit(x, y)) return c;
  }
  return nullptr;
}

void IGraphics::ReleaseCapture() {
  mCapture = nullptr;
  // A cursor that a drag hid comes back when the press ends.
  if (mCursorHidden) HideMouseCursor(false);
}

void IGraphics::OnMouseDown(float x, float y, const IMouseMod& mod) {
  mMouseX = x;
  mMouseY = y;
  IControl* c = GetMouseControl(x, y);
  // Capture is set before the control's handler runs, so the handler can release it, for example
  // by opening a menu. A press on empty space captures nothing.
  mCapture = c;
  if (c) c->OnMouseDown(x, y, mod);
}

void IGraphics::OnMouseUp(float x, float y, const IMouseMod& mod) {
  mMouseX = x;
  mMouseY = y;
  IControl* c = mCapture;
  // Capture is released before the control sees the release, so the cursor is visible again and
  // hover tracking resumes for the OnMouseOver below.
  ReleaseCapture();
  if (c) c->OnMouseUp(x, y, mod);
  // The pointer may now rest on another control.
  OnMouseOver(x, y, IMouseMod());
}

void IGraphics::OnMouseDrag(float x, float y, float dX, float dY, const IMouseMod& mod) {
  mMouseX = x;
  mMouseY = y;
  // Only the captured control gets drags, and moves of zero length are dropped.
  if (mCapture && (dX != 0.f || dY != 0.f)) mCapture->OnMouseDrag(x, y, dX, dY, mod);
}

void IGraphics::OnMouseDblClick(float x, float y, const IMouseMod& mod) {
  mMouseX = x;
  mMouseY = y;
  IControl* c = GetMouseControl(x, y);
  if (!c) return;
  // Controls that treat a double click as a click get a new press and capture. The others get only
  // OnMouseDblClick, with no capture held.
  if (c->GetMouseDblAsSingleClick()) {
    OnMouseDown(x, y, mod);
  } else {
    ReleaseCapture();
    c->OnMouseDblClick(x, y, mod);
  }
}

void IGraphics::OnMouseWheel(float x, float y, const IMouseMod& mod, float d) {
  mMouseX = x;
  mMouseY = y;
  // Truncates toward zero: 0.6 becomes 0 and is dropped, and -1.7 becomes -1.
  d = std::trunc(d);
  if (d == 0.f) return;
  if (IControl* c = GetMouseControl(x, y)) c->OnMouseWheel(x, y, mod, d);
}

void IGraphics::OnMouseOver(float x, float y, const IMouseMod& mod) {
  mMouseX = x;
  mMouseY = y;
  // While a press is captured, hover stays where it was.
  if (mCapture) return;
  IControl* c = GetMouseControl(x, y);
  // OnMouseOut goes only to the control the pointer left, while the control under it gets
  // OnMouseOver on every move.
  if (c != mMouseOver && mMouseOver) mMouseOver->OnMouseOut();
  mMouseOver = c;
  if (c) c->OnMouseOver(x, y, mod);
}

void IGraphics::OnMouseOut() {
  // While a button is held the pressed control keeps the pointer.
  if (mCapture) return;
  if (mMouseOver) mMouseOver->OnMouseOut();
  mMouseOver = nullptr;
}

bool IGraphics::OnKeyDown(float x, float y, const IKeyPress& key) {
  // The captured control takes keys first, otherwise the control under the point; the result says
  // whether it handled the key.
  IControl* c = mCapture ? mCapture : GetMouseControl(x, y);
  return c && c->OnKeyDown(x, y, key);
}

bool IGraphics::OnKeyUp(float x, float y, const IKeyPress& key) {
  IControl* c = mCapture ? mCapture : GetMouseControl(x, y);
  return c && c->OnKeyUp(x, y, key);
}

// --- Frames ----------------------------------------------------------------------

bool IGraphics::IsDirty() const {
  // A dirty hidden control counts only if it was visible when last drawn, because its old image
  // must be cleared.
  if (mFullRedraw) return true;
  for (const auto& c : mControls)
    if (c->IsDirty() && (!c->IsHidden() || c->GetWasDrawnVisible())) return true;
  return false;
}

std::vector<IRECT> IGraphics::GetDirtyRegions() const {
  const IRECT panel = GetBounds();
  std::vector<IRECT> regions;
  if (mFullRedraw) {
    regions.push_back(panel);
    return regions;
  }
  // Clips to the panel, aligns to pixels and merges until the regions are pairwise disjoint. For
  // example, with [0,0,10,10] held, adding [5,5,20,20] removes it and stores [0,0,20,20]. The
  // merged rectangle is then tested against the remaining regions again.
  auto add = [&](const IRECT& r0) {
    IRECT r = r0.Intersect(panel).GetPixelAligned();
    if (r.Empty()) return;
    // Merge with every region it touches until none does.
    for (bool merged = true; merged;) {
      merged = false;
      for (std::size_t i = 0; i < regions.size(); ++i) {
        if (regions[i].Intersects(r)) {
          r = r.Union(regions[i]);
          regions.erase(regions.begin() + static_cast<std::ptrdiff_t>(i));
          merged = true;
          break;
        }
      }
    }
    regions.push_back(r);
  };
  for (const auto& c : mControls) {
    if (!c->IsDirty()) continue;
    // A control that stays hidden has nothing on screen to change.
    if (c->IsHidden() && !c->GetWasDrawnVisible()) continue;
    add(c->GetRECT());
    // A control that moved or resized also repaints the place where it was last drawn.
    if (c->GetWasDrawnVisible() && c->GetLastDrawnRECT() != c->GetRECT()) add(c->GetLastDrawnRECT());
  }
  return regions;
}

// Dirty regions alone cannot clear the whole panel, so this flag asks for one full-panel region.
void IGraphics::SetAllControlsDirty() { mFullRedraw = true; }

// Returns false when nothing is dirty or nothing could be drawn, and true once a frame is shown.
bool IGraphics::DrawFrame() {
  if (!mWindowOpen || !mRenderer || !mPlatform) return false;
  std::vector<IRECT> regions = GetDirtyRegions();
  if (regions.empty()) return false;
  if (!mPlatform->MakeCurrent()) return false;
  std::string error;
  // When preparation reports true, the whole panel is drawn instead of the dirty regions.
  if (mRenderer->PrepareFramebuffer(WindowWidth(), WindowHeight(), error)) regions.assign(1, GetBounds());
  if (!error.empty()) {
    AddError(error);
    // The marks below have not run, so the same controls stay dirty and the next frame tries
    // again.
    return false;
  }
  mRenderer->SetCountFilledPixels(mCountFilledPixels);
  // Marks first, so that a control dirtied while drawing is drawn next frame.
  for (auto& c : mControls) c->MarkDrawn();
  mFullRedraw = false;

  // Each area is drawn on its own, the GL scissor holding the rasteriser to
  // it and NanoVG's scissor matching it: the backdrop and every layer under
  // a control are filled only there. The framebuffer keeps the rest of the
  // panel from earlier frames (NanoVGRenderer.h). Within an area, what lies
  // under an opaque control is left out (CoverPieces).
  FrameStats stats;
  const long batchesBefore = mRenderer->Batches();
  NVGcontext* vg = mRenderer->Context();
  std::vector<Piece> pieces;
  for (const IRECT& region : regions) {
    // The region is rounded outward to window pixels. For example, at scale 2, L=10.3 gives
    // floor(20.6)=20 and R=20.2 gives ceil(40.4)=41.
    const PixelBox area{static_cast<int>(std::floor(region.L * mScale)),
                        static_cast<int>(std::floor(region.T * mScale)), static_cast<int>(std::ceil(region.R * mScale)),
                        static_cast<int>(std::ceil(region.B * mScale))};
    pieces.clear();
    // Limits how many times one area can be split around opaque controls.
    int budget = kMaxCoverSplits;
    if (mCullCovered)
      CoverPieces(area, region, pieces, budget);
    else
      pieces.push_back(Piece{area, -1});
    for (const Piece& piece : pieces) {
      const PixelBox& b = piece.box;
      mRenderer->BeginFrame(mScale, fwk::NanoVGRenderer::PixelRect{b.x0, b.y0, b.x1 - b.x0, b.y1 - b.y0});
      // The piece in panel units; its drawn extent allows for controls that
      // draw a little beyond their bounds.
      const IRECT pieceRect(static_cast<float>(b.x0) / mScale, static_cast<float>(b.y0) / mScale,
                            static_cast<float>(b.x1) / mScale, static_cast<float>(b.y1) / mScale);
      const IRECT reach = pieceRect.GetPadded(kDrawOverhang);
      // The piece box is rounded outward, so the region's own scissor keeps drawing inside the
      // dirty region.
      nvgScissor(vg, region.L, region.T, region.W(), region.H());
      nvgIntersectScissor(vg, pieceRect.L, pieceRect.T, pieceRect.W(), pieceRect.H());
      // No opaque control covers this piece, so the backdrop is filled first. Otherwise drawing
      // starts at the covering control, and everything beneath it is skipped.
      if (piece.first < 0) {
        nvgBeginPath(vg);
        nvgRect(vg, region.L, region.T, region.W(), region.H());
        nvgFillColor(vg, nvgRGBA(0, 0, 0, 255));
        nvgFill(vg);
      }
      for (std::size_t i = piece.first < 0 ? 0 : static_cast<std::size_t>(piece.first); i < mControls.size(); ++i) {
        IControl* c = mControls[i].get();
        // A control must touch both the dirty region and the padded piece to be drawn.
        if (c->IsHidden() || !c->GetRECT().Intersects(region) || !c->GetRECT().Intersects(reach)) continue;
        nvgSave(vg);
        c->Draw(*this);
        nvgRestore(vg);
        ++stats.controlDraws;
        if (mRenderer->SplitIfLarge()) {
          // A new batch starts with NanoVG's state reset.
          nvgScissor(vg, region.L, region.T, region.W(), region.H());
          nvgIntersectScissor(vg, pieceRect.L, pieceRect.T, pieceRect.W(), pieceRect.H());
        }
      }
      mRenderer->EndFrame();
      ++stats.pieces;
      stats.scissorPixels += mRenderer->LastScissorPixels();
      // The count stays -1 unless the renderer reports filled pixels, which happens only when
      // counting was turned on.
      if (mRenderer->LastFilledPixels() >= 0)
        stats.filledPixels = (stats.filledPixels < 0 ? 0 : stats.filledPixels) + mRenderer->LastFilledPixels();
    }
    ++stats.areas;
  }
  if (mPlatform->HasVisibleSurface()) {
    mRenderer->Present();
    mPlatform->SwapBuffers();
  } else {
    // No swap ends an offscreen frame: the frame is finished here, as a
    // window's swap waits for the frame before it. Otherwise the renderer's
    // threads fall behind and every queued frame keeps its memory.
    mRenderer->Finish();
  }
  // Counts only the batches this frame added.
  stats.batches = mRenderer->Batches() - batchesBefore;
  mLastFrameStats = stats;
  ++mFramesDrawn;
  return true;
}

void IGraphics::SetCountFilledPixels(bool count) { mCountFilledPixels = count; }

// For example, at scale 1 an edge at L=10.2 gives ceil 11 plus 1 = 12, and R=50.7 gives floor 50
// minus 1 = 49.
IGraphics::PixelBox IGraphics::OpaqueInside(const IRECT& r) const {
  // One window pixel in from every edge: the pixels left are wholly inside
  // the drawing whatever its rounding and antialiased edge.
  return PixelBox{static_cast<int>(std::ceil(r.L * mScale)) + 1, static_cast<int>(std::ceil(r.T * mScale)) + 1,
                  static_cast<int>(std::floor(r.R * mScale)) - 1, static_cast<int>(std::floor(r.B * mScale)) - 1};
}

void IGraphics::CoverPieces(const PixelBox& p, const IRECT& region, std::vector<Piece>& out, int& budget) const {
  // The topmost control whose opaque pixels reach into p: under it nothing
  // shows. It takes all of p, or the part it covers when that part is large
  // enough to be worth drawing apart; the rest of p is looked at again.
  for (std::size_t k = mControls.size(); k-- > 0;) {
    const IControl& c = *mControls[k];
    IRECT bounds;
    if (c.IsHidden() || !c.GetRECT().Intersects(region) || !c.GetOpaqueBounds(bounds)) continue;
    // Only where the area's own edge lets everything through: a pixel that
    // the area covers in part shows what lay there before, under all layers.
    PixelBox o = OpaqueInside(bounds);
    // Clipped inward to pixels lying wholly inside the dirty region.
    o.x0 = std::max(o.x0, static_cast<int>(std::ceil(region.L * mScale)));
    o.y0 = std::max(o.y0, static_cast<int>(std::ceil(region.T * mScale)));
    o.x1 = std::min(o.x1, static_cast<int>(std::floor(region.R * mScale)));
    o.y1 = std::min(o.y1, static_cast<int>(std::floor(region.B * mScale)));
    const PixelBox in{std::max(p.x0, o.x0), std::max(p.y0, o.y0), std::min(p.x1, o.x1), std::min(p.y1, o.y1)};
    if (in.x0 >= in.x1 || in.y0 >= in.y1) continue;
    // The control covers all of p, so the piece is drawn from that control upward.
    if (in.x0 == p.x0 && in.y0 == p.y0 && in.x1 == p.x1 && in.y1 == p.y1) {
      out.push_back(Piece{p, static_cast<int>(k)});
      return;
    }
    const long long inArea = static_cast<long long>(in.x1 - in.x0) * (in.y1 - in.y0);
    const long long pArea = static_cast<long long>(p.x1 - p.x0) * (p.y1 - p.y0);
    // A partial cover is split off only while budget remains, and only when it is at least
    // kMinCoverPiece and a quarter of p. For example, 1600 covered pixels in a 100x100 p is under
    // 2500, so the search moves to lower controls instead.
    if (budget <= 0 || inArea < kMinCoverPiece || inArea * 4 < pArea) continue;
    --budget;
    out.push_back(Piece{in, static_cast<int>(k)});
    // The bands of p around it: above, below, left, right.
    const PixelBox bands[4] = {
        {p.x0, p.y0, p.x1, in.y0}, {p.x0, in.y1, p.x1, p.y1}, {p.x0, in.y0, in.x0, in.y1}, {in.x1, in.y0, p.x1, in.y1}};
    // The bands above and below span p's full width, and the left and right bands span only the
    // covered rows. Each band is searched again from the topmost control, sharing the remaining
    // budget.
    for (const PixelBox& band : bands)
      if (band.x0 < band.x1 && band.y0 < band.y1) CoverPieces(band, region, out, budget);
    return;
  }
  // Nothing opaque reaches p, so it is drawn from the backdrop.
  out.push_back(Piece{p, -1});
}

bool IGraphics::ReadPixels(std::vector<uint8_t>& rgba, int& width, int& height) {
  // Needs an open window whose context can be made current.
  if (!mWindowOpen || !mRenderer || !mPlatform || !mPlatform->MakeCurrent()) return false;
  return mRenderer->ReadPixels(rgba, width, height);
}

// --- Drawing ---------------------------------------------------------------------

void IGraphics::FillRect(const IColor& color, const IRECT& r, const IBlend* blend) {
  // Like every helper below, this does nothing outside a frame.
  NVGcontext* vg = GetDrawContext();
  if (!vg) return;
  nvgBeginPath(vg);
  nvgRect(vg, r.L, r.T, r.W(), r.H());
  nvgFillColor(vg, ToNVG(color, blend));
  nvgFill(vg);
}

void IGraphics::DrawRect(const IColor& color, const IRECT& r, const IBlend* blend, float thickness) {
  NVGcontext* vg = GetDrawContext();
  if (!vg) return;
  // The path is inset by half the thickness so the stroke stays inside r. For example, with r from
  // 0 to 10 and thickness 2, the path runs from 1 to 9 and the stroke covers 0 to 10.
  const float h = 0.5f * thickness;
  nvgBeginPath(vg);
  nvgRect(vg, r.L + h, r.T + h, r.W() - thickness, r.H() - thickness);
  nvgStrokeColor(vg, ToNVG(color, blend));
  nvgStrokeWidth(vg, thickness);
  nvgStroke(vg);
}

void IGraphics::FillRoundRect(const IColor& color, const IRECT& r, float cr, const IBlend* blend) {
  NVGcontext* vg = GetDrawContext();
  if (!vg) return;
  nvgBeginPath(vg);
  nvgRoundedRect(vg, r.L, r.T, r.W(), r.H(), cr);
  nvgFillColor(vg, ToNVG(color, blend));
  nvgFill(vg);
}

void IGraphics::DrawRoundRect(const IColor& color, const IRECT& r, float cr, const IBlend* blend, float thickness) {
  NVGcontext* vg = GetDrawContext();
  if (!vg) return;
  const float h = 0.5f * thickness;
  nvgBeginPath(vg);
  nvgRoundedRect(vg, r.L + h, r.T + h, r.W() - thickness, r.H() - thickness, cr);
  nvgStrokeColor(vg, ToNVG(color, blend));
  nvgStrokeWidth(vg, thickness);
  nvgStroke(vg);
}

void IGraphics::FillCircle(const IColor& color, float cx, float cy, float r, const IBlend* blend) {
  NVGcontext* vg = GetDrawContext();
  if (!vg) return;
  nvgBeginPath(vg);
  nvgCircle(vg, cx, cy, r);
  nvgFillColor(vg, ToNVG(color, blend));
  nvgFill(vg);
}

void IGraphics::DrawCircle(const IColor& color, float cx, float cy, float r, const IBlend* blend, float thickness) {
  NVGcontext* vg = GetDrawContext();
  if (!vg) return;
  // Unlike the rectangles, the circle's stroke is centred on the radius and not inset.
  nvgBeginPath(vg);
  nvgCircle(vg, cx, cy, r);
  nvgStrokeColor(vg, ToNVG(color, blend));
  nvgStrokeWidth(vg, thickness);
  nvgStroke(vg);
}

void IGraphics::FillTriangle(const IColor& color, float x1, float y1, float x2, float y2, float x3, float y3,
                             const IBlend* blend) {
  NVGcontext* vg = GetDrawContext();
  if (!vg) return;
  nvgBeginPath(vg);
  nvgMoveTo(vg, x1, y1);
  nvgLineTo(vg, x2, y2);
  nvgLineTo(vg, x3, y3);
  nvgClosePath(vg);
  nvgFillColor(vg, ToNVG(color, blend));
  nvgFill(vg);
}

void IGraphics::DrawLine(const IColor& color, float x1, float y1, float x2, float y2, const IBlend* blend,
                         float thickness) {
  NVGcontext* vg = GetDrawContext();
  if (!vg) return;
  nvgBeginPath(vg);
  nvgMoveTo(vg, x1, y1);
  nvgLineTo(vg, x2, y2);
  nvgStrokeColor(vg, ToNVG(color, blend));
  nvgStrokeWidth(vg, thickness);
  nvgStroke(vg);
}

void IGraphics::DrawBitmap(const IBitmap& bitmap, const IRECT& bounds, int frame, const IBlend* blend) {
  if (!bitmap.IsValid()) return;
  const int n = bitmap.N();
  // The frame is clamped to 1..N. The source offset uses integer division: a strip 300 high with
  // N=3 gives frame 2 at srcY 100. The destination is one frame in size, whatever the size of
  // bounds.
  frame = std::clamp(frame, 1, n);
  int srcX = 0, srcY = 0;
  if (bitmap.GetFramesAreHorizontal())
    srcX = (frame - 1) * bitmap.W() / n;
  else
    srcY = (frame - 1) * bitmap.H() / n;
  const IRECT r(bounds.L, bounds.T, bounds.L + static_cast<float>(bitmap.FW()),
                bounds.T + static_cast<float>(bitmap.FH()));
  DrawBitmapRegion(bitmap, r, srcX, srcY, blend);
}

void IGraphics::DrawBitmapRegion(const IBitmap& bitmap, const IRECT& bounds, int srcX, int srcY, const IBlend* blend) {
  NVGcontext* vg = GetDrawContext();
  if (!vg || !bitmap.IsValid()) return;
  const int img = RegisterImage(bitmap);
  if (img < 0) return;
  // Whole window pixels, so that frames of a strip do not bleed into each other.
  const float x = std::round(bounds.L * mScale) / mScale;
  const float y = std::round(bounds.T * mScale) / mScale;
  const float alpha = blend ? std::clamp(blend->mWeight, 0.f, 1.f) : 1.f;
  // The whole bitmap is laid out as a pattern shifted so that (srcX, srcY) falls on the
  // destination corner. The rectangle fill then shows only that part. For example, at scale 2,
  // L=10.3 rounds to 21/2 = 10.5.
  NVGpaint paint = nvgImagePattern(vg, x - static_cast<float>(srcX), y - static_cast<float>(srcY),
                                   static_cast<float>(bitmap.W()), static_cast<float>(bitmap.H()), 0.f, img, alpha);
  nvgBeginPath(vg);
  nvgRect(vg, x, y, bounds.W(), bounds.H());
  nvgFillPaint(vg, paint);
  nvgFill(vg);
}

void IGraphics::DrawText(const IText& text, const char* str, const IRECT& bounds, const IBlend* blend) {
  NVGcontext* vg = GetDrawContext();
  // An empty string, a non-positive size or a font that is not loaded draws nothing. A missing
  // font is reported once per name.
  if (!vg || !str || !*str || text.mSize <= 0.f) return;
  if (nvgFindFont(vg, text.mFont.c_str()) < 0) {
    if (std::find(mMissingFontsReported.begin(), mMissingFontsReported.end(), text.mFont) ==
        mMissingFontsReported.end()) {
      mMissingFontsReported.push_back(text.mFont);
      AddError("text drawn with a font that was not loaded: " + text.mFont);
    }
    return;
  }
  // Centred alignment anchors at the middle of bounds; Near, Far, Top and Bottom anchor at the
  // matching edge.
  float x = bounds.MW(), y = bounds.MH();
  int align = 0;
  switch (text.mAlign) {
    case EAlign::Near:
      align |= NVG_ALIGN_LEFT;
      x = bounds.L;
      break;
    case EAlign::Center:
      align |= NVG_ALIGN_CENTER;
      break;
    case EAlign::Far:
      align |= NVG_ALIGN_RIGHT;
      x = bounds.R;
      break;
  }
  switch (text.mVAlign) {
    case EVAlign::Top:
      align |= NVG_ALIGN_TOP;
      y = bounds.T;
      break;
    case EVAlign::Middle:
      align |= NVG_ALIGN_MIDDLE;
      break;
    case EVAlign::Bottom:
      align |= NVG_ALIGN_BOTTOM;
      y = bounds.B;
      break;
  }
  nvgSave(vg);
  nvgFontFace(vg, text.mFont.c_str());
  nvgFontSize(vg, text.mSize);
  nvgFillColor(vg, ToNVG(text.mFGColor, blend));
  nvgTextAlign(vg, align);
  // Rotation turns the text about its anchor point.
  if (text.mAngle != 0.f) {
    nvgTranslate(vg, x, y);
    nvgRotate(vg, nvgDegToRad(text.mAngle));
    x = y = 0.f;
  }
  nvgText(vg, x, y, str, nullptr);
  nvgRestore(vg);
}

// Works outside a frame because it uses the renderer's context directly. Returns the advance width
// and sets bounds relative to a top-left origin at 0,0, or zero when the font is missing.
float IGraphics::MeasureText(const IText& text, const char* str, IRECT& bounds) {
  bounds = IRECT();
  if (!mRenderer || !str || nvgFindFont(mRenderer->Context(), text.mFont.c_str()) < 0) return 0.f;
  NVGcontext* vg = mRenderer->Context();
  nvgSave(vg);
  nvgFontFace(vg, text.mFont.c_str());
  nvgFontSize(vg, text.mSize);
  nvgTextAlign(vg, NVG_ALIGN_LEFT | NVG_ALIGN_TOP);
  float b[4] = {0, 0, 0, 0};
  const float w = nvgTextBounds(vg, 0.f, 0.f, str, nullptr, b);
  nvgRestore(vg);
  bounds = IRECT(b[0], b[1], b[2], b[3]);
  return w;
}

void IGraphics::PathClipRegion(const IRECT& r) {
  NVGcontext* vg = GetDrawContext();
  if (!vg) return;
  // Narrows the scissor for the current control; the nvgRestore after each Draw in DrawFrame
  // undoes it.
  nvgIntersectScissor(vg, r.L, r.T, r.W(), r.H());
}

// --- Dialogs and pop-ups -------------------------------------------------------------

IRECT IGraphics::ToWindow(const IRECT& r) const {
  return IRECT(r.L * mScale, r.T * mScale, r.R * mScale, r.B * mScale);
}

EMsgBoxResult IGraphics::ShowMessageBox(const char* text, const char* title, EMsgBoxType type,
                                        IMsgBoxCompletionHandlerFunc completion) {
  // Without a platform the result is kNoResult. The completion always runs before the call
  // returns.
  EMsgBoxResult result = kNoResult;
  if (mPlatform) result = mPlatform->ShowMessageBox(text ? text : "", title ? title : "", type);
  if (completion) completion(result);
  return result;
}

void IGraphics::PromptForFile(WDL_String& fileName, WDL_String& path, EFileAction action, const char* ext) {
  std::string chosen;
  if (mPlatform) chosen = mPlatform->PromptForFile(action, ext ? ext : "", fileName.Get(), path.Get());
  // fileName receives the full chosen path and path its directory, split at the last / or \. For
  // example, "C:\a\b.wav" gives the path "C:\a". Cancelling leaves both empty.
  fileName.Set(chosen.c_str());
  const std::size_t slash = chosen.find_last_of("/\\");
  path.Set(slash == std::string::npos ? "" : chosen.substr(0, slash).c_str());
}

void IGraphics::CreatePopupMenu(IControl& control, const std::vector<std::string>& items, int checkedIdx,
                                const IRECT& bounds) {
  // A press that opens a modal menu ends the press.
  ReleaseCapture();
  int chosen = -1;
  if (mPlatform) chosen = mPlatform->ShowPopupMenu(items, checkedIdx, ToWindow(bounds));
  // An index past the items, or no platform at all, reports -1.
  if (chosen >= static_cast<int>(items.size())) chosen = -1;
  control.OnPopupMenuSelection(chosen);
}

void IGraphics::CreateTextEntry(IControl& control, const IText& text, const IRECT& bounds, const char* str) {
  ReleaseCapture();
  // Without a platform the control is never told of a result.
  if (!mPlatform) return;
  IControl* target = &control;
  const unsigned generation = mControlSetGeneration;
  mPlatform->ShowTextEntry(ToWindow(bounds), text, str ? str : "", [this, target, generation](const char* result) {
    // The control may have gone with a layout change (and a new one may live at
    // its address); only the one that asked is told.
    if (generation == mControlSetGeneration && GetControlIdx(target) >= 0)
      target->OnTextEntryCompletion(result ? result : "");
  });
}

void IGraphics::HideMouseCursor(bool hide) {
  // Only a real change of state reaches the platform.
  if (hide == mCursorHidden) return;
  mCursorHidden = hide;
  if (mPlatform) mPlatform->HideMouseCursor(hide);
}

// --- Factory -----------------------------------------------------------------------

bool IGraphics::OpenEditorWindow(void* parent, const fwk::ResourceTable* resources) {
  // Resources given here are used only when the delegate supplied none.
  if (!mResources) mResources = resources;
  return OpenWindow(parent);
}

bool IGraphics::OnHostKey(bool down, const EditorKey& key) {
  const IKeyPress press(key.utf8, key.vk, key.shift, key.ctrl, key.alt);
  // Host key events carry no position, so they go to the last known pointer position.
  return down ? OnKeyDown(mMouseX, mMouseY, press) : OnKeyUp(mMouseX, mMouseY, press);
}

// The caller owns the result. If the platform factory gives no view, the editor runs windowless.
IGraphics* MakeGraphics(IEditorDelegate& dlg, int w, int h, int fps, float scale) {
  auto* g = new IGraphics(dlg, w, h, fps, scale);
  g->SetPlatform(fwk::CreatePlatformView());
  return g;
}

/*
 * Stock controls built on IControl: a panel, a bitmap display, knobs, sliders, a switch, a button,
 * text, a caption and a vector slider. The interactive ones turn mouse input into a normalised
 * value with SetValue followed by SetDirty(true), and Draw maps the value back to a bitmap frame
 * or to geometry. Bitmap controls also derive from IBitmapBase and pick frames with FrameForValue.
 * Sliders share ISliderControlBase's track and handle geometry, where GetHandleBounds and
 * ValueForPoint are inverse mappings. Captions and the vector slider rebuild their display string
 * after each SetDirty.
 */
#include "framework/graphics/IControls.h"

#include "framework/graphics/IGraphics.h"
#include "framework/plugin/IParam.h"

// --- IPanelControl ----------------------------------------------------------------

IPanelControl::IPanelControl(const IRECT& bounds, const IColor& color, bool drawFrame)
    : IControl(bounds), mColor(color), mDrawFrame(drawFrame) {
  // The panel only paints, so it is marked as ignoring the mouse.
  mIgnoreMouse = true;
}

void IPanelControl::Draw(IGraphics& g) {
  g.FillRect(mColor, mRECT, &mBlend);
  if (mDrawFrame) g.DrawRect(COLOR_DARK_GRAY, mRECT, &mBlend);
}

bool IPanelControl::GetOpaqueBounds(IRECT& bounds) const {
  // Reports opaque bounds only for a fully opaque colour at full blend weight; a disabled panel,
  // whose weight is below 1, reports none.
  if (mColor.A < 255 || mBlend.mWeight < 1.f) return false;
  bounds = mRECT;
  return true;
}

// --- IBitmapControl ------------------------------------------------------------------

IBitmapControl::IBitmapControl(float x, float y, const IBitmap& bitmap, int paramIdx)
    : IControl(BitmapBounds(x, y, bitmap), paramIdx), IBitmapBase(bitmap) {}

IBitmapControl::IBitmapControl(const IRECT& bounds, const IBitmap& bitmap, int paramIdx)
    : IControl(bounds, paramIdx), IBitmapBase(bitmap) {}

void IBitmapControl::Draw(IGraphics& g) { g.DrawBitmap(mBitmap, mRECT, FrameForValue(GetValue()), &mBlend); }

bool IBitmapControl::GetOpaqueBounds(IRECT& bounds) const {
  // No opaque area for an invalid bitmap, bitmap data not marked opaque, or a dimmed blend.
  if (!mBitmap.IsValid() || !mBitmap.GetData()->opaque || mBlend.mWeight < 1.f) return false;
  // Frames are drawn from the corner of the bounds; only the part within
  // the bounds is drawn at all.
  bounds = BitmapBounds(mRECT.L, mRECT.T, mBitmap).Intersect(mRECT);
  // A frame entirely outside the bounds leaves an empty intersection, so no opaque area is
  // claimed.
  return !bounds.Empty();
}

// --- Knobs ---------------------------------------------------------------------------

IKnobControlBase::IKnobControlBase(const IRECT& bounds, int paramIdx, EDirection direction, double gearing)
    : IControl(bounds, paramIdx), mDirection(direction), mGearing(gearing) {}

void IKnobControlBase::OnMouseDown(float /*x*/, float /*y*/, const IMouseMod& /*mod*/) {
  // The cursor is hidden only with mHideCursorOnDrag set and a graphics context attached;
  // OnMouseUp shows it again.
  if (mHideCursorOnDrag && mGraphics) mGraphics->HideMouseCursor(true);
}

void IKnobControlBase::OnMouseUp(float /*x*/, float /*y*/, const IMouseMod& /*mod*/) {
  if (mHideCursorOnDrag && mGraphics) mGraphics->HideMouseCursor(false);
}

void IKnobControlBase::OnMouseDrag(float /*x*/, float /*y*/, float dX, float dY, const IMouseMod& mod) {
  // Fine control multiplies the gearing by 10, so a drag moves the value a tenth as far.
  const double gearing = mod.FineControl() ? mGearing * 10.0 : mGearing;
  double v = GetValue();
  // Dragging up raises a vertical knob: T - B is negative.
  if (mDirection == EDirection::Vertical)
    v += static_cast<double>(dY) / static_cast<double>(mRECT.T - mRECT.B) / gearing;
  else
    v += static_cast<double>(dX) / static_cast<double>(mRECT.R - mRECT.L) / gearing;
  // With gearing 1 on a vertical knob 100 high, dY of -10 (upward) gives -10 / -100 = +0.1, or
  // +0.01 with fine control; SetDirty then clamps the result.
  SetValue(v);
  SetDirty(true);
}

void IKnobControlBase::OnMouseWheel(float /*x*/, float /*y*/, const IMouseMod& mod, float d) {
  // Each wheel notch moves 0.01, or 0.001 with fine control; d = 3 adds 0.03 before SetDirty
  // clamps.
  const double step = mod.FineControl() ? 0.001 : 0.01;
  SetValue(GetValue() + step * static_cast<double>(d));
  SetDirty(true);
}

IBKnobControl::IBKnobControl(float x, float y, const IBitmap& bitmap, int paramIdx, EDirection direction,
                             double gearing)
    : IKnobControlBase(BitmapBounds(x, y, bitmap), paramIdx, direction, gearing), IBitmapBase(bitmap) {}

IBKnobControl::IBKnobControl(const IRECT& bounds, const IBitmap& bitmap, int paramIdx, EDirection direction,
                             double gearing)
    : IKnobControlBase(bounds, paramIdx, direction, gearing), IBitmapBase(bitmap) {}

void IBKnobControl::Draw(IGraphics& g) { g.DrawBitmap(mBitmap, mRECT, FrameForValue(GetValue()), &mBlend); }

// --- Sliders -------------------------------------------------------------------------

ISliderControlBase::ISliderControlBase(const IRECT& bounds, int paramIdx, EDirection direction, double gearing,
                                       float handleSize)
    : IControl(bounds, paramIdx), mDirection(direction), mGearing(gearing), mTrack(bounds), mHandleSize(handleSize) {}

IRECT ISliderControlBase::GetHandleBounds(double value) const {
  // Clamping keeps the handle inside the track even for an out-of-range value.
  value = std::clamp(value, 0.0, 1.0);
  if (mDirection == EDirection::Vertical) {
    // Value 0 puts the handle at the bottom and 1 at the top; with a track from T 0 to B 110 and a
    // handle of 10, travel is 100 and value 0.5 gives top = 110 - 10 - 50 = 50.
    const float travel = mTrack.H() - mHandleSize;
    const float top = mTrack.B - mHandleSize - static_cast<float>(value) * travel;
    return IRECT(mTrack.L, top, mTrack.R, top + mHandleSize);
  }
  const float travel = mTrack.W() - mHandleSize;
  // Horizontal sliders run the other way: value 0 puts the handle at the left edge.
  const float left = mTrack.L + static_cast<float>(value) * travel;
  return IRECT(left, mTrack.T, left + mHandleSize, mTrack.B);
}

double ISliderControlBase::ValueForPoint(float x, float y) const {
  if (mDirection == EDirection::Vertical) {
    const float travel = mTrack.H() - mHandleSize;
    // When the handle fills the track there is no travel, so the current value is kept instead of
    // dividing by zero.
    if (travel <= 0.f) return GetValue();
    // Maps the handle centre back to a value; with B 110, handle 10 and y 55 it gives (110 - 5 -
    // 55) / 100 = 0.5.
    return std::clamp(static_cast<double>(mTrack.B - 0.5f * mHandleSize - y) / travel, 0.0, 1.0);
  }
  const float travel = mTrack.W() - mHandleSize;
  if (travel <= 0.f) return GetValue();
  return std::clamp(static_cast<double>(x - mTrack.L - 0.5f * mHandleSize) / travel, 0.0, 1.0);
}

void ISliderControlBase::OnMouseDown(float x, float y, const IMouseMod& /*mod*/) {
  if (mHideCursorOnDrag && mGraphics) mGraphics->HideMouseCursor(true);
  // A press on the handle, or anywhere with mOnlyHandle set, leaves the value alone so only
  // dragging moves it; otherwise the handle jumps to the point. The cursor is hidden in every
  // case.
  if (GetHandleBounds(GetValue()).Contains(x, y) || mOnlyHandle) return;
  SetValue(ValueForPoint(x, y));
  SetDirty(true);
}

void ISliderControlBase::OnMouseUp(float /*x*/, float /*y*/, const IMouseMod& /*mod*/) {
  if (mHideCursorOnDrag && mGraphics) mGraphics->HideMouseCursor(false);
}

void ISliderControlBase::OnMouseDrag(float /*x*/, float /*y*/, float dX, float dY, const IMouseMod& mod) {
  const double gearing = mod.FineControl() ? mGearing * 10.0 : mGearing;
  double v = GetValue();
  if (mDirection == EDirection::Vertical) {
    const float travel = mTrack.H() - mHandleSize;
    // Screen y grows downward, so dY is subtracted; at gearing 1 the handle follows the pointer
    // exactly, since the change is scaled by the same travel.
    if (travel > 0.f) v -= static_cast<double>(dY) / travel / gearing;
  } else {
    const float travel = mTrack.W() - mHandleSize;
    if (travel > 0.f) v += static_cast<double>(dX) / travel / gearing;
  }
  SetValue(std::clamp(v, 0.0, 1.0));
  SetDirty(true);
}

namespace {

// The bounds are one handle frame across the direction of travel and trackLength along it.
IRECT SliderBounds(float x, float y, float trackLength, const IBitmap& handle, EDirection dir) {
  if (dir == EDirection::Vertical) return IRECT(x, y, x + static_cast<float>(handle.FW()), y + trackLength);
  return IRECT(x, y, x + trackLength, y + static_cast<float>(handle.FH()));
}

// The handle's size is its frame extent along the direction of travel.
float HandleSize(const IBitmap& handle, EDirection dir) {
  return static_cast<float>(dir == EDirection::Vertical ? handle.FH() : handle.FW());
}

}  // namespace

IBSliderControl::IBSliderControl(float x, float y, float trackLength, int paramIdx, const IBitmap& handleBitmap,
                                 EDirection direction, double gearing)
    : ISliderControlBase(SliderBounds(x, y, trackLength, handleBitmap, direction), paramIdx, direction, gearing,
                         HandleSize(handleBitmap, direction)),
      IBitmapBase(handleBitmap) {}

IBSliderControl::IBSliderControl(const IRECT& bounds, int paramIdx, const IBitmap& handleBitmap, EDirection direction,
                                 double gearing)
    : ISliderControlBase(bounds, paramIdx, direction, gearing, HandleSize(handleBitmap, direction)),
      IBitmapBase(handleBitmap) {}

// The handle bitmap is always drawn with frame 1, at the position GetHandleBounds gives for the
// value.
void IBSliderControl::Draw(IGraphics& g) { g.DrawBitmap(mBitmap, GetHandleBounds(GetValue()), 1, &mBlend); }

// --- Switches and buttons ----------------------------------------------------------------

IBSwitchControl::IBSwitchControl(float x, float y, const IBitmap& bitmap, int paramIdx)
    : IBitmapControl(x, y, bitmap, paramIdx) {
  mDblAsSingleClick = true;
}

IBSwitchControl::IBSwitchControl(const IRECT& bounds, const IBitmap& bitmap, int paramIdx)
    : IBitmapControl(bounds, bitmap, paramIdx) {
  mDblAsSingleClick = true;
}

void IBSwitchControl::OnMouseDown(float /*x*/, float /*y*/, const IMouseMod& /*mod*/) {
  // Steps through n frames by 1/(n - 1); with 3 frames the values run 0, 0.5, 1.0, then 1.5 wraps
  // to 0. A single-frame bitmap toggles between 0 and 1.
  const int n = mBitmap.N();
  if (n > 1)
    SetValue(GetValue() + 1.0 / static_cast<double>(n - 1));
  else
    SetValue(GetValue() + 1.0);
  // The 1.001 limit lets an accumulated step that lands just over 1 still count as the last frame.
  if (GetValue() > 1.001) SetValue(0.0);
  SetDirty(true);
}

IBButtonControl::IBButtonControl(float x, float y, const IBitmap& bitmap, IActionFunction action)
    : IBitmapControl(x, y, bitmap) {
  // The bitmap base constructor takes no action, so it is set here; the button has no parameter,
  // so SetDirty(true) only runs this action.
  mActionFunc = std::move(action);
  mDblAsSingleClick = true;
}

IBButtonControl::IBButtonControl(const IRECT& bounds, const IBitmap& bitmap, IActionFunction action)
    : IBitmapControl(bounds, bitmap) {
  mActionFunc = std::move(action);
  mDblAsSingleClick = true;
}

void IBButtonControl::OnMouseDown(float /*x*/, float /*y*/, const IMouseMod& /*mod*/) {
  // The press sets 1 and runs the action; the release below returns to 0 with a redraw only, so
  // the action runs once per click.
  SetValue(1.0);
  SetDirty(true);
}

void IBButtonControl::OnMouseUp(float /*x*/, float /*y*/, const IMouseMod& /*mod*/) {
  SetValue(0.0);
  SetDirty(false);
}

// --- Text and captions ----------------------------------------------------------------------

ITextControl::ITextControl(const IRECT& bounds, const char* str, const IText& text, const IColor& bgColor)
    : IControl(bounds), mStr(str), mText(text), mBGColor(bgColor) {
  // Text only paints, so the mouse is ignored.
  mIgnoreMouse = true;
}

void ITextControl::Draw(IGraphics& g) {
  // A fully transparent background is not filled.
  if (mBGColor.A > 0) g.FillRect(mBGColor, mRECT, &mBlend);
  if (mStr.GetLength() > 0) g.DrawText(mText, mStr.Get(), mRECT, &mBlend);
}

void ITextControl::SetStr(const char* str) {
  // A null string compares as empty; an unchanged string causes no redraw.
  if (std::strcmp(mStr.Get(), str ? str : "") == 0) return;
  mStr.Set(str);
  SetDirty(false);
}

ICaptionControl::ICaptionControl(const IRECT& bounds, int paramIdx, const IText& text, const IColor& bgColor,
                                 bool showParamLabel)
    : ITextControl(bounds, "", text, bgColor), mShowParamLabel(showParamLabel) {
  // The parameter is bound after ITextControl's constructor, which takes none, and the mouse is
  // re-enabled so a click can open the editor.
  mParamIdx = paramIdx;
  mIgnoreMouse = false;
  mDblAsSingleClick = true;
}

void ICaptionControl::UpdateStr() {
  const IParam* p = GetParam();
  if (!p) return;
  WDL_String s;
  // Clamped because the stored value may still be out of range after a bare SetValue.
  p->GetDisplay(p->FromNormalized(std::clamp(GetValue(), 0.0, 1.0)), s);
  // The label is appended after a space only when it is not empty.
  if (mShowParamLabel && p->GetLabel()[0]) {
    s.Append(" ");
    s.Append(p->GetLabel());
  }
  // Assigned directly rather than through SetStr, because SetStr calls SetDirty, which calls back
  // into UpdateStr.
  mStr = s;
}

void ICaptionControl::SetDirty(bool triggerAction) {
  // The base runs first so the value is clamped and sent before the string is rebuilt from it.
  ITextControl::SetDirty(triggerAction);
  UpdateStr();
}

void ICaptionControl::Draw(IGraphics& g) {
  // Also rebuilt at draw time, so a value stored without SetDirty still shows.
  UpdateStr();
  ITextControl::Draw(g);
}

void ICaptionControl::OnMouseDown(float /*x*/, float /*y*/, const IMouseMod& /*mod*/) { PromptUserInput(); }

void ICaptionControl::PromptUserInput() {
  const IParam* p = GetParam();
  if (!p || !mGraphics) return;
  // A parameter with display texts gets the base class's menu.
  if (p->NDisplayTexts() > 0) {
    IControl::PromptUserInput();
    return;
  }
  UpdateStr();
  WDL_String text;
  p->GetDisplay(p->FromNormalized(std::clamp(GetValue(), 0.0, 1.0)), text);
  // Unlike the base class, the entry uses the caption's own text style instead of DEFAULT_TEXT.
  mGraphics->CreateTextEntry(*this, mText, mRECT, text.Get());
}

// --- IVSliderControl ------------------------------------------------------------------------

IVSliderControl::IVSliderControl(const IRECT& bounds, int paramIdx, const char* label, const IVStyle& style,
                                 bool valueIsEditable, EDirection direction, bool onlyHandle, float handleSize,
                                 float trackSize)
    : ISliderControlBase(bounds, paramIdx, direction, 1.0, handleSize),
      IVectorBase(style, label),
      mValueIsEditable(valueIsEditable),
      mTrackSize(trackSize) {
  mOnlyHandle = onlyHandle;
  mHideCursorOnDrag = style.hideCursor;
  // Layout reads the style and label held by IVectorBase, so it runs only once both bases are
  // built.
  Layout();
}

void IVSliderControl::Layout() {
  IRECT r = mRECT;
  mLabelBounds = IRECT();
  mValueBounds = IRECT();
  // A strip 2 taller than the label font is taken from the top, and likewise for the value font at
  // the bottom; a height of 100 with both fonts at 12 leaves 72 for the widget.
  if (mStyle.showLabel && !mLabelStr.empty() && mStyle.labelText.mSize > 0.f) {
    mLabelBounds = r.GetFromTop(mStyle.labelText.mSize + 2.f);
    r = r.GetReducedFromTop(mLabelBounds.H());
  }
  if (mStyle.showValue && mStyle.valueText.mSize > 0.f) {
    mValueBounds = r.GetFromBottom(mStyle.valueText.mSize + 2.f);
    r = r.GetReducedFromBottom(mValueBounds.H());
  }
  mWidgetBounds = r;
  // The handle geometry depends on the area left after the text strips, which is handed to
  // SetTrack here.
  SetTrack(r, mHandleSize);
}

// The string is built here because GetParam only returns the parameter once the graphics context
// is set.
void IVSliderControl::OnInit() { UpdateValueStr(); }

void IVSliderControl::UpdateValueStr() {
  const IParam* p = GetParam();
  if (p)
    p->GetDisplay(p->FromNormalized(std::clamp(GetValue(), 0.0, 1.0)), mValueStr);
  else
    mValueStr.SetFormatted(32, "%.2f", std::clamp(GetValue(), 0.0, 1.0));
}

// The display string follows every value change, whether or not the action runs.
void IVSliderControl::SetDirty(bool triggerAction) {
  ISliderControlBase::SetDirty(triggerAction);
  UpdateValueStr();
}

void IVSliderControl::OnMouseDown(float x, float y, const IMouseMod& mod) {
  // A click in the value strip opens the editor instead of moving the handle.
  if (mValueIsEditable && mValueBounds.Contains(x, y)) {
    PromptUserInput();
    return;
  }
  ISliderControlBase::OnMouseDown(x, y, mod);
}

void IVSliderControl::Draw(IGraphics& g) {
  const IColor& bg = GetColor(kBG);
  if (bg.A > 0) g.FillRect(bg, mRECT, &mBlend);
  if (!mLabelBounds.Empty()) g.DrawText(mStyle.labelText, mLabelStr.c_str(), mLabelBounds, &mBlend);
  if (!mValueBounds.Empty()) g.DrawText(mStyle.valueText, mValueStr.Get(), mValueBounds, &mBlend);

  const double v = std::clamp(GetValue(), 0.0, 1.0);
  const IRECT handle = GetHandleBounds(v);
  const float half = 0.5f * mHandleSize;
  if (mDirection == EDirection::Vertical) {
    const float cx = mWidgetBounds.MW();
    // The track is centred across the widget and inset by half a handle at each end, so the handle
    // centre's range matches the track's ends.
    const IRECT track(cx - 0.5f * mTrackSize, mTrack.T + half, cx + 0.5f * mTrackSize, mTrack.B - half);
    g.FillRect(GetColor(kX2), track, &mBlend);
    // The part from the handle centre down to the bottom is filled with kX1 to show the value.
    g.FillRect(GetColor(kX1), IRECT(track.L, handle.MH(), track.R, track.B), &mBlend);
    // The pressed colour is used while the pointer hovers or while this control holds the capture.
    const IColor& fill = GetMouseIsOver() || mGraphics->GetCapturedControl() == this ? GetColor(kPR) : GetColor(kFG);
    g.FillCircle(fill, cx, handle.MH(), half, &mBlend);
    if (mStyle.drawFrame) g.DrawCircle(GetColor(kFR), cx, handle.MH(), half, &mBlend, mStyle.frameThickness);
  } else {
    const float cy = mWidgetBounds.MH();
    const IRECT track(mTrack.L + half, cy - 0.5f * mTrackSize, mTrack.R - half, cy + 0.5f * mTrackSize);
    g.FillRect(GetColor(kX2), track, &mBlend);
    // A horizontal slider fills from the left end up to the handle centre.
    g.FillRect(GetColor(kX1), IRECT(track.L, track.T, handle.MW(), track.B), &mBlend);
    const IColor& fill = GetMouseIsOver() || mGraphics->GetCapturedControl() == this ? GetColor(kPR) : GetColor(kFG);
    g.FillCircle(fill, handle.MW(), cy, half, &mBlend);
    if (mStyle.drawFrame) g.DrawCircle(GetColor(kFR), handle.MW(), cy, half, &mBlend, mStyle.frameThickness);
  }
}

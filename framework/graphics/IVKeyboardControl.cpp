/*
 * Turns pointer events into MIDI notes and draws a piano keyboard over the note range
 * mMinNote..mMaxNote. SetNoteRange clamps the range, resets mPressed and calls Recalc, which fills
 * mWKWidth and mKeyLeft. GetKeyBounds, GetKeyAtPoint and Draw all read those two values, so they
 * would go stale if mRECT changed without a Recalc. A press or drag picks a key with
 * GetKeyAtPoint, marks it in mPressed, and SendNote passes note on or off to the delegate;
 * mTouchedNote holds the sounding note, or -1 when none. OnMidi marks keys through the same
 * mPressed, so mouse and MIDI marks share one set.
 */
#include "framework/graphics/IVKeyboardControl.h"

#include <algorithm>

#include "framework/graphics/IGraphics.h"
#include "framework/plugin/IEditorDelegate.h"

namespace {

// Fractions of a white key's width and of the keyboard's height that black keys take, used both in
// drawing and in hit testing.
constexpr float kBlackWidth = 0.6f;
constexpr float kBlackHeight = 0.6f;

// Pitch classes 1, 3, 6, 8 and 10 of each twelve-note octave are black. Callers pass notes already
// held in 0..127, so the remainder is never negative.
bool IsBlackNote(int note) {
  switch (note % 12) {
    case 1:
    case 3:
    case 6:
    case 8:
    case 10:
      return true;
    default:
      return false;
  }
}

}  // namespace

IVKeyboardControl::IVKeyboardControl(const IRECT& bounds, int minNote, int maxNote, bool roundedKeys,
                                     const IColor& whiteColor, const IColor& blackColor, const IColor& pressedColor,
                                     const IColor& frameColor, const IColor& hoverColor)
    : IControl(bounds),
      mMinNote(0),
      mMaxNote(0),
      mRoundedKeys(roundedKeys),
      mWKColor(whiteColor),
      mBKColor(blackColor),
      mPKColor(pressedColor),
      mFRColor(frameColor),
      mHLColor(hoverColor) {
  mWantsMidi = true;
  mDblAsSingleClick = true;
  // mMinNote and mMaxNote start at 0 and mWKWidth is still 0 here, so SetNoteRange sizes the keys
  // to the given bounds.
  SetNoteRange(minNote, maxNote, true);
}

bool IVKeyboardControl::IsBlackKey(int keyIdx) const { return IsBlackNote(mMinNote + keyIdx); }

bool IVKeyboardControl::IsKeyPressed(int keyIdx) const {
  // Out-of-range indices read as not pressed instead of indexing mPressed.
  return keyIdx >= 0 && keyIdx < NumKeys() && mPressed[static_cast<std::size_t>(keyIdx)];
}

void IVKeyboardControl::SetKeyPressed(int keyIdx, bool pressed) {
  if (keyIdx < 0 || keyIdx >= NumKeys()) return;
  // An unchanged mark returns early, so repeated note ons or drags over the same key ask for no
  // redraw.
  if (mPressed[static_cast<std::size_t>(keyIdx)] == pressed) return;
  mPressed[static_cast<std::size_t>(keyIdx)] = pressed;
  SetDirty(false);
}

void IVKeyboardControl::ClearAllKeys() {
  std::fill(mPressed.begin(), mPressed.end(), false);
  SetDirty(false);
}

void IVKeyboardControl::SetNoteRange(int minNote, int maxNote, bool keepWidth) {
  minNote = std::clamp(minNote, 0, 127);
  maxNote = std::clamp(maxNote, 0, 127);
  // Example: 80, 40 becomes 40..80, and -5, 200 becomes 0..127.
  if (minNote > maxNote) std::swap(minNote, maxNote);
  // This is read before Recalc below overwrites mWKWidth. It is 0 on the first call, which skips
  // the resize.
  const float oldWidth = mWKWidth;
  mMinNote = minNote;
  mMaxNote = maxNote;
  mPressed.assign(static_cast<std::size_t>(NumKeys()), false);
  if (!keepWidth && oldWidth > 0.f) {
    int whites = 0;
    for (int n = mMinNote; n <= mMaxNote; ++n) whites += IsBlackNote(n) ? 0 : 1;
    IRECT r = mRECT;
    // Example: 20-pixel keys over 48..72 (15 white keys) move the right edge to L + 300. The max
    // with 1 keeps a width for a range made of a single black note.
    r.R = r.L + oldWidth * static_cast<float>(std::max(whites, 1));
    SetTargetAndDrawRECTs(r);
  }
  Recalc();
  SetDirty(false);
}

void IVKeyboardControl::Recalc() {
  int whites = 0;
  for (int n = mMinNote; n <= mMaxNote; ++n) whites += IsBlackNote(n) ? 0 : 1;
  // Example: 48..72 holds 15 white notes, so a 300-wide control gives 20-pixel white keys.
  mWKWidth = mRECT.W() / static_cast<float>(std::max(whites, 1));
  mKeyLeft.assign(static_cast<std::size_t>(NumKeys()), 0.f);
  int whitesBefore = 0;
  for (int k = 0; k < NumKeys(); ++k) {
    const float border = mRECT.L + static_cast<float>(whitesBefore) * mWKWidth;
    if (IsBlackKey(k)) {
      // A black key is centred on the left border of the next white key. Note 49, after one white
      // key, has its border at L + 20 and starts at L + 14, 12 wide.
      mKeyLeft[static_cast<std::size_t>(k)] = border - 0.5f * kBlackWidth * mWKWidth;
    } else {
      mKeyLeft[static_cast<std::size_t>(k)] = border;
      ++whitesBefore;
    }
  }
}

IRECT IVKeyboardControl::GetKeyBounds(int keyIdx) const {
  if (keyIdx < 0 || keyIdx >= NumKeys()) return IRECT();
  const float left = mKeyLeft[static_cast<std::size_t>(keyIdx)];
  if (IsBlackKey(keyIdx))
    return IRECT(left, mRECT.T, left + kBlackWidth * mWKWidth, mRECT.T + kBlackHeight * mRECT.H());
  return IRECT(left, mRECT.T, left + mWKWidth, mRECT.B);
}

int IVKeyboardControl::GetKeyAtPoint(float x, float y) const {
  // A point beyond the keyboard counts as at its edge.
  x = std::clamp(x, mRECT.L + 2.f, mRECT.R - 2.f);
  y = std::clamp(y, mRECT.T + 2.f, mRECT.B - 2.f);
  const float blackW = kBlackWidth * mWKWidth;
  const float blackB = mRECT.T + kBlackHeight * mRECT.H();
  // Black keys are tested first because they lie over the tops of the white keys, so a point in
  // the top 60% over a black key picks the black key.
  for (int k = 0; k < NumKeys(); ++k) {
    if (!IsBlackKey(k)) continue;
    const float l = mKeyLeft[static_cast<std::size_t>(k)];
    if (x >= l && x < l + blackW && y >= mRECT.T && y < blackB) return k;
  }
  // White keys span the full height, so only x is checked here.
  for (int k = 0; k < NumKeys(); ++k) {
    if (IsBlackKey(k)) continue;
    const float l = mKeyLeft[static_cast<std::size_t>(k)];
    if (x >= l && x < l + mWKWidth) return k;
  }
  return -1;
}

float IVKeyboardControl::VelocityAt(int keyIdx, float y) const {
  float h = mRECT.H();
  if (IsBlackKey(keyIdx)) h *= kBlackHeight;
  // Velocity grows linearly downwards and reaches full at 95% of the key's height. On a 100-high
  // white key, y = T + 47.5 gives 0.5. The floor of 1/127 keeps a press at the very top from
  // sending velocity 0.
  const float v = (y - mRECT.T) / (0.95f * h);
  return std::clamp(v, 1.f / 127.f, 1.f);
}

void IVKeyboardControl::SendNote(int note, bool on, float velocity) {
  IEditorDelegate* dlg = GetDelegate();
  if (!dlg || note < 0 || note > 127) return;
  IMidiMsg msg;
  // Velocity 0.5 becomes 63 after truncation. The clamp to 1 keeps a note on from being read as a
  // note off.
  if (on)
    msg.MakeNoteOnMsg(note, std::clamp(static_cast<int>(velocity * 127.f), 1, 127), mNoteOffset);
  else
    msg.MakeNoteOffMsg(note, mNoteOffset);
  dlg->SendMidiMsgFromUI(msg);
}

void IVKeyboardControl::OnMouseDown(float x, float y, const IMouseMod& /*mod*/) {
  const int k = GetKeyAtPoint(x, y);
  if (k < 0) return;
  SetKeyPressed(k, true);
  SetDirty(false);
  mHoveredKey = k;
  const int note = mMinNote + k;
  // A press on the note already sounding sends nothing new.
  if (note != mTouchedNote) {
    mTouchedNote = note;
    mVelocity = VelocityAt(k, y);
    SendNote(note, true, mVelocity);
  }
  SetDirty(true);
}

void IVKeyboardControl::OnMouseDrag(float x, float y, float /*dX*/, float /*dY*/, const IMouseMod& /*mod*/) {
  const int k = GetKeyAtPoint(x, y);
  if (k < 0) return;
  SetKeyPressed(k, true);
  SetDirty(false);
  mHoveredKey = k;
  const int note = mMinNote + k;
  if (note == mTouchedNote) return;
  const int previous = mTouchedNote;
  mTouchedNote = note;
  mVelocity = VelocityAt(k, y);
  // The new note starts before the old one stops. The old key's mark is cleared by its index
  // relative to mMinNote.
  SendNote(note, true, mVelocity);
  if (previous >= 0) {
    SendNote(previous, false, 0.f);
    SetKeyPressed(previous - mMinNote, false);
  }
}

void IVKeyboardControl::OnMouseUp(float /*x*/, float /*y*/, const IMouseMod& /*mod*/) {
  if (mTouchedNote < 0) return;
  SetKeyPressed(mTouchedNote - mMinNote, false);
  SetDirty(false);
  SendNote(mTouchedNote, false, 0.f);
  mTouchedNote = -1;
  mHoveredKey = -1;
  mVelocity = 0.f;
  SetDirty(false);
}

void IVKeyboardControl::OnMouseOver(float x, float y, const IMouseMod& mod) {
  IControl::OnMouseOver(x, y, mod);
  const int k = GetKeyAtPoint(x, y);
  if (k != mHoveredKey) {
    mHoveredKey = k;
    SetDirty(false);
  }
}

void IVKeyboardControl::OnMouseOut() {
  IControl::OnMouseOut();
  if (mHoveredKey >= 0) SetDirty(false);
  mHoveredKey = -1;
  if (mTouchedNote < 0) return;
  // Nothing is sent and no mark is cleared; the keyboard only forgets the touch.
  mTouchedNote = -1;
  mVelocity = 0.f;
  SetDirty(false);
}

void IVKeyboardControl::OnMidi(const IMidiMsg& msg) {
  switch (msg.StatusMsg()) {
    case IMidiMsg::kNoteOn:
      // A note on with velocity 0 clears the key. Notes outside the range are dropped by
      // SetKeyPressed's bounds check.
      SetKeyPressed(msg.mData1 - mMinNote, msg.mData2 > 0);
      break;
    case IMidiMsg::kNoteOff:
      SetKeyPressed(msg.mData1 - mMinNote, false);
      break;
    case IMidiMsg::kControlChange:
      // Controller 123 clears every mark.
      if (msg.mData1 == 123) ClearAllKeys();
      break;
    default:
      break;
  }
}

void IVKeyboardControl::Draw(IGraphics& g) {
  const float cr = mRoundedKeys ? 3.f : 0.f;
  // The frame colour fills the whole area first. It shows through the 1-pixel gap left at each
  // white key's right edge.
  g.FillRect(mFRColor, mRECT, &mBlend);
  // White keys are drawn in the first pass and black keys in the second, so black keys cover the
  // white keys they overlap.
  for (int pass = 0; pass < 2; ++pass) {
    const bool black = pass == 1;
    for (int k = 0; k < NumKeys(); ++k) {
      if (IsBlackKey(k) != black) continue;
      IRECT key = GetKeyBounds(k);
      if (!black) key = key.GetPadded(0.f, 0.f, -1.f, 0.f);  // a line between white keys
      const IColor& fill = IsKeyPressed(k) ? mPKColor : (black ? mBKColor : mWKColor);
      if (cr > 0.f)
        g.FillRoundRect(fill, key, cr, &mBlend);
      else
        g.FillRect(fill, key, &mBlend);
      // The hover colour is drawn over the key's fill, so a translucent colour tints the key
      // instead of hiding it.
      if (k == mHoveredKey) g.FillRect(mHLColor, key, &mBlend);
    }
  }
}

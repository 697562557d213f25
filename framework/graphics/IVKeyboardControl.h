#pragma once
#include <vector>

#include "framework/graphics/IControl.h"
#include "framework/graphics/IGraphicsStructs.h"

// On-screen keyboard over a note range. White keys share the width; black
// keys are 0.6 of a white key wide and 0.6 of the height, centred on the
// border of the white keys they lie between. A press plays the key under the
// pointer (louder further down the key), a drag moves the note from key to
// key, the release or a drag onto another key ends it. Notes go to the
// delegate's SendMidiMsgFromUI on channel 1, marked with the offset of the
// plug-in's own messages. While it takes MIDI, the instrument's note on and
// off light and clear keys and CC 123 clears them all.
class IVKeyboardControl : public IControl {
 public:
  // Sample offset of the notes the keyboard sends: the plug-in's own messages.
  static constexpr int kOwnMsgOffset = -2;

  IVKeyboardControl(const IRECT& bounds, int minNote = 48, int maxNote = 72, bool roundedKeys = false,
                    const IColor& whiteColor = COLOR_WHITE, const IColor& blackColor = COLOR_BLACK,
                    const IColor& pressedColor = IColor(255, 90, 150, 230),
                    const IColor& frameColor = IColor(255, 40, 40, 40),
                    const IColor& hoverColor = IColor(70, 90, 150, 230));

  void Draw(IGraphics& g) override;
  void OnMouseDown(float x, float y, const IMouseMod& mod) override;
  void OnMouseUp(float x, float y, const IMouseMod& mod) override;
  void OnMouseDrag(float x, float y, float dX, float dY, const IMouseMod& mod) override;
  void OnMouseOver(float x, float y, const IMouseMod& mod) override;
  void OnMouseOut() override;
  void OnMidi(const IMidiMsg& msg) override;

  // New range (swapped when given high to low, held in 0..127). With
  // keepWidth the keys resize to fill the control; without, they keep their
  // width and the control's right edge moves. Every key's mark is cleared.
  void SetNoteRange(int minNote, int maxNote, bool keepWidth = true);
  int GetMinNote() const { return mMinNote; }
  int GetMaxNote() const { return mMaxNote; }
  int NumKeys() const { return mMaxNote - mMinNote + 1; }
  bool IsBlackKey(int keyIdx) const;
  bool IsKeyPressed(int keyIdx) const;
  void SetKeyPressed(int keyIdx, bool pressed);
  void ClearAllKeys();
  // Key index at a point (pulled inside the keyboard first), or -1.
  int GetKeyAtPoint(float x, float y) const;
  // Left edge and width of a key.
  IRECT GetKeyBounds(int keyIdx) const;
  float GetWhiteKeyWidth() const { return mWKWidth; }
  // Key under the held button, or -1.
  int GetTouchedKey() const { return mTouchedNote < 0 ? -1 : mTouchedNote - mMinNote; }
  int GetHoveredKey() const { return mHoveredKey; }
  float GetVelocity() const { return mVelocity; }
  void SetNoteMsgOffset(int offset) { mNoteOffset = offset; }

 private:
  void Recalc();
  // Velocity 0..1 for a press at height y on a key.
  float VelocityAt(int keyIdx, float y) const;
  void SendNote(int note, bool on, float velocity);

  int mMinNote;
  int mMaxNote;
  bool mRoundedKeys;
  IColor mWKColor, mBKColor, mPKColor, mFRColor, mHLColor;
  std::vector<bool> mPressed;
  std::vector<float> mKeyLeft;  // left edge of every key
  float mWKWidth = 0.f;
  int mTouchedNote = -1;
  int mHoveredKey = -1;
  float mVelocity = 0.f;
  int mNoteOffset = kOwnMsgOffset;
};

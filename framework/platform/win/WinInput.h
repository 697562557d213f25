#pragma once
// The parts of turning window messages into editor input that need no
// Windows headers, so they can be checked on any system.
namespace fwk {

// Mouse wheels report in units of 120 per notch; precise wheels and touch
// pads send less at a time. Partial turns add up until they make a notch,
// and a turn the other way drops what was left of the old direction.
class WheelAccumulator {
 public:
  static constexpr int kUnitsPerNotch = 120;

  // Whole notches to deliver for a message's delta (positive: away from the user).
  int Add(int delta) {
    if ((delta > 0 && mRest < 0) || (delta < 0 && mRest > 0)) mRest = 0;
    mRest += delta;
    const int notches = mRest / kUnitsPerNotch;
    mRest -= notches * kUnitsPerNotch;
    return notches;
  }
  void Reset() { mRest = 0; }

 private:
  int mRest = 0;
};

// Which buttons are down and where the pointer was last, so that moves with a
// button held become drags with a movement, and the capture is released only
// when the last button goes up.
class ButtonState {
 public:
  enum Button { kLeft = 1, kRight = 2, kMiddle = 4 };

  // A press; true when it is the first button down (the capture starts).
  bool Press(Button b) {
    const bool first = mHeld == 0;
    mHeld |= b;
    return first;
  }
  // A release; true when no button is left down (the capture ends).
  bool Release(Button b) {
    mHeld &= ~b;
    return mHeld == 0;
  }
  void ReleaseAll() { mHeld = 0; }
  bool AnyHeld() const { return mHeld != 0; }
  bool Held(Button b) const { return (mHeld & b) != 0; }

  // Records the position; returns the movement since the last one.
  void MoveTo(float x, float y, float& dX, float& dY) {
    dX = mHasPos ? x - mX : 0.f;
    dY = mHasPos ? y - mY : 0.f;
    mX = x;
    mY = y;
    mHasPos = true;
  }
  void ForgetPosition() { mHasPos = false; }

 private:
  int mHeld = 0;
  float mX = 0.f, mY = 0.f;
  bool mHasPos = false;
};

}  // namespace fwk

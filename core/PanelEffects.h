#pragma once
// Panel effects decided off the user-interface thread (host automation, the
// switchboard) travel to it as small plain records through one bounded ring.
// Producers serialise on a short lock; the user-interface thread drains the
// ring on each timer tick and applies the effects in order. Nothing allocates.
#include <array>
#include <cstddef>
#include <mutex>

#include "core/SpinLock.h"

struct PanelEffect {
  enum Kind : unsigned char {
    kIndicator,        // MIDI-active indicator: SetValue(value), SetDirty(true)
    kWantsMidi,        // every control's mWantsMidi := value != 0
    kDelayUnit,        // delay-unit switch `tag` (its parameter) now holds `value`
    kBankCaption,      // Preset Bank caption: SetValue(value), SetDirty(false)
    kProgramFeedback,  // Program caption: SetValue(value / 49), redraw; preset list row := value
    kKeyboardRange,    // on-screen keyboard: octave setting `value` (0 to 6)
  };
  Kind kind = kIndicator;
  int tag = 0;
  double value = 0.0;
};

class PanelEffectQueue {
 public:
  static constexpr std::size_t kCapacity = 1024;

  // [any] False (effect dropped) when the ring is full.
  bool Push(const PanelEffect& e) {
    std::lock_guard<SpinLock> lock(mLock);
    const std::size_t next = (mWrite + 1) % mRing.size();
    if (next == mRead) return false;
    mRing[mWrite] = e;
    mWrite = next;
    return true;
  }

  // [ui]
  bool Pop(PanelEffect& e) {
    std::lock_guard<SpinLock> lock(mLock);
    if (mRead == mWrite) return false;
    e = mRing[mRead];
    mRead = (mRead + 1) % mRing.size();
    return true;
  }

 private:
  SpinLock mLock;
  std::array<PanelEffect, kCapacity + 1> mRing{};
  std::size_t mWrite = 0;
  std::size_t mRead = 0;
};

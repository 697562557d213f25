#pragma once
// Panel effects decided off the user-interface thread (host automation, the
// switchboard) travel to it as small plain records through one bounded
// lock-free ring that any number of threads may feed; the user-interface
// thread drains it on each timer tick and applies the effects in order.
// Nothing allocates and nobody waits.
#include <atomic>
#include <cstddef>
#include <cstdint>

#include "framework/plugin/MpscQueue.h"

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

  // Effects are queued only while an editor is open, so the ring is made when
  // the first editor opens and kept until the plug-in goes.
  PanelEffectQueue() = default;
  PanelEffectQueue(const PanelEffectQueue&) = delete;
  PanelEffectQueue& operator=(const PanelEffectQueue&) = delete;
  ~PanelEffectQueue() { delete mRing.load(std::memory_order_relaxed); }

  // [ui] Makes the ring, before anything may be pushed.
  void Make() {
    if (!mRing.load(std::memory_order_relaxed))
      mRing.store(new MpscQueue<PanelEffect>(static_cast<int>(kCapacity)), std::memory_order_release);
  }

  // [any] False (effect dropped and counted) when the ring is full or not made.
  bool Push(const PanelEffect& e) {
    MpscQueue<PanelEffect>* ring = mRing.load(std::memory_order_acquire);
    if (ring && ring->Push(e)) return true;
    mDropped.fetch_add(1, std::memory_order_relaxed);
    return false;
  }

  // [ui]
  bool Pop(PanelEffect& e) {
    MpscQueue<PanelEffect>* ring = mRing.load(std::memory_order_relaxed);
    return ring && ring->Pop(e);
  }

  // [any] Effects dropped since construction.
  uint32_t Dropped() const { return mDropped.load(std::memory_order_relaxed); }

 private:
  std::atomic<MpscQueue<PanelEffect>*> mRing{nullptr};
  std::atomic<uint32_t> mDropped{0};
};

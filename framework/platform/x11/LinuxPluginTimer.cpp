// The plug-in timers of a Linux build: a list that the open editor's window
// runs from the host's user-interface thread (see PluginTimer.h).
#include <chrono>
#include <mutex>
#include <vector>

#include "framework/platform/PluginTimer.h"

namespace fwk {

namespace {

using Clock = std::chrono::steady_clock;

class LinuxPluginTimer;

// Held while ticks run, so that a plug-in destroyed on another thread waits
// for its tick to end; recursive, since a tick may make or destroy a plug-in
// on the same thread (a host's answer to an automation call).
std::recursive_mutex gLock;
std::vector<LinuxPluginTimer*>& Timers() {
  static std::vector<LinuxPluginTimer*> timers;
  return timers;
}

class LinuxPluginTimer : public PluginTimer {
 public:
  LinuxPluginTimer(int periodMs, std::function<void()> tick)
      : mPeriod(std::chrono::milliseconds(periodMs > 0 ? periodMs : 1)), mTick(std::move(tick)) {
    std::lock_guard<std::recursive_mutex> guard(gLock);
    Timers().push_back(this);
  }
  ~LinuxPluginTimer() override {
    std::lock_guard<std::recursive_mutex> guard(gLock);
    auto& timers = Timers();
    for (std::size_t i = 0; i < timers.size(); ++i) {
      if (timers[i] == this) {
        timers.erase(timers.begin() + static_cast<std::ptrdiff_t>(i));
        break;
      }
    }
  }
  // Runs the tick when its period has passed.
  void RunIfDue(Clock::time_point now, bool anyway) {
    if (!anyway && mRan && now - mLast < mPeriod) return;
    mRan = true;
    mLast = now;
    mTick();
  }

 private:
  Clock::duration mPeriod;
  std::function<void()> mTick;
  Clock::time_point mLast;
  bool mRan = false;
};

}  // namespace

std::unique_ptr<PluginTimer> StartPluginTimer(int periodMs, std::function<void()> tick) {
  return std::make_unique<LinuxPluginTimer>(periodMs, std::move(tick));
}

void RunDuePluginTimers(bool all) {
  std::lock_guard<std::recursive_mutex> guard(gLock);
  const Clock::time_point now = Clock::now();
  auto& timers = Timers();
  // By index: a tick may add or remove timers.
  for (std::size_t i = 0; i < timers.size(); ++i) timers[i]->RunIfDue(now, all);
}

}  // namespace fwk

// The plug-in timer on Windows: a thread timer without a window. Its callback
// receives only the timer's id, so the running timers are kept by id; a timer
// stopped while a tick is already queued finds nothing and does nothing.
#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#include <windows.h>

#include <map>
#include <mutex>

#include "framework/platform/PluginTimer.h"

namespace fwk {

namespace {

class WinPluginTimer;

std::mutex gTimersLock;
std::map<UINT_PTR, WinPluginTimer*>& Timers() {
  static std::map<UINT_PTR, WinPluginTimer*> timers;
  return timers;
}

class WinPluginTimer : public PluginTimer {
 public:
  WinPluginTimer(int periodMs, std::function<void()> tick) : mTick(std::move(tick)) {
    mId = SetTimer(nullptr, 0, static_cast<UINT>(periodMs > 0 ? periodMs : 1), &WinPluginTimer::Proc);
    if (!mId) return;
    std::lock_guard<std::mutex> lock(gTimersLock);
    Timers()[mId] = this;
  }
  ~WinPluginTimer() override {
    if (!mId) return;
    KillTimer(nullptr, mId);
    std::lock_guard<std::mutex> lock(gTimersLock);
    Timers().erase(mId);
  }
  bool Running() const { return mId != 0; }

 private:
  static void CALLBACK Proc(HWND, UINT, UINT_PTR id, DWORD) {
    WinPluginTimer* timer = nullptr;
    {
      std::lock_guard<std::mutex> lock(gTimersLock);
      auto it = Timers().find(id);
      if (it != Timers().end()) timer = it->second;
    }
    // The tick runs unlocked: it may start or stop timers (an editor opening).
    if (timer) timer->mTick();
  }

  std::function<void()> mTick;
  UINT_PTR mId = 0;
};

}  // namespace

std::unique_ptr<PluginTimer> StartPluginTimer(int periodMs, std::function<void()> tick) {
  auto timer = std::make_unique<WinPluginTimer>(periodMs, std::move(tick));
  if (!timer->Running()) return nullptr;
  return timer;
}

}  // namespace fwk

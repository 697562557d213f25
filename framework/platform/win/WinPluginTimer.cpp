// The plug-in timer on Windows: a thread timer without a window. Its callback
// receives only the timer's id, so the running timers are kept by id; a timer
// stopped while a tick is already queued finds nothing, and that callback
// kills the system timer.
#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#include <windows.h>

#include <condition_variable>
#include <map>
#include <mutex>
#include <thread>

#include "framework/platform/PluginTimer.h"

namespace fwk {

namespace {

class WinPluginTimer;

std::mutex gTimersLock;
std::condition_variable gTickEnded;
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
  // Stopped from another thread, the timer cannot be killed there (a thread
  // timer belongs to its thread): its next callback kills it. A tick in
  // progress on another thread is waited for; one on this thread is the
  // caller's own, destroying its timer from inside the tick.
  ~WinPluginTimer() override {
    if (!mId) return;
    KillTimer(nullptr, mId);
    std::unique_lock<std::mutex> lock(gTimersLock);
    Timers().erase(mId);
    if (mTicking && mTickThread == std::this_thread::get_id()) {
      *mGone = true;
      return;
    }
    gTickEnded.wait(lock, [this] { return !mTicking; });
  }
  bool Running() const { return mId != 0; }

 private:
  static void CALLBACK Proc(HWND, UINT, UINT_PTR id, DWORD) {
    WinPluginTimer* timer = nullptr;
    bool gone = false;
    {
      std::lock_guard<std::mutex> lock(gTimersLock);
      auto it = Timers().find(id);
      if (it == Timers().end()) {
        KillTimer(nullptr, id);
        return;
      }
      timer = it->second;
      if (timer->mTicking) return;  // a tick that pumps messages does not tick again inside
      timer->mTicking = true;
      timer->mTickThread = std::this_thread::get_id();
      timer->mGone = &gone;
    }
    // The tick runs unlocked: it may start or stop timers (an editor opening).
    timer->mTick();
    {
      std::lock_guard<std::mutex> lock(gTimersLock);
      if (!gone) timer->mTicking = false;
    }
    gTickEnded.notify_all();
  }

  std::function<void()> mTick;
  UINT_PTR mId = 0;
  // Under gTimersLock: whether a tick runs, on which thread, and where to
  // tell it that its own tick destroyed the timer.
  bool mTicking = false;
  std::thread::id mTickThread;
  bool* mGone = nullptr;
};

}  // namespace

std::unique_ptr<PluginTimer> StartPluginTimer(int periodMs, std::function<void()> tick) {
  auto timer = std::make_unique<WinPluginTimer>(periodMs, std::move(tick));
  if (!timer->Running()) return nullptr;
  return timer;
}

}  // namespace fwk

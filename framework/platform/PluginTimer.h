#pragma once
// The plug-in's own timer: it runs from the plug-in's construction to its
// destruction and ticks on the host's user-interface thread. On Windows a
// thread timer of the thread that made the plug-in drives it, whether or not
// the editor is open. On Linux the system has no such timer: the open
// editor's window drives every plug-in timer that is due (RunDuePluginTimers,
// on the thread the host opened the editor on); with no editor open, tests
// and tools call the plug-in's OnTimer themselves.
#include <functional>
#include <memory>

namespace fwk {

class PluginTimer {
 public:
  virtual ~PluginTimer() = default;
};

#if defined(_WIN32)
// A thread timer (SetTimer) calling tick every periodMs milliseconds while the
// thread dispatches messages. Destroying the object stops it and waits for a
// tick in progress on another thread.
std::unique_ptr<PluginTimer> StartPluginTimer(int periodMs, std::function<void()> tick);
#else
// Registers tick with the timers RunDuePluginTimers runs. Destroying the
// object unregisters it and waits for ticks in progress on another thread.
std::unique_ptr<PluginTimer> StartPluginTimer(int periodMs, std::function<void()> tick);
// [ui] Runs every registered tick whose period has passed since it last ran;
// with all, every tick now.
void RunDuePluginTimers(bool all = false);
#endif

}  // namespace fwk

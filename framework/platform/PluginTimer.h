#pragma once
// The plug-in's own timer: it runs from the plug-in's construction to its
// destruction and ticks on the thread that made the plug-in (the host's
// user-interface thread), whether or not the editor is open. Where the system
// gives no such timer (Linux builds, headless editors), the tick is driven by
// the caller: tests and tools call the plug-in's OnTimer themselves.
#include <functional>
#include <memory>

namespace fwk {

class PluginTimer {
 public:
  virtual ~PluginTimer() = default;
};

#if defined(_WIN32)
// A thread timer (SetTimer) calling tick every periodMs milliseconds while the
// thread dispatches messages. Destroying the object stops it.
std::unique_ptr<PluginTimer> StartPluginTimer(int periodMs, std::function<void()> tick);
#else
inline std::unique_ptr<PluginTimer> StartPluginTimer(int /*periodMs*/, std::function<void()> /*tick*/) {
  return nullptr;
}
#endif

}  // namespace fwk

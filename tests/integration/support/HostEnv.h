#pragma once
// A real host run that leaves nothing behind: home, cache, configuration and
// data folders inside a temporary folder.
#include <glob.h>

#include <string>
#include <utility>
#include <vector>

#include "tests/integration/support/Subprocess.h"

inline std::vector<std::pair<std::string, std::string>> IsolatedHostEnv(const TempDir& dir) {
  return {{"HOME", dir / "home"},          {"XDG_CACHE_HOME", dir / "cache"}, {"XDG_CONFIG_HOME", dir / "config"},
          {"XDG_DATA_HOME", dir / "data"}, {"XDG_RUNTIME_DIR", dir.Path()},   {"QT_QPA_PLATFORM", "offscreen"}};
}

// The first existing executable among the glob patterns, or "".
inline std::string FindInstalled(const std::vector<std::string>& patterns) {
  for (const std::string& pattern : patterns) {
    glob_t g{};
    if (glob(pattern.c_str(), 0, nullptr, &g) == 0) {
      for (std::size_t i = 0; i < g.gl_pathc; ++i) {
        const std::string path = g.gl_pathv[i];
        if (!FindProgram(path).empty()) {
          globfree(&g);
          return path;
        }
      }
    }
    globfree(&g);
  }
  return "";
}

// Every file under a folder whose name ends with the suffix.
std::vector<std::string> FilesEndingWith(const std::string& dir, const std::string& suffix);

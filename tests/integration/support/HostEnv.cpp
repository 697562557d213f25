/*
 * Walks a folder recursively and returns every entry path whose text ends with the suffix.
 */
#include "tests/integration/support/HostEnv.h"

#include <filesystem>

std::vector<std::string> FilesEndingWith(const std::string& dir, const std::string& suffix) {
  std::vector<std::string> out;
  // An error, such as a missing folder, ends the walk and returns whatever was collected; an empty
  // suffix matches every entry, folders included.
  std::error_code ec;
  for (auto it = std::filesystem::recursive_directory_iterator(dir, ec);
       !ec && it != std::filesystem::recursive_directory_iterator(); it.increment(ec)) {
    const std::string p = it->path().string();
    if (p.size() >= suffix.size() && p.compare(p.size() - suffix.size(), suffix.size(), suffix) == 0) out.push_back(p);
  }
  return out;
}

/*
 * Splits paths at the last '/' or '\\', accepting both on any system, and compares extensions
 * ASCII case-insensitively against the file-name part only.
 */
#include "framework/platform/FileNames.h"

#include <cctype>

namespace fwk {

namespace {

std::size_t LastSeparator(const std::string& path) { return path.find_last_of("/\\"); }

}  // namespace

bool HasExtension(const std::string& path, const std::string& ext) {
  if (ext.empty()) return true;
  const std::string suffix = "." + ext;
  // Measuring the name rather than the whole path means "dir/.fwkpreset" is refused as well.
  const std::string name = FileNamePart(path);
  // e.g. "a.fwkpreset" (11 characters) against the 10-character suffix passes on to the
  // comparison; ".fwkpreset" stops here.
  if (name.size() <= suffix.size()) return false;  // ".fwkpreset" alone names no file
  const std::size_t start = name.size() - suffix.size();
  for (std::size_t i = 0; i < suffix.size(); ++i) {
    const int a = std::tolower(static_cast<unsigned char>(name[start + i]));
    const int b = std::tolower(static_cast<unsigned char>(suffix[i]));
    if (a != b) return false;
  }
  return true;
}

std::string WithExtension(const std::string& path, const std::string& ext) {
  // "Bank" with "fwkpreset" gives "Bank.fwkpreset", while "BANK.FWKPRESET" comes back unchanged;
  // an empty path stays empty.
  if (path.empty() || HasExtension(path, ext)) return path;
  return path + "." + ext;
}

std::string FileNamePart(const std::string& path) {
  const std::size_t sep = LastSeparator(path);
  return sep == std::string::npos ? path : path.substr(sep + 1);
}

std::string FolderPart(const std::string& path) {
  const std::size_t sep = LastSeparator(path);
  return sep == std::string::npos ? std::string() : path.substr(0, sep);
}

}  // namespace fwk

#pragma once
// File-name rules of the editor's file dialogs, apart from the dialogs so
// they can be checked on any system. Extensions are given without the dot.
#include <string>

namespace fwk {

// Whether path ends in "." + ext, ignoring ASCII case as Windows does.
bool HasExtension(const std::string& path, const std::string& ext);
// path with "." + ext appended unless it already ends in it; an empty ext
// leaves path as it is.
std::string WithExtension(const std::string& path, const std::string& ext);
// The part after the last '/' or '\\'.
std::string FileNamePart(const std::string& path);
// The part before the last '/' or '\\', or empty when there is none.
std::string FolderPart(const std::string& path);

}  // namespace fwk

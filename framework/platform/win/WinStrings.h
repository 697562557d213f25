#pragma once
// UTF-8 (our strings) to and from UTF-16 (the wide Windows calls).
#include <string>

namespace fwk {

std::wstring Widen(const std::string& utf8);
std::string Narrow(const std::wstring& utf16);

}  // namespace fwk

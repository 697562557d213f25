#pragma once
// PNG encoding of RGBA pixels (top row first), for rendered panels and for
// bitmaps that tests make.
#include <cstdint>
#include <string>
#include <vector>

namespace fwk {

// The PNG file's bytes; empty on failure.
std::vector<uint8_t> EncodePng(const uint8_t* rgba, int width, int height);
bool WritePng(const std::string& path, const uint8_t* rgba, int width, int height);

}  // namespace fwk

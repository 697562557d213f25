#pragma once
// Bitmaps and fonts embedded in a plug-in binary, looked up by file name.
#include <cstddef>
#include <cstring>

namespace fwk {

struct EmbeddedResource {
  const char* name;           // file name, e.g. "knob32.png"
  const unsigned char* data;  // file bytes
  std::size_t size;
};

struct ResourceTable {
  const EmbeddedResource* items = nullptr;
  std::size_t count = 0;

  // [any] The resource with this file name, or null.
  const EmbeddedResource* Find(const char* name) const {
    if (!name) return nullptr;
    for (std::size_t i = 0; i < count; ++i)
      if (std::strcmp(items[i].name, name) == 0) return &items[i];
    return nullptr;
  }
};

}  // namespace fwk

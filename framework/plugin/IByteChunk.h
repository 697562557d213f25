#pragma once
#include <cstdint>
#include <cstring>
#include <type_traits>
#include <vector>

#include "framework/plugin/WDL_String.h"

// Growable byte buffer in the machine's byte order (little-endian on every
// build). Reads take a start position and return the position after what they
// read, or -1 when the bytes are not there.
class IByteChunk {
 public:
  // Appends the bytes; returns the new size.
  int PutBytes(const void* data, int size) {
    if (size <= 0) return Size();
    // Grow, then copy: GCC 12 at -O3 misreads vector::insert of a few bytes
    // as an overflow (a known false positive of -Wstringop-overflow).
    const std::size_t at = mBytes.size();
    mBytes.resize(at + static_cast<std::size_t>(size));
    std::memcpy(mBytes.data() + at, data, static_cast<std::size_t>(size));
    return Size();
  }

  template <typename T>
  int Put(const T* value) {
    static_assert(std::is_trivially_copyable<T>::value, "Put copies raw bytes: T must be trivially copyable");
    return PutBytes(value, static_cast<int>(sizeof(T)));
  }

  // A 32-bit signed length, then the characters without terminator.
  int PutStr(const char* text) {
    const int32_t n = text ? static_cast<int32_t>(std::strlen(text)) : 0;
    Put(&n);
    return PutBytes(text, n);
  }

  int GetBytes(void* out, int size, int startPos) const {
    if (startPos < 0 || size < 0 || static_cast<int64_t>(startPos) + size > Size()) return -1;
    if (size > 0) std::memcpy(out, mBytes.data() + startPos, static_cast<std::size_t>(size));
    return startPos + size;
  }

  template <typename T>
  int Get(T* value, int startPos) const {
    return GetBytes(value, static_cast<int>(sizeof(T)), startPos);
  }

  int GetStr(WDL_String& text, int startPos) const {
    int32_t n = 0;
    const int pos = Get(&n, startPos);
    if (pos < 0 || n < 0 || static_cast<int64_t>(pos) + n > Size()) return -1;
    text.Set(reinterpret_cast<const char*>(mBytes.data() + pos), n);
    return pos + n;
  }

  int Size() const { return static_cast<int>(mBytes.size()); }
  const uint8_t* GetData() const { return mBytes.data(); }
  uint8_t* GetData() { return mBytes.data(); }
  void Resize(int size) { mBytes.resize(size > 0 ? static_cast<std::size_t>(size) : 0); }
  void Clear() { mBytes.clear(); }

 private:
  std::vector<uint8_t> mBytes;
};

#pragma once
// Reads a fuzz input front to back in small fixed-size pieces; past the end
// every read gives zero. Seeds are written with the matching Put calls.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

class FuzzInput {
 public:
  FuzzInput(const uint8_t* data, std::size_t size) : mData(data), mSize(size) {}
  bool Empty() const { return mPos >= mSize; }
  std::size_t Remaining() const { return mPos < mSize ? mSize - mPos : 0; }
  const uint8_t* Here() const { return mData + mPos; }

  uint8_t U8() { return mPos < mSize ? mData[mPos++] : 0; }
  uint16_t U16() { return static_cast<uint16_t>(U8() | (U8() << 8)); }
  uint32_t U32() { return static_cast<uint32_t>(U16()) | (static_cast<uint32_t>(U16()) << 16); }

 private:
  const uint8_t* mData;
  std::size_t mSize;
  std::size_t mPos = 0;
};

class SeedWriter {
 public:
  SeedWriter& U8(unsigned v) {
    mBytes.push_back(static_cast<uint8_t>(v));
    return *this;
  }
  SeedWriter& U16(unsigned v) { return U8(v & 0xFF).U8((v >> 8) & 0xFF); }
  SeedWriter& U32(uint32_t v) { return U16(v & 0xFFFF).U16(v >> 16); }
  SeedWriter& Bytes(const void* p, std::size_t n) {
    const auto* b = static_cast<const uint8_t*>(p);
    mBytes.insert(mBytes.end(), b, b + n);
    return *this;
  }
  const std::vector<uint8_t>& Get() const { return mBytes; }

  // Writes the seed as <dir>/<name>; false when it cannot.
  bool Save(const std::string& dir, const std::string& name) const {
    std::FILE* f = std::fopen((dir + "/" + name).c_str(), "wb");
    if (!f) return false;
    const bool ok = std::fwrite(mBytes.data(), 1, mBytes.size(), f) == mBytes.size();
    return std::fclose(f) == 0 && ok;
  }

 private:
  std::vector<uint8_t> mBytes;
};

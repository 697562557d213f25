/*
 * Checks PNG and font files before they are embedded, and returns an empty string when a file
 * passes or a message naming the problem when it fails. For a PNG it walks the chunks, checking
 * bounds, CRC and the IHDR-first and IEND-last rules, and then fully decodes the pixels with
 * stb_image. For a font it walks the sfnt table directory, checking bounds and checksums, and then
 * opens the font with stb_truetype and looks up a set of letters. Both stb libraries are compiled
 * into this file as static code, with their warnings silenced.
 */
#include "FileChecks.h"

#include <cctype>
#include <cstdint>
#include <cstdio>
#include <cstring>

#if defined(__GNUC__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-function"
#pragma GCC diagnostic ignored "-Wsign-compare"
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#pragma GCC diagnostic ignored "-Wunused-parameter"
#pragma GCC diagnostic ignored "-Wunused-but-set-variable"
#pragma GCC diagnostic ignored "-Wimplicit-fallthrough"
#endif
#define STB_IMAGE_STATIC
#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_PNG
#define STBI_NO_STDIO
#include <stb_image.h>
#define STBTT_STATIC
#define STB_TRUETYPE_IMPLEMENTATION
#include <stb_truetype.h>
#if defined(__GNUC__)
#pragma GCC diagnostic pop
#endif

namespace fwk::embed {

namespace {

// Reads a big-endian word; the caller must have checked that four bytes remain.
uint32_t Be32(const unsigned char* p) {
  return (uint32_t(p[0]) << 24) | (uint32_t(p[1]) << 16) | (uint32_t(p[2]) << 8) | uint32_t(p[3]);
}

uint16_t Be16(const unsigned char* p) { return static_cast<uint16_t>((p[0] << 8) | p[1]); }

// Only the characters of s are lowered, so suffix must be given in lower case; with ".png",
// "LOGO.PNG" matches.
bool EndsWith(const std::string& s, const char* suffix) {
  const std::size_t n = std::strlen(suffix);
  if (s.size() < n) return false;
  for (std::size_t i = 0; i < n; ++i)
    if (std::tolower(static_cast<unsigned char>(s[s.size() - n + i])) != suffix[i]) return false;
  return true;
}

// A four-letter tag as text, with unprintable bytes shown as '?'.
std::string TagText(const unsigned char* p) {
  // These tags are also compared with "IHDR", "IEND" and "head"; because unprintable bytes become
  // '?', a tag holding them never matches any of those.
  std::string t(4, '?');
  for (int i = 0; i < 4; ++i)
    if (p[i] >= 0x20 && p[i] < 0x7F) t[static_cast<std::size_t>(i)] = static_cast<char>(p[i]);
  return t;
}

// Both values are passed as unsigned long long, so every format must use %llu. Text longer than
// 159 characters is cut short.
std::string Format(const char* fmt, unsigned long long a, unsigned long long b = 0) {
  char buf[160];
  std::snprintf(buf, sizeof(buf), fmt, a, b);
  return buf;
}

// The standard reflected CRC-32 used by PNG (polynomial 0xEDB88320, with all-ones start and final
// inversion). Its table is built once, on the first call.
uint32_t Crc32(const unsigned char* p, std::size_t n) {
  static const auto table = [] {
    struct T {
      uint32_t v[256];
    } t{};
    for (uint32_t i = 0; i < 256; ++i) {
      uint32_t c = i;
      for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
      t.v[i] = c;
    }
    return t;
  }();
  uint32_t c = 0xFFFFFFFFu;
  for (std::size_t i = 0; i < n; ++i) c = table.v[(c ^ p[i]) & 0xFF] ^ (c >> 8);
  return c ^ 0xFFFFFFFFu;
}

}  // namespace

FileKind KindOf(const std::string& name) {
  if (EndsWith(name, ".png")) return FileKind::Png;
  if (EndsWith(name, ".ttf") || EndsWith(name, ".otf")) return FileKind::Font;
  return FileKind::Unknown;
}

std::string CheckPng(const std::string& data, int& width, int& height) {
  // Cleared first so that every failure leaves 0 x 0.
  width = height = 0;
  static const unsigned char kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  const auto* d = reinterpret_cast<const unsigned char*>(data.data());
  const std::size_t n = data.size();
  if (n < 8 || std::memcmp(d, kSignature, 8) != 0) return "no PNG signature";

  std::size_t pos = 8;
  bool first = true;
  for (;;) {
    // pos never passes n, because it only advances after the length check below proves that 12 +
    // len bytes remain, so this subtraction cannot wrap.
    if (n - pos < 12) return Format("truncated: the file ends inside a chunk header at byte %llu", pos);
    const uint32_t len = Be32(d + pos);
    const std::string type = TagText(d + pos + 4);
    // PNG caps chunk lengths at 2^31 - 1. For example, with n 100, pos 80 and len 10, only 100 -
    // 80 - 12 = 8 bytes remain, so the chunk is truncated.
    if (len > 0x7FFFFFFFu || n - pos - 12 < len)
      return "truncated: chunk " + type + Format(" of %llu bytes at byte %llu runs past the end of the file", len, pos);
    // The CRC covers the type and the data (len + 4 bytes) and is stored right after the data.
    const uint32_t stored = Be32(d + pos + 8 + len);
    if (Crc32(d + pos + 4, len + 4) != stored)
      return "chunk " + type + Format(" at byte %llu has a wrong CRC (damaged data)", pos);
    // Tested after the CRC, so a damaged first chunk is reported as damaged rather than as
    // misnamed.
    if (first && type != "IHDR") return "the first chunk is " + type + ", not IHDR";
    first = false;
    pos += 12 + len;
    // pos has already moved past IEND, so the test below measures only what follows it.
    if (type == "IEND") break;
  }
  if (pos != n) return Format("%llu bytes of junk after the IEND chunk", n - pos);

  int comp = 0;
  // Decodes to four channels for the test only; the pixels are freed at once.
  unsigned char* pixels = stbi_load_from_memory(d, static_cast<int>(n), &width, &height, &comp, 4);
  if (!pixels) {
    // Cleared again, because stb may have written a size before it failed.
    width = height = 0;
    return std::string("the pixels do not decode (") + stbi_failure_reason() + ")";
  }
  stbi_image_free(pixels);
  return std::string();
}

std::string CheckFont(const std::string& data) {
  const auto* d = reinterpret_cast<const unsigned char*>(data.data());
  const std::size_t n = data.size();
  // Twelve bytes is the sfnt header: version, table count and three search fields.
  if (n < 12) return "too short for a font";
  const uint32_t version = Be32(d);
  if (std::memcmp(d, "ttcf", 4) == 0) return "a font collection, not a single font";
  if (version != 0x00010000u && std::memcmp(d, "true", 4) != 0 && std::memcmp(d, "OTTO", 4) != 0)
    return "not a TrueType or OpenType font (no sfnt version at its start)";

  const std::size_t numTables = Be16(d + 4);
  if (numTables == 0) return "no tables";
  // numTables is at most 65535, so this product cannot overflow size_t.
  if (12 + 16 * numTables > n)
    return Format("truncated: the directory of %llu tables runs past the end of the file", numTables);
  for (std::size_t i = 0; i < numTables; ++i) {
    const unsigned char* rec = d + 12 + 16 * i;
    const std::string tag = TagText(rec);
    // These are 64-bit, so offset + length cannot wrap.
    const uint64_t offset = Be32(rec + 8), length = Be32(rec + 12);
    if (offset + length > n)
      return "truncated: table '" + tag +
             Format("' (%llu bytes at byte %llu) runs past the end of the file", length, offset);
    // Sum of the table's big-endian words, zero-padded; the head table's
    // checkSumAdjustment (its third word) does not count.
    uint32_t sum = 0;
    // A partial last word is padded with zeros: for length 6, the second word holds bytes 4 and 5
    // followed by two zeros. The sum wraps modulo 2^32.
    for (uint64_t w = 0; w < length; w += 4) {
      unsigned char word[4] = {0, 0, 0, 0};
      for (uint64_t k = 0; k < 4 && w + k < length; ++k) word[k] = d[offset + w + k];
      if (tag == "head" && w == 8) continue;
      sum += Be32(word);
    }
    if (sum != Be32(rec + 4)) return "table '" + tag + "' has a wrong checksum (damaged data)";
  }

  stbtt_fontinfo info;
  // Glyph lookups below need the cmap table that this call locates.
  if (!stbtt_InitFont(&info, d, 0)) return "does not open as a font (a required table is missing)";
  static const char kLetters[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
  // Index 0 is the missing-glyph entry, so each of the 62 characters must map to a real glyph
  // below numGlyphs.
  for (const char* c = kLetters; *c; ++c) {
    const int glyph = stbtt_FindGlyphIndex(&info, *c);
    if (glyph <= 0 || glyph >= info.numGlyphs) return std::string("no glyph for '") + *c + "'";
  }
  return std::string();
}

}  // namespace fwk::embed

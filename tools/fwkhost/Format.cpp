/*
 * Formats numbers, bytes and text into fixed forms built from integer arithmetic, and parses
 * command words. Fixed6 scales a value to millionths and prints the whole and fractional parts as
 * integers. Hex, Quoted and FourChars build their text byte by byte, with the first two sharing
 * one digit table. Every parser fails unless the whole text is consumed.
 */
#include "tools/fwkhost/Format.h"

#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <cstring>

namespace fmt {

namespace {

const char kHexDigits[] = "0123456789ABCDEF";

std::string Hex(uint32_t value, int digits) {
  std::string s = "0x";
  // Nibbles go out most significant first, so Hex(0xAB, 2) gives "0xAB".
  for (int i = digits - 1; i >= 0; --i) s += kHexDigits[(value >> (4 * i)) & 0xF];
  return s;
}

}  // namespace

std::string Fixed6(double value) {
  if (std::isnan(value)) return "nan";
  if (std::isinf(value)) return value > 0 ? "inf" : "-inf";
  const bool negative = value < 0;
  // For example, -1.5 scales to 1500000, which splits into whole part 1 and fraction "500000",
  // giving "-1.500000".
  const double scaled = std::round(std::fabs(value) * 1e6);
  // Past 9e18 millionths the value no longer fits the unsigned 64-bit quotient, so only "huge" is
  // printed.
  if (scaled > 9e18) return negative ? "-huge" : "huge";
  const auto q = static_cast<unsigned long long>(scaled);
  std::string frac = std::to_string(q % 1000000ULL);
  // Left-pads the fraction to six digits, so 5 millionths gives "000005".
  frac.insert(0, 6 - frac.size(), '0');
  // A negative value that rounds to zero, such as -0.0000001, prints "0.000000" with no sign.
  std::string s = negative && q != 0 ? "-" : "";
  return s + std::to_string(q / 1000000ULL) + "." + frac;
}

std::string Hex32(uint32_t value) { return Hex(value, 8); }

std::string Hex8(uint8_t value) { return Hex(value, 2); }

std::string Quoted(const std::string& text) {
  std::string s = "\"";
  for (const char c : text) {
    const auto u = static_cast<unsigned char>(c);
    if (c == '"' || c == '\\') {
      s += '\\';
      s += c;
    } else if (u < 0x20 || u >= 0x7F) {
      s += "\\x";
      s += kHexDigits[u >> 4];
      s += kHexDigits[u & 0xF];
    } else {
      s += c;
    }
  }
  return s + "\"";
}

std::string FourChars(int32_t id) {
  const auto u = static_cast<uint32_t>(id);
  std::string s = "'";
  for (int shift = 24; shift >= 0; shift -= 8) {
    const auto c = static_cast<unsigned char>((u >> shift) & 0xFF);
    s += (c >= 0x20 && c < 0x7F) ? static_cast<char>(c) : '.';
  }
  return s + "'";
}

std::string Answer(intptr_t value) {
  // Values outside plus or minus one million keep only their low 32 bits and print as hex.
  if (value >= -1000000 && value <= 1000000) return std::to_string(static_cast<long long>(value));
  return Hex32(static_cast<uint32_t>(static_cast<uintptr_t>(value) & 0xFFFFFFFFu));
}

std::string DescribeMidi(uint8_t status, uint8_t data1, uint8_t data2) {
  if (status < 0x80) return "data byte";
  if (status >= 0xF0) return "system " + Hex8(status);
  const std::string ch = "ch" + std::to_string((status & 0x0F) + 1) + " ";
  const std::string d1 = std::to_string(data1);
  const std::string d2 = std::to_string(data2);
  switch (status >> 4) {
    case 0x8:
      return ch + "note-off " + d1 + " velocity " + d2;
    case 0x9:
      return ch + "note-on " + d1 + " velocity " + d2;
    case 0xA:
      return ch + "poly-pressure " + d1 + " = " + d2;
    case 0xB:
      return ch + "cc " + d1 + " = " + d2;
    case 0xC:
      return ch + "program " + d1;
    case 0xD:
      return ch + "pressure " + d1;
    default:
      // Status bytes run from 0x80 to 0xEF here, so this case is 0xE only. The 14-bit value is
      // data1 low and data2 high: 0 and 64 give 8192.
      return ch + "pitch-bend " + std::to_string(data1 | (data2 << 7));
  }
}

uint32_t FloatBits(float value) {
  uint32_t bits = 0;
  std::memcpy(&bits, &value, sizeof bits);
  return bits;
}

float FloatFromBits(uint32_t bits) {
  float value = 0.f;
  std::memcpy(&value, &bits, sizeof value);
  return value;
}

bool ParseInt(const std::string& text, long long& out) {
  if (text.empty()) return false;
  errno = 0;
  char* end = nullptr;
  // Base 0 takes "0x10" as 16 and a leading zero as octal, so "010" gives 8. errno reports
  // out-of-range values, and the end check rejects trailing characters.
  out = std::strtoll(text.c_str(), &end, 0);
  return errno == 0 && end && *end == '\0';
}

bool ParseHexByte(const std::string& text, uint8_t& out) {
  std::string t = text;
  // An optional 0x or 0X prefix is stripped, and then at most two hex digits remain: "ff" and
  // "0xff" give 255, while "fff" fails.
  if (t.size() > 2 && t[0] == '0' && (t[1] == 'x' || t[1] == 'X')) t = t.substr(2);
  if (t.empty() || t.size() > 2) return false;
  char* end = nullptr;
  const unsigned long v = std::strtoul(t.c_str(), &end, 16);
  if (!end || *end != '\0') return false;
  out = static_cast<uint8_t>(v);
  return true;
}

bool ParseFloat(const std::string& text, float& out) {
  if (text.empty()) return false;
  char* end = nullptr;
  // errno is not checked here, so an overflowing text yields an infinite or huge value that
  // callers must range-check.
  const double v = std::strtod(text.c_str(), &end);
  if (!end || *end != '\0') return false;
  out = static_cast<float>(v);
  return true;
}

}  // namespace fmt

#pragma once
// Text forms that come out the same on every system and C runtime: numbers
// are formatted from integers, never through the runtime's float printing.
#include <cstdint>
#include <string>

namespace fmt {

// A value with six decimals, rounded half away from zero: 0.496063.
std::string Fixed6(double value);
// "0x" and eight upper-case hex digits.
std::string Hex32(uint32_t value);
// "0x" and two upper-case hex digits.
std::string Hex8(uint8_t value);
// A text in double quotes; quotes, backslashes and unprintable bytes escaped.
std::string Quoted(const std::string& text);
// A VST2 four-character ID read most-significant byte first: 'Nv49'.
std::string FourChars(int32_t id);
// A dispatcher answer: small numbers in decimal, others as 32-bit hex, so
// 0xBEEF0000 reads the same from 32-bit and 64-bit plug-ins.
std::string Answer(intptr_t value);
// What a short MIDI message means: "ch1 cc 99 = 0", "ch1 program 3".
std::string DescribeMidi(uint8_t status, uint8_t data1, uint8_t data2);

// The bit pattern of a float, for exact save and restore.
uint32_t FloatBits(float value);
float FloatFromBits(uint32_t bits);

// Parsing helpers; false when the whole text is not a number of that kind.
bool ParseInt(const std::string& text, long long& out);
bool ParseHexByte(const std::string& text, uint8_t& out);
bool ParseFloat(const std::string& text, float& out);

}  // namespace fmt

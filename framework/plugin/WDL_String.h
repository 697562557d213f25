/*
 * Wraps a std::string whose setters turn null into empty text, so Get() always returns a valid C
 * string; the length-limited Set and SetFormatted cap the stored text at maxLen characters.
 */
#pragma once
#include <cstdarg>
#include <cstdio>
#include <string>

// Growable text. Get() never returns null.
class WDL_String {
 public:
  WDL_String() = default;
  WDL_String(const char* text) { Set(text); }  // NOLINT: implicit like a string literal

  void Set(const char* text) { mText = text ? text : ""; }
  void Set(const char* text, int maxLen) {
    if (!text) {
      mText.clear();
      return;
    }
    // Stops at maxLen or the first null: Set("abcdef", 3) stores "abc", and maxLen 0 or less
    // stores empty text.
    std::size_t n = 0;
    while (static_cast<int>(n) < maxLen && text[n]) ++n;
    mText.assign(text, n);
  }
  void Append(const char* text) {
    if (text) mText += text;
  }
  void SetFormatted(int maxLen, const char* fmt, ...)
#if defined(__GNUC__)
      __attribute__((format(printf, 3, 4)))
#endif
  {
    // Room for maxLen characters plus the terminator, with maxLen 0 or less treated as 1.
    std::string buf(static_cast<std::size_t>(maxLen > 0 ? maxLen : 1) + 1, '\0');
    va_list args;
    va_start(args, fmt);
    const int n = std::vsnprintf(&buf[0], buf.size(), fmt, args);
    va_end(args);
    // vsnprintf returns the untruncated length, so the string is clamped to what was written:
    // maxLen 4 formatting "12345" gives n 5 and keeps "1234"; an error gives empty text.
    buf.resize(n < 0 ? 0 : (static_cast<std::size_t>(n) < buf.size() ? static_cast<std::size_t>(n) : buf.size() - 1));
    mText = std::move(buf);
  }
  const char* Get() const { return mText.c_str(); }
  int GetLength() const { return static_cast<int>(mText.size()); }
  void Clear() { mText.clear(); }
  bool operator==(const WDL_String& o) const { return mText == o.mText; }

 private:
  std::string mText;
};

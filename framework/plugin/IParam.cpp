/*
 * Implements parameter setup, value conversion and text for IParam. Each Init call first packs the
 * name, label, group and display texts into one block through SetTexts, then InitCommon fixes
 * range, step, flags, shape and display precision and stores the constrained default as the value.
 * Plain-to-normalised conversion, normalised-to-plain conversion, display text and parsing of
 * typed text all pass through Constrain, so the values they give are in range and, for stepped
 * kinds, on a whole step.
 */
#include "framework/plugin/IParam.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>

void IParam::InitCommon(EParamType type, double defaultValue, double minValue, double maxValue, double step, int flags,
                        Shape shape) {
  mType = static_cast<uint8_t>(type);
  // Swapped bounds are reordered; a step of zero or less becomes 1 and a non-positive exponent
  // becomes linear, so Constrain's division and the pow calls stay defined.
  mMin = std::min(minValue, maxValue);
  mMax = std::max(minValue, maxValue);
  mStep = step > 0.0 ? step : 1.0;
  mFlags = static_cast<uint8_t>(flags);
  mShape = shape.exponent > 0.0 ? shape : ShapeLinear();
  mDisplayPrecision = 0;
  if (type == kTypeDouble) {
    // As many decimals as the step needs: 0.001 -> 3, 0.1 -> 1, 1 -> 0.
    double s = mStep;
    // Stops at 6 decimals, because a step such as 1/3 never becomes whole; 0.25 gives 2.5, then
    // 25, so precision 2.
    while (mDisplayPrecision < 6 && std::fabs(s - std::round(s)) > 1e-9) {
      s *= 10.0;
      ++mDisplayPrecision;
    }
  }
  // Comes after the range, step and flags are set, because Constrain reads them; an int 0..10 with
  // default 12 stores 10.
  mDefault = Constrain(defaultValue);
  mValue.store(mDefault, std::memory_order_relaxed);
}

void IParam::InitBool(const char* name, bool defaultValue, const char* label, int flags, const char* group,
                      const char* offText, const char* onText) {
  const char* texts[2] = {offText, onText};
  SetTexts(name, label, group, texts, 2);
  InitCommon(kTypeBool, defaultValue ? 1.0 : 0.0, 0.0, 1.0, 1.0, flags | kFlagStepped, ShapeLinear());
}

void IParam::InitEnum(const char* name, int defaultIndex, int numValues, const char* const* texts, const char* label,
                      int flags, const char* group) {
  // Null texts give no display texts although the values still exist; numValues of 0 gives the
  // range 0..0.
  SetTexts(name, label, group, texts, texts ? std::max(0, numValues) : 0);
  InitCommon(kTypeEnum, defaultIndex, 0.0, std::max(0, numValues - 1), 1.0, flags | kFlagStepped, ShapeLinear());
}

void IParam::InitEnum(const char* name, int defaultIndex, std::initializer_list<const char*> texts, const char* label,
                      int flags, const char* group) {
  std::vector<const char*> v(texts);
  InitEnum(name, defaultIndex, static_cast<int>(v.size()), v.data(), label, flags, group);
}

void IParam::InitInt(const char* name, int defaultValue, int minValue, int maxValue, const char* label, int flags,
                     const char* group) {
  SetTexts(name, label, group, nullptr, 0);
  InitCommon(kTypeInt, defaultValue, minValue, maxValue, 1.0, flags | kFlagStepped, ShapeLinear());
}

void IParam::InitDouble(const char* name, double defaultValue, double minValue, double maxValue, double step,
                        const char* label, int flags, const char* group, Shape shape) {
  SetTexts(name, label, group, nullptr, 0);
  InitCommon(kTypeDouble, defaultValue, minValue, maxValue, step, flags, shape);
}

void IParam::SetTexts(const char* name, const char* label, const char* group, const char* const* displayTexts,
                      int numDisplayTexts) {
  const int count = kDisplayTextsAt + numDisplayTexts;
  // Slot 0 is the name, 1 the label, 2 the group, then the display texts; a null becomes "" so
  // every slot keeps at least its terminator and Text's walk still counts right.
  auto textAt = [&](int i) -> const char* {
    const char* t = i == kNameAt    ? name
                    : i == kLabelAt ? label
                    : i == kGroupAt ? group
                                    : displayTexts[i - kDisplayTextsAt];
    return t ? t : "";
  };
  std::size_t size = 0;
  // Two passes, one to size and one to copy: "Gain", "dB" and a null group take 5 + 3 + 1 = 9
  // bytes.
  for (int i = 0; i < count; ++i) size += std::strlen(textAt(i)) + 1;
  std::unique_ptr<char[]> block(new char[size]);
  std::size_t at = 0;
  for (int i = 0; i < count; ++i) {
    const std::size_t n = std::strlen(textAt(i)) + 1;
    std::memcpy(block.get() + at, textAt(i), n);
    at += n;
  }
  // Replaces any earlier block, so initialising again frees the old texts.
  mTexts = std::move(block);
  mNumDisplayTexts = numDisplayTexts;
}

const char* IParam::Text(int i) const {
  if (!mTexts) return "";
  const char* t = mTexts.get();
  // No bounds check: callers pass an index below kDisplayTextsAt plus the number of display texts.
  for (; i > 0; --i) t += std::strlen(t) + 1;
  return t;
}

double IParam::Constrain(double value) const {
  // NaN becomes the minimum instead of going through clamp.
  if (std::isnan(value)) value = mMin;
  double v = std::clamp(value, mMin, mMax);
  if (GetStepped()) {
    // Rounds to the nearest step counted from mMin, then clamps again because the last step can
    // overshoot: 0..1 with step 0.4 and value 1.0 rounds 2.5 up to 3, giving 1.2, which is held at
    // 1.0.
    v = mMin + std::round((v - mMin) / mStep) * mStep;
    v = std::clamp(v, mMin, mMax);
  }
  return v;
}

double IParam::ToNormalized(double value) const {
  const double range = mMax - mMin;
  // A zero range returns 0 instead of dividing by zero.
  if (range <= 0.0) return 0.0;
  double n = (Constrain(value) - mMin) / range;
  // With exponent 2, a plain value halfway up the range maps to sqrt(0.5), about 0.707.
  if (mShape.exponent != 1.0) n = std::pow(std::max(n, 0.0), 1.0 / mShape.exponent);
  return std::clamp(n, 0.0, 1.0);
}

double IParam::FromNormalized(double normalized) const {
  double n = std::isnan(normalized) ? 0.0 : std::clamp(normalized, 0.0, 1.0);
  // The inverse of ToNormalized: with exponent 2, a normalised 0.5 gives a quarter of the range.
  if (mShape.exponent != 1.0) n = std::pow(n, mShape.exponent);
  return Constrain(mMin + n * (mMax - mMin));
}

const char* IParam::GetDisplayText(int index) const {
  if (index < 0 || index >= NDisplayTexts()) return "";
  return Text(kDisplayTextsAt + index);
}

void IParam::GetDisplay(double value, WDL_String& text, bool withDisplayText) const {
  const double v = Constrain(value);
  if (withDisplayText && mNumDisplayTexts > 0) {
    // The text index is the offset from mMin, so enum index i shows text i; an index outside the
    // texts falls back to the number.
    const int i = static_cast<int>(std::lround(v - mMin));
    if (i >= 0 && i < NDisplayTexts()) {
      text.Set(GetDisplayText(i));
      return;
    }
  }
  if (mType == kTypeDouble)
    text.SetFormatted(64, "%.*f", mDisplayPrecision, v);
  else
    text.SetFormatted(64, "%d", static_cast<int>(std::lround(v)));
}

bool IParam::StringToValue(const char* text, double& value) const {
  if (!text) return false;
  for (int i = 0; i < NDisplayTexts(); ++i) {
    if (std::strcmp(text, GetDisplayText(i)) == 0) {
      value = Constrain(mMin + i);
      return true;
    }
  }
  // Display texts are matched first, exactly and case-sensitively, with index i mapping to mMin +
  // i.
  char* end = nullptr;
  const double v = std::strtod(text, &end);
  // Rejects text with no leading number, and rejects infinities; trailing characters are accepted,
  // so "12dB" gives 12.
  if (end == text || !std::isfinite(v)) return false;
  value = Constrain(v);
  return true;
}

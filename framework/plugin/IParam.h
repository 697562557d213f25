#pragma once
#include <atomic>
#include <cstdint>
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

#include "framework/plugin/WDL_String.h"

// One automatable parameter. Until one of the Init calls runs it is
// "uninitialised": empty name, kind none, range 0..1, step 1 without stepping,
// value 0. The value is read and written atomically from any thread.
class IParam {
 public:
  enum EParamType { kTypeNone, kTypeBool, kTypeInt, kTypeEnum, kTypeDouble };

  enum EFlags { kFlagsNone = 0, kFlagStepped = 1 << 0 };

  struct Shape {
    double exponent = 1.0;  // 1 = linear; otherwise normalized = linear^(1/exponent)
  };
  static Shape ShapeLinear() { return Shape{1.0}; }
  static Shape ShapePowCurve(double exponent) { return Shape{exponent}; }

  IParam() = default;
  IParam(const IParam&) = delete;
  IParam& operator=(const IParam&) = delete;

  void InitBool(const char* name, bool defaultValue, const char* label = "", int flags = 0, const char* group = "",
                const char* offText = "off", const char* onText = "on");
  void InitEnum(const char* name, int defaultIndex, int numValues, const char* const* texts, const char* label = "",
                int flags = 0, const char* group = "");
  void InitEnum(const char* name, int defaultIndex, std::initializer_list<const char*> texts, const char* label = "",
                int flags = 0, const char* group = "");
  void InitInt(const char* name, int defaultValue, int minValue, int maxValue, const char* label = "", int flags = 0,
               const char* group = "");
  void InitDouble(const char* name, double defaultValue, double minValue, double maxValue, double step,
                  const char* label = "", int flags = 0, const char* group = "", Shape shape = ShapeLinear());

  // [any] Plain value.
  double Value() const { return mValue.load(std::memory_order_relaxed); }
  int Int() const { return static_cast<int>(Value()); }
  bool Bool() const { return Value() >= 0.5; }
  // [any] Stores the value rounded to whole steps (stepped kinds) and held in range.
  void Set(double value) { mValue.store(Constrain(value), std::memory_order_relaxed); }
  // [any]
  void SetNormalized(double normalized) { Set(FromNormalized(normalized)); }
  // [any] Normalised 0..1 of the current value.
  double GetNormalized() const { return ToNormalized(Value()); }
  void SetToDefault() { Set(mDefault); }

  // Plain value -> normalised: constrained, shaped, then held in 0..1.
  double ToNormalized(double value) const;
  // Normalised -> plain value, constrained.
  double FromNormalized(double normalized) const;
  double Constrain(double value) const;

  // Display text of the current value (enum and bool texts, whole numbers, decimals).
  void GetDisplay(WDL_String& text, bool withDisplayText = true) const { GetDisplay(Value(), text, withDisplayText); }
  void GetDisplay(double value, WDL_String& text, bool withDisplayText = true) const;
  // Plain value for a typed text: a display text or a number. False if neither.
  bool StringToValue(const char* text, double& value) const;

  const char* GetName() const { return Text(kNameAt); }
  const char* GetLabel() const { return Text(kLabelAt); }
  const char* GetGroup() const { return Text(kGroupAt); }
  EParamType Type() const { return static_cast<EParamType>(mType); }
  double GetMin() const { return mMin; }
  double GetMax() const { return mMax; }
  double GetRange() const { return mMax - mMin; }
  double GetStep() const { return mStep; }
  double GetDefault(bool normalized = false) const { return normalized ? ToNormalized(mDefault) : mDefault; }
  double GetShapeExponent() const { return mShape.exponent; }
  bool GetStepped() const { return (mFlags & kFlagStepped) != 0; }
  int NDisplayTexts() const { return mNumDisplayTexts; }
  const char* GetDisplayText(int index) const;
  int GetDisplayPrecision() const { return mDisplayPrecision; }

 private:
  void InitCommon(EParamType type, double defaultValue, double minValue, double maxValue, double step, int flags,
                  Shape shape);
  // Name, label, group and display texts, copied into one block.
  void SetTexts(const char* name, const char* label, const char* group, const char* const* displayTexts,
                int numDisplayTexts);
  enum { kNameAt, kLabelAt, kGroupAt, kDisplayTextsAt };
  // Text i of the block (the name first); texts are short and few, so it is
  // found by walking the terminators.
  const char* Text(int i) const;

  int mNumDisplayTexts = 0;
  // Small fields together, so that a parameter takes 64 bytes.
  uint8_t mType = kTypeNone;
  uint8_t mFlags = 0;  // EFlags
  uint8_t mDisplayPrecision = 0;
  // The block: name, label, group and the display texts, one after another
  // with their terminating zeros. Null while uninitialised.
  std::unique_ptr<char[]> mTexts;
  double mMin = 0.0;
  double mMax = 1.0;
  double mStep = 1.0;
  double mDefault = 0.0;
  Shape mShape;
  std::atomic<double> mValue{0.0};
};

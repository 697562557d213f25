#pragma once
#include <cstdint>

// One short MIDI message with its sample offset in the block.
struct IMidiMsg {
  enum EStatusMsg {
    kNone = 0,
    kNoteOff = 8,
    kNoteOn = 9,
    kPolyAftertouch = 10,
    kControlChange = 11,
    kProgramChange = 12,
    kChannelAftertouch = 13,
    kPitchWheel = 14
  };

  int32_t mOffset = 0;
  uint8_t mStatus = 0;
  uint8_t mData1 = 0;
  uint8_t mData2 = 0;

  IMidiMsg() = default;
  constexpr IMidiMsg(int32_t offset, uint8_t status, uint8_t data1, uint8_t data2)
      : mOffset(offset), mStatus(status), mData1(data1), mData2(data2) {}

  // High nibble as a message kind; kNone for data bytes and system messages.
  EStatusMsg StatusMsg() const {
    const unsigned hi = mStatus >> 4;
    return (hi >= kNoteOff && hi <= kPitchWheel) ? static_cast<EStatusMsg>(hi) : kNone;
  }
  int Channel() const { return mStatus & 0x0F; }
  bool IsChannelMsg() const { return mStatus >= 0x80 && mStatus < 0xF0; }

  void MakeNoteOnMsg(int note, int velocity, int offset, int channel = 0) {
    Set(offset, static_cast<uint8_t>(0x90 | (channel & 0x0F)), note, velocity);
  }
  void MakeNoteOffMsg(int note, int offset, int channel = 0) {
    Set(offset, static_cast<uint8_t>(0x80 | (channel & 0x0F)), note, 0);
  }
  void MakeControlChangeMsg(int cc, int value, int offset, int channel = 0) {
    Set(offset, static_cast<uint8_t>(0xB0 | (channel & 0x0F)), cc, value);
  }
  void MakeProgramChange(int program, int offset, int channel = 0) {
    Set(offset, static_cast<uint8_t>(0xC0 | (channel & 0x0F)), program, 0);
  }
  void Clear() { *this = IMidiMsg(); }

  bool SameBytes(const IMidiMsg& o) const { return mStatus == o.mStatus && mData1 == o.mData1 && mData2 == o.mData2; }

 private:
  void Set(int offset, uint8_t status, int d1, int d2) {
    mOffset = offset;
    mStatus = status;
    mData1 = static_cast<uint8_t>(d1 & 0x7F);
    mData2 = static_cast<uint8_t>(d2 & 0x7F);
  }
};

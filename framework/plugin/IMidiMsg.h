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
  // Marks set inside the plug-in only; a message built from a host event has
  // none, whatever its bytes and delta.
  uint8_t mFlags = 0;
  static constexpr uint8_t kFlagOwn = 1;  // made by the plug-in itself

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
  bool IsOwn() const { return (mFlags & kFlagOwn) != 0; }
  // A copy carrying the plug-in's own mark.
  IMidiMsg AsOwn() const {
    IMidiMsg m = *this;
    m.mFlags |= kFlagOwn;
    return m;
  }

  // Number of data bytes that follow a status byte in a short message, or -1
  // where no short message starts with it (a data byte, the start or end of a
  // system exclusive message, the undefined system statuses).
  static int DataLength(uint8_t status) {
    if (status < 0x80) return -1;
    if (status < 0xF0) return (status >> 4) == 0xC || (status >> 4) == 0xD ? 1 : 2;
    switch (status) {
      case 0xF1:
      case 0xF3:
        return 1;
      case 0xF2:
        return 2;
      case 0xF6:
      case 0xF8:
      case 0xFA:
      case 0xFB:
      case 0xFC:
      case 0xFE:
      case 0xFF:
        return 0;
      default:
        return -1;
    }
  }
  // A status byte first and a data byte (below 0x80) wherever the status
  // needs one. Bytes past the message's length are not looked at.
  bool IsWellFormed() const {
    const int n = DataLength(mStatus);
    return n >= 0 && (n < 1 || mData1 < 0x80) && (n < 2 || mData2 < 0x80);
  }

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

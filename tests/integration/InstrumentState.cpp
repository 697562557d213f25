/*
 * StateAfter replays a message list and keeps the last value each channel controller, NRPN,
 * program, pressure, bend or other status-and-byte pair was set to, with NRPN number and value
 * pairs folded into one entry. StateDifferences takes two such maps and prints one line for each
 * key whose values differ, counting a missing key as a difference.
 */
#include "tests/integration/InstrumentState.h"

#include <cstdio>

InstrumentState StateAfter(const std::vector<ChannelMessage>& messages) {
  InstrumentState state;
  // Both NRPN number halves start at -1, so controllers 6 and 38 are plain CCs until both 99 and
  // 98 have been seen; the number then stays set for every later 6/38 pair, and entryMsb stays 0
  // until a controller 6 arrives.
  int numberMsb = -1, numberLsb = -1, entryMsb = 0;
  char key[32];
  for (const ChannelMessage& m : messages) {
    const int kind = m.status & 0xF0;
    // Channels are counted from 1: status 0xB3 gives "ch4".
    const int channel = (m.status & 0x0F) + 1;
    if (kind == 0xB0) {
      const bool nrpn = numberMsb >= 0 && numberLsb >= 0;
      if (m.data1 == 99) {
        numberMsb = m.data2;
      } else if (m.data1 == 98) {
        numberLsb = m.data2;
      } else if (m.data1 == 6 && nrpn) {
        entryMsb = m.data2;
      } else if (m.data1 == 38 && nrpn) {
        // Only controller 38 writes the entry; a 6 alone writes nothing. For example, 99=0, 98=29,
        // 6=1, 38=5 gives "ch1 nrpn 29" = (1 << 7) | 5 = 133.
        std::snprintf(key, sizeof key, "ch%d nrpn %d", channel, (numberMsb << 7) | numberLsb);
        state[key] = (entryMsb << 7) | m.data2;
      } else {
        std::snprintf(key, sizeof key, "ch%d cc %d", channel, m.data1);
        state[key] = m.data2;
      }
    } else if (kind == 0xC0 || kind == 0xD0) {
      // Program change and channel pressure carry one data byte, and the key holds the whole
      // status in hex, so the channel shows as its last digit, as in "status C0".
      std::snprintf(key, sizeof key, "status %X", m.status);
      state[key] = m.data1;
    } else if (kind == 0xE0) {
      std::snprintf(key, sizeof key, "status %X", m.status);
      // Pitch bend is 14 bits with the low byte first: data1 0 and data2 64 give 8192.
      state[key] = m.data1 | (m.data2 << 7);
    } else {
      // Every other kind, such as notes, is keyed by status and first byte and keeps the second
      // byte.
      std::snprintf(key, sizeof key, "status %X %d", m.status, m.data1);
      state[key] = m.data2;
    }
  }
  return state;
}

std::string StateDifferences(const InstrumentState& a, const InstrumentState& b, const std::string& aName,
                             const std::string& bName) {
  auto value = [](const InstrumentState& s, const std::string& key) {
    const auto it = s.find(key);
    // Values are compared as text, so a key present in only one map reads "nothing" on the other
    // side and is reported.
    return it == s.end() ? std::string("nothing") : std::to_string(it->second);
  };
  // The union of both maps' keys; insert leaves a's entries in place, which does not matter
  // because only the keys are used.
  InstrumentState keys = a;
  keys.insert(b.begin(), b.end());
  std::string out;
  for (const auto& kv : keys)
    if (value(a, kv.first) != value(b, kv.first))
      out += kv.first + ": " + value(a, kv.first) + " " + aName + ", " + value(b, kv.first) + " " + bName + "\n";
  return out;
}

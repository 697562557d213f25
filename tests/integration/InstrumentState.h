#pragma once
// What an instrument is left holding after a stream of channel messages, for
// comparing two streams by their effect rather than by their order.
#include <map>
#include <string>
#include <vector>

struct ChannelMessage {
  int status = 0;
  int data1 = -1;  // -1 for a byte the message does not have
  int data2 = -1;
};

// Key ("ch1 cc 7", "ch1 nrpn 29", "status C0") -> last value. An NRPN takes its
// number from controllers 99 and 98 and its value from 6 and 38.
using InstrumentState = std::map<std::string, int>;

InstrumentState StateAfter(const std::vector<ChannelMessage>& messages);

// One line per key whose value differs, "" when the states are the same.
std::string StateDifferences(const InstrumentState& a, const InstrumentState& b, const std::string& aName,
                             const std::string& bName);

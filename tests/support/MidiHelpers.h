#pragma once
// MIDI helpers the tests share: an NRPN as the instrument receives it, built
// from whatever form a test compares messages in (IMidiMsg, the fixture's
// own record, or fwkhost's printed bytes).
#include <vector>

#include "framework/plugin/IMidiMsg.h"

// The four control changes of NRPN `number` = `value`: CC 99 = 0, CC 98 =
// number, CC 6 = 0, CC 38 = value, each made by cc(controller, value).
template <typename MakeCC>
auto NrpnOf(int number, int value, MakeCC cc) -> std::vector<decltype(cc(0, 0))> {
  return {cc(99, 0), cc(98, number), cc(6, 0), cc(38, value)};
}

#pragma once
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "products/veradon/VeradonDefinition.h"
#include "tests/support/MidiHelpers.h"
#include "tests/support/ProductHost.h"

// A Veradon instance in the in-process host, with the process-wide MIDI gate
// open at the start of every test.
class VeradonTest : public ::testing::Test {
 protected:
  void SetUp() override {
    host = MakeProductHost(kVeradon);
    plug().SetMidiActive(true);
  }
  ProductCore& plug() { return host->Plug<ProductCore>(); }
  ProductCore& core() { return plug(); }
  IParam& param(int i) { return *plug().GetParam(i); }

  // Changes a parameter as host automation does and returns what reached the host.
  std::vector<IMidiMsg> Automate(int idx, double plain) {
    host->TakeMidi();
    host->SetPlain(idx, plain);
    host->Process();
    return host->TakeMidi();
  }

  std::unique_ptr<TestHost> host;
};

// The plug-in's own messages reach the host at the start of the block.
inline IMidiMsg Own(uint8_t status, uint8_t d1, uint8_t d2) { return IMidiMsg(0, status, d1, d2); }
inline IMidiMsg At(int offset, uint8_t status, uint8_t d1, uint8_t d2) { return IMidiMsg(offset, status, d1, d2); }

inline bool operator==(const IMidiMsg& a, const IMidiMsg& b) { return a.mOffset == b.mOffset && a.SameBytes(b); }
inline std::ostream& operator<<(std::ostream& os, const IMidiMsg& m) {
  return os << "{" << m.mOffset << ", " << std::hex << int(m.mStatus) << " " << std::dec << int(m.mData1) << " "
            << int(m.mData2) << "}";
}
inline std::vector<IMidiMsg> Nrpn(int number, int value) {
  return NrpnOf(number, value, [](int cc, int v) { return Own(0xB0, uint8_t(cc), uint8_t(v)); });
}

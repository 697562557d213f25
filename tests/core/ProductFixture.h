#pragma once
// One product from the product table in the in-process host, with its MIDI
// gate open at the start of every test. ProductTest runs over every product;
// VeradonTest (VeradonFixture.h) is the same fixture on Veradon alone.
#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <vector>

#include "tests/products/ProductTable.h"
#include "tests/support/MidiHelpers.h"
#include "tests/support/ProductHost.h"

class ProductFixture : public ::testing::Test {
 protected:
  explicit ProductFixture(const ProductCase& product) : product(product) {}
  void SetUp() override { Restart(); }
  // A fresh instance in place of the test's one.
  void Restart() {
    host = product.make();
    plug().SetMidiActive(true);
  }
  ProductCore& plug() { return host->Plug<ProductCore>(); }
  ProductCore& core() { return plug(); }
  IParam& param(int i) { return *plug().GetParam(i); }
  const ProductDefinition& def() const { return *product.def; }

  // Changes a parameter as host automation does and returns what reached the host.
  std::vector<IMidiMsg> Automate(int idx, double plain) { return ::Automate(*host, idx, plain); }

  // The nth of the product's own faders: a control change from 0 to 1 whose
  // data byte is the value scaled to 127.
  int Fader(int nth) const {
    for (int i = kNumSharedParams; i < def().numParams; ++i) {
      const ParamDef& row = def().params[i];
      if (row.kind == ParamKind::Double && row.min == 0.0 && row.max == 1.0 && row.midiKind == kMidiKindCC &&
          row.midiNumber >= 0 && row.rule == kRuleScaled && nth-- == 0)
        return i;
    }
    ADD_FAILURE() << product.name << " has too few faders";
    return 0;
  }
  // The product's bank select (CC 0 = its MSB, CC 32 = bank).
  std::vector<IMidiMsg> BankSelect(int bank) const;

  const ProductCase& product;
  std::unique_ptr<TestHost> host;
};

class ProductTest : public ProductFixture, public ::testing::WithParamInterface<ProductCase> {
 protected:
  ProductTest() : ProductFixture(GetParam()) {}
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

inline std::vector<IMidiMsg> ProductFixture::BankSelect(int bank) const {
  return {Own(0xB0, 0, uint8_t(product.bankSelectMsb)), Own(0xB0, 32, uint8_t(bank))};
}

// Runs a parameterised suite over every product, named after each.
#define FWK_OVER_ALL_PRODUCTS(Suite) \
  INSTANTIATE_TEST_SUITE_P(AllProducts, Suite, ::testing::ValuesIn(Products()), ProductName)

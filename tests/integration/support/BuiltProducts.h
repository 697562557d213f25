#pragma once
// The products whose plug-in files this build makes, with what a host must
// see of each. One row per product; a row takes part once its plug-in target
// exists (the build generates the list of built files).
#include <gtest/gtest.h>

#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

struct ProductExpectation {
  const char* name;      // effect name, target and file name
  const char* uniqueId;  // as the host prints it: four characters, then hex
  int numParams;
  int openBurst;  // MIDI events the host's open call makes
  int bankSelectMsb;
};

inline constexpr ProductExpectation kProductExpectations[] = {
    {"Veradon", "'Nv49' 0x4E763439", 114, 207, 2},
    {"Quobric", "'vLnZ' 0x764C6E5A", 92, 185, 0},
    {"Halvorn", "'yncC' 0x796E6343", 110, 203, 3},
};

struct BuiltProduct {
  ProductExpectation expect;
  std::string path;  // the built plug-in file
};

// Every built plug-in; a built product without a row above fails loudly.
std::vector<BuiltProduct> BuiltProducts();
// The built fwkhost and the folder of the Ardour scripts.
std::string FwkHostPath();
std::string ArdourScriptsDir();

// Test names: the product's name.
struct ProductName {
  std::string operator()(const testing::TestParamInfo<BuiltProduct>& info) const { return info.param.expect.name; }
};

inline void PrintTo(const BuiltProduct& p, std::ostream* os) { *os << p.expect.name; }

// The unique ID as a number, from the hex half of the printed form.
inline uint32_t UniqueIdValue(const ProductExpectation& e) {
  const std::string s = e.uniqueId;
  return static_cast<uint32_t>(std::stoul(s.substr(s.find("0x") + 2), nullptr, 16));
}

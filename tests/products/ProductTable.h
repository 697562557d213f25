#pragma once
// The three products side by side, so one suite of invariants runs over all
// of them, plus the small tools those tests share.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "framework/graphics/IGraphics.h"
#include "products/halvorn/HalvornDefinition.h"
#include "products/quobric/QuobricDefinition.h"
#include "products/veradon/VeradonDefinition.h"
#include "tests/support/ProductHost.h"

// The tags that one delay-unit setting shows; the other setting shows the rest.
struct DelaySideTags {
  std::vector<int> withMs;
  std::vector<int> withBeats;
};

struct ProductCase {
  const char* name;
  const ProductDefinition* def;
  int uniqueId;
  int numParams;
  int editorSize[2];  // width, height
  int bankSelectMsb;
  int presetListRows;
  uint32_t captionBackground;
  int pageMainTag;
  int pageAddTag;
  DelaySideTags delayLeft;
  DelaySideTags delayRight;
  int openBurstSize;
  std::string lastOpenMsg;  // what the last parameter sends at the host's open call
  std::vector<std::string> duplicateNames;
  const char* row0Separator;  // between the row number and the title of factory row 0
  const char* rowSeparator;   // the same for rows 1 to 49
  bool sharesMidiActive;      // one flag for every instance in the process
  bool takesStateName;

  std::unique_ptr<TestHost> make() const { return MakeProductHost(*def); }
  static ProductCore& core(TestHost& host) { return host.Plug<ProductCore>(); }
};

inline const std::vector<ProductCase>& Products() {
  static const std::vector<ProductCase> products = {
      {"Veradon",
       &kVeradon,
       0x4E763439,
       114,
       {962, 500},
       2,
       16,
       0xFFF0F0F0,
       34,
       35,
       {{6, 31}, {8}},
       {{7, 32}, {9}},
       207,
       "B0 96 0",
       {},
       ": ",
       " : ",
       true,
       false},
      {"Quobric",
       &kQuobric,
       0x764C6E5A,
       92,
       {969, 382},
       0,
       8,
       0xFFC8C8C8,
       34,
       35,
       {{6}, {8, 31}},
       {{7}, {9, 32}},
       185,
       "B0 1 0",
       {"OSC 3 Waveform"},
       ": ",
       ": ",
       false,
       true},
      {"Halvorn",
       &kHalvorn,
       0x796E6343,
       110,
       {799, 414},
       3,
       10,
       0xFFFFFFFF,
       37,
       38,
       {{6, 39}, {8, 41}},
       {{7, 40}, {9, 42}},
       203,
       "B0 47 0",
       {"Rotor"},
       ": ",
       ": ",
       false,
       true},
  };
  return products;
}

// Messages as text, status in hex and data in decimal ("B0 79 66", "C0 7 0"),
// so expectations read like the instrument's protocol.
inline std::string Text(const IMidiMsg& m) {
  char buf[24];
  std::snprintf(buf, sizeof buf, "%02X %d %d", m.mStatus, m.mData1, m.mData2);
  return buf;
}
inline std::vector<std::string> Text(const std::vector<IMidiMsg>& msgs) {
  std::vector<std::string> out;
  for (const IMidiMsg& m : msgs) out.push_back(Text(m));
  return out;
}
inline std::vector<std::string> NrpnText(int number, int value) {
  return {"B0 99 0", "B0 98 " + std::to_string(number), "B0 6 0", "B0 38 " + std::to_string(value)};
}
// True when every message reached the host at the start of the block, as the
// plug-in's own messages do.
inline bool AllOwn(const std::vector<IMidiMsg>& msgs) {
  for (const IMidiMsg& m : msgs)
    if (m.mOffset != 0) return false;
  return true;
}

// What one host automation change hands the host.
inline std::vector<IMidiMsg> Automate(TestHost& host, int idx, double plain) {
  host.TakeMidi();
  host.SetPlain(idx, plain);
  host.Process();
  return host.TakeMidi();
}

// One parameter set by the host and the first message it sends.
struct SendCase {
  int param;
  double plain;
  const char* sent;
};
inline void ExpectSends(TestHost& host, const std::vector<SendCase>& cases) {
  for (const SendCase& c : cases) {
    SCOPED_TRACE(testing::Message() << "parameter " << c.param << " at " << c.plain);
    const std::vector<IMidiMsg> sent = Automate(host, c.param, c.plain);
    ASSERT_FALSE(sent.empty());
    EXPECT_TRUE(AllOwn(sent));
    EXPECT_EQ(Text(sent.front()), c.sent);
    EXPECT_EQ(sent.size(), 1u);
  }
}

// What one event from the instrument makes the plug-in hand the host.
inline std::vector<IMidiMsg> FromInstrument(TestHost& host, const IMidiMsg& msg) {
  host.TakeMidi();
  host.Receive(msg);
  host.Process();
  return host.TakeMidi();
}

// An editor without a window: one plain control for each tag the follow-ups look up.
inline void OpenTagOnlyEditor(IPlugVST2& plug, const std::vector<int>& tags) {
  plug.mMakeGraphicsFunc = [&plug] { return new IGraphics(plug, plug.GetEditorWidth(), plug.GetEditorHeight()); };
  plug.mLayoutFunc = [tags](IGraphics* g) {
    for (int tag : tags) g->AttachControl(new IControl(IRECT(0, 0, 10, 10)), tag);
  };
  plug.OpenEditor(nullptr);
}

// Test names and failure messages carry the product's name.
inline void PrintTo(const ProductCase& p, std::ostream* os) { *os << p.name; }
inline std::string ProductName(const ::testing::TestParamInfo<ProductCase>& info) { return info.param.name; }

/*
 * Builds a product's plug-in in the in-process host with the MIDI gate open and the MIDI from
 * opening drained, then opens a headless editor through the host's editor call; TearDown releases
 * the editor before the host. The helpers find controls by parameter, bitmap, tag or layout
 * corner, turn list rows into panel points, read single pixels, and check attachment order and tag
 * placement. Instrument MIDI enters through FromInstrument and reaches the panel on the next tick,
 * while Sent processes one block before collecting what the host received.
 */
#include "tests/panel/ProductPanelFixture.h"

#include <set>

namespace paneltest {

void ProductPanelTest::SetUp() {
  host = MakeProductHost(mDef);
  ASSERT_TRUE(host);
  Core().SetMidiActive(true);  // Veradon has one gate for every instance in the process
  host->Open();
  // Discards the MIDI that opening produced, so a test's first Sent() holds only what the test
  // caused.
  host->TakeMidi();
  host->Tick();  // the timer empties the monitor queue while no editor is open
  OpenEditor();
}

void ProductPanelTest::TearDown() {
  // The editor was made from the host's plug-in, so it is released first.
  editor.reset();
  host.reset();
}

void ProductPanelTest::OpenEditor() {
  ASSERT_EQ(host->Dispatch(vst2::effEditOpen), 1);
  editor = fwk::MakeHeadlessEditor(host->Base());
  ASSERT_TRUE(editor->IsOpen());
  // Drops the automation reported while the editor opened, so a test starts with none pending.
  host->TakeAutomation();
}

void ProductPanelTest::CloseEditor() { host->Dispatch(vst2::effEditClose); }

std::vector<IControl*> ProductPanelTest::ControlsOf(int param) const {
  std::vector<IControl*> out;
  G().ForControlWithParam(param, [&out](IControl& c) { out.push_back(&c); });
  return out;
}

IControl* ProductPanelTest::ControlOf(int param) const {
  const auto all = ControlsOf(param);
  return all.empty() ? nullptr : all.front();
}

IControl* ProductPanelTest::WithBitmap(const char* name) const {
  for (int i = 0; i < G().NControls(); ++i) {
    auto* b = dynamic_cast<IBitmapBase*>(G().GetControl(i));
    if (b && std::string(b->GetBitmap().GetResourceName()) == name) return G().GetControl(i);
  }
  return nullptr;
}

Pt ProductPanelTest::ListRow(int r) const {
  const PanelRect& b = Values().right.presetList;
  const float rows = static_cast<float>(List().mVisibleRows);
  // The list's height is split into a header slice plus one slice per visible row; with 8 rows and
  // a 95-pixel list each slice is 95/9 ≈ 10.56, so row 0's centre lies 1.5 slices (≈ 15.8) below
  // the top.
  const float h = (b.b - b.t) / (rows + 1);
  return Pt{(b.l + b.r) / 2, b.t + h * (static_cast<float>(r) + 1.5f)};
}

void ProductPanelTest::HighlightRow(int r) {
  const Pt list = ListRow(0);
  // Wheel towards later names until the row is in view, then click it.
  while (r >= List().mFirstVisible + List().mVisibleRows) Wheel(list, -1);
  while (r < List().mFirstVisible) Wheel(list, 1);
  // The loops above leave 0 ≤ r − mFirstVisible < mVisibleRows, so the click always lands on a
  // shown row.
  Click(ListRow(r - List().mFirstVisible));
  ASSERT_EQ(List().mCursor, r);
}

IColor ProductPanelTest::PixelAt(int x, int y) const {
  std::vector<uint8_t> rgba;
  int w = 0, h = 0;
  if (!editor->Render(rgba, w, h, true) || x < 0 || y < 0 || x >= w || y >= h) return IColor(0, 0, 0, 0);
  // Four bytes per pixel in row-major order: x 2, y 1 in a 969-wide picture starts at byte (969 +
  // 2) × 4 = 3884, and the fourth byte is passed to IColor first.
  const uint8_t* p = &rgba[static_cast<std::size_t>((y * w + x) * 4)];
  return IColor(p[3], p[0], p[1], p[2]);
}

void ProductPanelTest::ExpectAttachedInOrder(const std::vector<OrderRow>& order) const {
  int previous = -1;
  for (const auto& [what, control] : order) {
    SCOPED_TRACE(what);
    const int i = control ? G().GetControlIdx(control) : -1;
    ASSERT_GE(i, 0) << "exists";
    EXPECT_GT(i, previous) << "attached after the one before";
    previous = i;
  }
  EXPECT_EQ(previous, G().NControls() - 1) << "the last landmark is the last control";
}

void ProductPanelTest::ExpectTaggedControls(const std::vector<TagRow>& rows) const {
  std::set<int> seen;
  for (const TagRow& row : rows) {
    SCOPED_TRACE(row.tag);
    const IControl* c = Tagged(row.tag);
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(c->GetGroup(), row.group);
    EXPECT_FLOAT_EQ(c->GetRECT().L, row.x);
    EXPECT_FLOAT_EQ(c->GetRECT().T, row.y);
    EXPECT_EQ(c->GetParamIdx(), row.param);
    seen.insert(row.tag);
  }
  for (int i = 0; i < G().NControls(); ++i) {
    const int tag = G().GetControl(i)->GetTag();
    if (tag != kNoTag) {
      EXPECT_TRUE(seen.count(tag)) << "unexpected tag " << tag;
    }
  }
}

Pt ProductPanelTest::At(const PanelPoint& corner) const {
  // Searches from the last attached control back, so where several share a corner the one drawn on
  // top wins; corners must match exactly as floats.
  for (int i = G().NControls() - 1; i >= 0; --i) {
    const IRECT& r = G().GetControl(i)->GetRECT();
    if (r.L == corner.x && r.T == corner.y) return Centre(r);
  }
  ADD_FAILURE() << "no control at (" << corner.x << ", " << corner.y << ")";
  return Pt{corner.x, corner.y};
}

// CC 0 carries the product's fixed MSB value, then CC 32 carries the bank number.
std::vector<Midi> ProductPanelTest::BankSelect(int bank) const { return {CC(0, mDef.bankSelectMsb), CC(32, bank)}; }

std::vector<const ProductDefinition*> ProductsWithPanel() {
  std::vector<const ProductDefinition*> out;
  for (const ProductDefinition* def : {&kVeradon, &kQuobric, &kHalvorn})
    if (def->installPanel) out.push_back(def);
  return out;
}

std::string PanelProductName(const ::testing::TestParamInfo<const ProductDefinition*>& info) {
  return info.param->pluginName;
}

std::vector<Midi> ProductPanelTest::Sent() {
  host->Process();
  std::vector<Midi> out;
  for (const IMidiMsg& m : host->TakeMidi()) out.push_back(Out(m.mStatus, m.mData1, m.mData2, m.mOffset));
  return out;
}

void ProductPanelTest::FromInstrument(const std::vector<IMidiMsg>& msgs) {
  for (const IMidiMsg& m : msgs) host->Receive(m);
  Tick();
}

}  // namespace paneltest

#include "tests/panel/ProductPanelFixture.h"

namespace paneltest {

void ProductPanelTest::SetUp() {
  host = MakeProductHost(mDef);
  ASSERT_TRUE(host);
  Core().SetMidiActive(true);  // Veradon has one gate for every instance in the process
  host->Open();
  host->TakeMidi();
  host->Tick();  // the timer empties the monitor queue while no editor is open
  OpenEditor();
}

void ProductPanelTest::TearDown() {
  editor.reset();
  host.reset();
}

void ProductPanelTest::OpenEditor() {
  ASSERT_EQ(host->Dispatch(vst2::effEditOpen), 1);
  editor = fwk::MakeHeadlessEditor(host->Base());
  ASSERT_TRUE(editor->IsOpen());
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
  const float h = (b.b - b.t) / (rows + 1);
  return Pt{(b.l + b.r) / 2, b.t + h * (static_cast<float>(r) + 1.5f)};
}

void ProductPanelTest::HighlightRow(int r) {
  const Pt list = ListRow(0);
  // Wheel towards later names until the row is in view, then click it.
  while (r >= List().mFirstVisible + List().mVisibleRows) Wheel(list, -1);
  while (r < List().mFirstVisible) Wheel(list, 1);
  Click(ListRow(r - List().mFirstVisible));
  ASSERT_EQ(List().mCursor, r);
}

Pt ProductPanelTest::At(const PanelPoint& corner) const {
  for (int i = G().NControls() - 1; i >= 0; --i) {
    const IRECT& r = G().GetControl(i)->GetRECT();
    if (r.L == corner.x && r.T == corner.y) return Centre(r);
  }
  ADD_FAILURE() << "no control at (" << corner.x << ", " << corner.y << ")";
  return Pt{corner.x, corner.y};
}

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

/*
 * A fixture that builds Veradon in the test host, opens the editor through the host's editor call,
 * and gives tests lookups and input helpers. SetUp sets the shared MIDI gate first, opens the
 * plug, discards the opening's MIDI and ticks once, then opens the editor. OpenEditor must follow
 * the host's open dispatch before the headless editor is wrapped, and it discards the automation
 * that opening causes. Control lookups walk the graphics in attachment order. Sent processes one
 * block before collecting, so tests read only what reached the host since the previous call.
 */
#include "tests/panel/VeradonPanelFixture.h"

namespace vpanel {

void VeradonPanelTest::SetUp() {
  host = MakeProductHost(kVeradon);
  ASSERT_TRUE(host);
  Core().SetMidiActive(true);  // one gate for every Veradon in the process
  host->Open();
  // The opening's messages are discarded so that a test's first Sent() holds only its own output.
  host->TakeMidi();
  host->Tick();  // the timer empties the monitor queue while no editor is open
  OpenEditor();
}

void VeradonPanelTest::TearDown() {
  // The editor is released before the host it was made from.
  editor.reset();
  host.reset();
}

void VeradonPanelTest::OpenEditor() {
  // ASSERT_EQ in a void function returns early, so a failed open leaves the editor unset.
  ASSERT_EQ(host->Dispatch(vst2::effEditOpen), 1);
  editor = fwk::MakeHeadlessEditor(host->Base());
  ASSERT_TRUE(editor->IsOpen());
  // Automation raised while the editor opens is discarded.
  host->TakeAutomation();
}

void VeradonPanelTest::CloseEditor() { host->Dispatch(vst2::effEditClose); }

std::vector<IControl*> VeradonPanelTest::ControlsOf(int param) const {
  std::vector<IControl*> out;
  G().ForControlWithParam(param, [&out](IControl& c) { out.push_back(&c); });
  return out;
}

IControl* VeradonPanelTest::ControlOf(int param) const {
  const auto all = ControlsOf(param);
  // This returns the first control in attachment order, or null when the parameter has none.
  return all.empty() ? nullptr : all.front();
}

IControl* VeradonPanelTest::WithBitmap(const char* name) const {
  for (int i = 0; i < G().NControls(); ++i) {
    auto* b = dynamic_cast<IBitmapBase*>(G().GetControl(i));
    // The first control whose bitmap resource name matches wins, so later controls using the same
    // bitmap are never returned.
    if (b && std::string(b->GetBitmap().GetResourceName()) == name) return G().GetControl(i);
  }
  return nullptr;
}

Pt VeradonPanelTest::ListRow(int r) const {
  const PanelRect& b = kVeradonPanel.right.presetList;
  const float rows = static_cast<float>(List().mVisibleRows);
  // The list height is split into rows + 1 strips, the first being the header. Row r's centre is t
  // + h·(r + 1.5); for example, t = 0, b = 110 and 10 rows give h = 10 and row 0 at y = 15.
  const float h = (b.b - b.t) / (rows + 1);
  return Pt{(b.l + b.r) / 2, b.t + h * (static_cast<float>(r) + 1.5f)};
}

void VeradonPanelTest::HighlightRow(int r) {
  const Pt list = ListRow(0);
  // Wheel towards later names until the row is in view, then click it.
  while (r >= List().mFirstVisible + List().mVisibleRows) Wheel(list, -1);
  while (r < List().mFirstVisible) Wheel(list, 1);
  Click(ListRow(r - List().mFirstVisible));
  ASSERT_EQ(List().mCursor, r);
}

std::vector<Midi> VeradonPanelTest::Sent() {
  // Processing one block first flushes anything queued before the messages are taken.
  host->Process();
  std::vector<Midi> out;
  for (const IMidiMsg& m : host->TakeMidi()) out.push_back(Out(m.mStatus, m.mData1, m.mData2, m.mOffset));
  return out;
}

void VeradonPanelTest::FromInstrument(const std::vector<IMidiMsg>& msgs) {
  for (const IMidiMsg& m : msgs) host->Receive(m);
  // All messages are received before a single tick hands them to the panel together.
  Tick();
}

}  // namespace vpanel

// What every product's panel keeps, run over each product that has one: the
// editor through the host's calls at the product's size, what every opening
// shows, the remembered view and its window size, the MIDI-active indicator
// on both pages and with every strip, and the MIDI-following captions on the
// product's caption colour.
#include "panel/MidiControls.h"
#include "tests/panel/ProductPanelFixture.h"

namespace paneltest {
namespace {

class PanelInvariants : public EveryPanelTest {
 protected:
  int BaseW() const { return Def().editorWidth; }
  int BaseH() const { return Def().editorHeight; }
};

TEST_P(PanelInvariants, TheEditorOpensThroughTheHostsCallsAtTheBaseSize) {
  EXPECT_TRUE(host->Effect()->flags & vst2::kFlagHasEditor);
  vst2::Rect* rect = nullptr;
  ASSERT_EQ(host->Dispatch(vst2::effEditGetRect, 0, 0, &rect), 1);
  EXPECT_EQ(rect->right - rect->left, BaseW());
  EXPECT_EQ(rect->bottom - rect->top, BaseH());
  EXPECT_EQ(G().Width(), BaseW());
  EXPECT_EQ(G().Height(), BaseH());
  EXPECT_EQ(G().FPS(), 60);
  EXPECT_EQ(G().GetDrawScale(), 1.f);
  EXPECT_EQ(G().MinWidth(), BaseW() / 2);
  EXPECT_EQ(G().MinHeight(), BaseH() / 2);
  EXPECT_EQ(G().MaxWidth(), 2 * BaseW());
  EXPECT_EQ(G().MaxHeight(), 2 * BaseH());
  EXPECT_TRUE(editor->Errors().empty()) << editor->Errors().front() << ": every bitmap and font is embedded";
  EXPECT_EQ(static_cast<IControl*>(Panel().mMidiMonitor), Tagged(kCtrlTagMidiMonitor));
  EXPECT_EQ(static_cast<IControl*>(Panel().mPresetList), Tagged(kCtrlTagPresetList));
  EXPECT_EQ(static_cast<IControl*>(Panel().mKeyboard), Tagged(kCtrlTagKeyboard));
  EXPECT_EQ(static_cast<IControl*>(Panel().mProgramCaption), Tagged(kCtrlTagProgram));
  EXPECT_EQ(List().mVisibleRows, Def().presetListRows);
  for (int tag : {5, 33}) EXPECT_EQ(Tagged(tag), nullptr) << tag;

  CloseEditor();
  EXPECT_EQ(Plug().GetUI(), nullptr);
  for (auto* p : {static_cast<void*>(Panel().mPresetList), static_cast<void*>(Panel().mMidiMonitor),
                  static_cast<void*>(Panel().mKeyboard), static_cast<void*>(Panel().mProgramCaption)})
    EXPECT_EQ(p, nullptr) << "no pointer into a closed editor's controls";
  OpenEditor();
  EXPECT_EQ(G().Width(), BaseW());
}

TEST_P(PanelInvariants, OpensOnTheMainPageWithTheIndicatorLitAndScrollbarsAtTheTop) {
  for (int run = 0; run < 2; ++run) {
    SCOPED_TRACE(run == 0 ? "first opening" : "after Beats on both sides and a closed gate");
    G().ForControlInGroup("main", [](IControl& c) { EXPECT_FALSE(c.IsHidden()); });
    G().ForControlInGroup("add", [](IControl& c) { EXPECT_TRUE(c.IsHidden()); });
    for (int tag : {6, 7, 8, 9, 31, 32}) EXPECT_FALSE(Shown(tag)) << tag;
    EXPECT_EQ(Tagged(Def().pageMainTag)->GetValue(), 1.0);
    EXPECT_EQ(Tagged(Def().pageAddTag)->GetValue(), 0.0);
    EXPECT_EQ(Tagged(kCtrlTagMidiActive)->GetValue(), 1.0);
    EXPECT_EQ(Tagged(kCtrlTagMonitorScroll)->GetValue(), 1.0);
    EXPECT_EQ(Tagged(kCtrlTagPresetScroll)->GetValue(), 1.0);
    Automate(kParamDelayUnitL, 1);
    Automate(kParamDelayUnitR, 1);
    Core().SetMidiActive(false);
    Reopen();
  }
}

struct ViewCase {
  int monitor, mixer, keyboard;
  bool wide, tall;
  bool mixerHidden, keyboardHidden;
};

TEST_P(PanelInvariants, OpensAtTheLastView) {
  const ViewCase cases[] = {
      {0, 0, 0, false, false, false, false},  // neither strip group hidden; both lie below the window
      {1, 1, 0, true, true, false, true},     // monitor and mixer
      {0, 0, 1, false, true, true, false},    // keyboard only
      {1, 0, 0, true, false, false, false},   // monitor only
      {1, 0, 1, true, true, true, false},     // monitor and keyboard
      {0, 1, 0, false, true, false, true},    // mixer only
  };
  for (const ViewCase& c : cases) {
    SCOPED_TRACE(testing::Message() << "monitor " << c.monitor << " mixer " << c.mixer << " keyboard " << c.keyboard);
    CloseEditor();
    Panel().mShowMonitor = c.monitor;
    Panel().mShowMixer = c.mixer;
    Panel().mShowKeyboard = c.keyboard;
    OpenEditor();
    const int w = BaseW() + (c.wide ? kMonitorPanelWidth : 0);
    const int h = BaseH() + (c.tall ? kBottomStripHeight : 0);
    EXPECT_EQ(G().Width(), w);
    EXPECT_EQ(G().Height(), h);
    vst2::Rect* rect = nullptr;
    host->Dispatch(vst2::effEditGetRect, 0, 0, &rect);
    EXPECT_EQ(rect->right - rect->left, w) << "the host knows the size";
    EXPECT_EQ(rect->bottom - rect->top, h);
    EXPECT_EQ(WithBitmap("mixerback.png")->IsHidden(), c.mixerHidden);
    EXPECT_EQ(Tagged(kCtrlTagKeyboard)->IsHidden(), c.keyboardHidden);
    EXPECT_EQ(Tagged(kCtrlTagMonitorToggle)->GetValue(), c.monitor);
    EXPECT_EQ(Tagged(kCtrlTagMixerToggle)->GetValue(), c.mixer);
    EXPECT_EQ(Tagged(kCtrlTagKeyboardToggle)->GetValue(), c.keyboard);
  }
}

// Shown, inside the window and covered by no shown control attached after it.
void ExpectIndicatorSeen(IGraphics& g) {
  IControl* indicator = g.GetControlWithTag(kCtrlTagMidiActive);
  ASSERT_NE(indicator, nullptr);
  EXPECT_FALSE(indicator->IsHidden());
  const IRECT r = indicator->GetRECT();
  EXPECT_TRUE(r.L >= 0 && r.T >= 0 && r.R <= g.Width() && r.B <= g.Height());
  for (int i = g.GetControlIdx(indicator) + 1; i < g.NControls(); ++i) {
    const IControl* c = g.GetControl(i);
    if (!c->IsHidden()) {
      EXPECT_FALSE(c->GetRECT().Intersects(r)) << "control " << i << " covers the indicator";
    }
  }
}

TEST_P(PanelInvariants, TheIndicatorIsSeenOnBothPagesAndWithEveryStrip) {
  using Toggle = Pt (ProductPanelTest::*)() const;
  const std::pair<const char*, std::vector<Toggle>> views[] = {
      {"base", {}},
      {"mixer", {&ProductPanelTest::MixerToggle}},
      {"keyboard", {&ProductPanelTest::KeyboardToggle}},
      {"monitor and keyboard", {&ProductPanelTest::MonitorToggle}},
      {"monitor and mixer", {&ProductPanelTest::MixerToggle}},
      {"monitor", {&ProductPanelTest::MixerToggle}},
  };
  for (const auto& [what, toggles] : views) {
    for (Toggle t : toggles) Click((this->*t)());
    for (bool add : {false, true}) {
      SCOPED_TRACE(testing::Message() << what << (add ? ", add page" : ", main page"));
      Click(add ? PageAdd() : PageMain());
      ExpectIndicatorSeen(G());
    }
  }
}

TEST_P(PanelInvariants, MidiFollowingCaptionsDrawOnTheProductsCaptionColour) {
  const uint32_t argb = Def().captionBackground;
  for (bool add : {false, true}) {
    SCOPED_TRACE(add ? "add page" : "main page");
    Click(add ? PageAdd() : PageMain());
    Tick();
    std::vector<uint8_t> rgba;
    int w = 0, h = 0;
    ASSERT_TRUE(editor->Render(rgba, w, h, true));
    for (int i = 0; i < G().NControls(); ++i) {
      auto* caption = dynamic_cast<ICaptionControlMidi*>(G().GetControl(i));
      if (!caption || caption->IsHidden()) continue;
      SCOPED_TRACE(testing::Message() << "caption of parameter " << caption->GetParamIdx());
      // Just inside the top-left corner, clear of the centred text.
      const IRECT& r = caption->GetRECT();
      const std::size_t at =
          (static_cast<std::size_t>(r.T + 1.f) * static_cast<std::size_t>(w) + static_cast<std::size_t>(r.L + 1.f)) * 4;
      ASSERT_LT(at + 2, rgba.size());
      EXPECT_EQ(rgba[at], (argb >> 16) & 0xFF);
      EXPECT_EQ(rgba[at + 1], (argb >> 8) & 0xFF);
      EXPECT_EQ(rgba[at + 2], argb & 0xFF);
    }
  }
}

INSTANTIATE_TEST_SUITE_P(AllPanels, PanelInvariants, ::testing::ValuesIn(ProductsWithPanel()), PanelProductName);

}  // namespace
}  // namespace paneltest

// Closing the editor at awkward moments: in the middle of a drag, with
// answers still queued for dialogs and menus, with a text entry still open.
// Afterwards stray events, ticks and a reopening must work and reach nothing
// of the old editor (the sanitizer build checks that nothing freed is used).
#include <functional>
#include <string>

#include "framework/platform/HeadlessView.h"
#include "tests/graphics/GraphicsTestSupport.h"

namespace gfxtest {
namespace {

constexpr float kKnobX = 20.f, kKnobY = 20.f;  // centre of the knob
constexpr float kKeysY = 190.f;                // low on the keyboard's white keys

void KnobAndKeyboard(IGraphics* g) {
  g->LoadFont("Roboto-Regular", "Roboto-Regular.ttf");
  g->AttachPanelBackground(COLOR_GRAY);
  g->AttachControl(new IBKnobControl(10, 10, g->LoadBitmap("knob.png", 5), kGain), 1);
  g->AttachControl(new ICaptionControl(IRECT(100, 10, 180, 30), kMode), 2);
  g->AttachControl(new ICaptionControl(IRECT(100, 40, 180, 60), kProgram), 3);
  g->AttachControl(new IVKeyboardControl(IRECT(0, 120, 300, 200), 48, 72), 4)->mWantsMidi = true;
}

class EditorCloseTest : public EditorFixture {
 protected:
  void CloseByHost() {
    host->Dispatch(vst2::effEditClose);
    ASSERT_FALSE(editor->IsOpen());
  }
  void ReopenByHost() {
    ASSERT_EQ(host->Dispatch(vst2::effEditOpen), 1);
    ASSERT_TRUE(editor->IsOpen());
  }
  // What a user and the host might still send to a closed editor.
  void StrayEventsAndTicks() {
    editor->MouseMove(kKnobX, kKnobY - 30.f);
    editor->KeyDown(IKeyPress("", kVK_UP));
    editor->MouseUp(kKnobX, kKnobY - 30.f);
    editor->Wheel(kKnobX, kKnobY, 3);
    editor->DoubleClick(kKnobX, kKnobY);
    editor->MouseLeave();
    host->Dispatch(vst2::effEditIdle);
    host->Receive(IMidiMsg(0, 0x90, 60, 100));
    host->SetParameter(kMode, 1.f);
    editor->Tick(3);
    host->Process();
  }
};

TEST_F(EditorCloseTest, ClosingDuringADragLeavesNothingBehind) {
  struct Case {
    const char* name;
    float x, y;
  };
  const Case cases[] = {{"knob (pointer hidden)", kKnobX, kKnobY}, {"keyboard (a note held)", 30.f, kKeysY}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Open(KnobAndKeyboard);
    editor->MouseDown(c.x, c.y);
    editor->MouseMove(c.x + 12.f, c.y - 8.f);
    ASSERT_NE(G().GetCapturedControl(), nullptr);
    const double gain = ParamValue(kGain);
    TakeEditorMidi();
    host->TakeAutomation();
    Plug().paramChanges.clear();

    CloseByHost();
    StrayEventsAndTicks();
    // The stray events reached nothing; only the host's own change arrived.
    EXPECT_DOUBLE_EQ(ParamValue(kGain), gain);
    EXPECT_EQ(Plug().paramChanges, std::vector<int>{kMode});
    EXPECT_TRUE(host->TakeAutomation().empty());
    for (const IMidiMsg& m : TakeEditorMidi()) EXPECT_NE(m.mOffset, IVKeyboardControl::kOwnMsgOffset);

    ReopenByHost();
    EXPECT_EQ(G().GetCapturedControl(), nullptr);
    EXPECT_EQ(G().GetMouseOverControl(), nullptr);
    auto* view = dynamic_cast<fwk::HeadlessView*>(G().GetPlatform());
    ASSERT_NE(view, nullptr);
    EXPECT_FALSE(view->CursorHidden());
    auto* keys = static_cast<IVKeyboardControl*>(G().GetControlWithTag(4));
    for (int k = 0; k < keys->NumKeys(); ++k) EXPECT_FALSE(keys->IsKeyPressed(k)) << k;
    // The new editor shows the plug-in's values and works.
    EXPECT_DOUBLE_EQ(G().GetControlWithTag(1)->GetValue(), gain);
    EXPECT_STREQ(static_cast<ICaptionControl*>(G().GetControlWithTag(2))->GetStr(), "Gamma");
    editor->Drag(kKnobX, kKnobY, kKnobX, kKnobY - 8.f, 2);
    EXPECT_NEAR(ParamValue(kGain), std::min(1.0, gain + 0.1), 1e-9);
    editor->Click(30.f, kKeysY);
    EXPECT_EQ(TakeEditorMidi().size(), 2u);  // on and off
    const int frames = editor->FramesDrawn();
    editor->Tick();
    EXPECT_EQ(editor->FramesDrawn(), frames + 1);
    TearDown();
  }
}

TEST_F(EditorCloseTest, AnswersStillQueuedAtCloseDoNotReachTheNextEditor) {
  Open(KnobAndKeyboard);
  editor->QueueMenuAnswer(2);
  editor->QueueTextEntryAnswer("17");
  editor->QueueMessageBoxAnswer(kYES);
  editor->QueueFileAnswer("/tmp/stale.fwkpreset");
  CloseByHost();
  StrayEventsAndTicks();
  ReopenByHost();
  Plug().paramChanges.clear();

  editor->Click(140, 20);  // Mode: a menu
  editor->Click(140, 50);  // Program: a text entry
  const EMsgBoxResult box = G().ShowMessageBox("Sure?", "Overwrite", kMB_YESNO);
  WDL_String file, dir;
  G().PromptForFile(file, dir, kFileOpen, "fwkpreset");
  // Each was dismissed, as with nothing queued.
  ASSERT_EQ(editor->Menus().size(), 1u);
  EXPECT_EQ(editor->Menus()[0].result, -1);
  ASSERT_EQ(editor->TextEntries().size(), 1u);
  EXPECT_FALSE(editor->TextEntries()[0].committed);
  EXPECT_EQ(box, kNO);
  EXPECT_STREQ(file.Get(), "");
  EXPECT_TRUE(Plug().paramChanges.empty());
  EXPECT_EQ(Plug().GetParam(kProgram)->Int(), 0);
}

// A text entry that stays open, as a windowed backend's does: it shows the
// box and returns; the user commits later. Like a system edit box losing
// its focus, it commits what was typed when the window goes away.
class OpenEntryView : public fwk::HeadlessView {
 public:
  void ShowTextEntry(const IRECT&, const IText&, const char*, std::function<void(const char*)> done) override {
    mDone = std::move(done);
  }
  void Close() override {
    Commit();
    HeadlessView::Close();
  }
  bool Pending() const { return static_cast<bool>(mDone); }
  void Commit() {
    auto done = std::move(mDone);
    mDone = nullptr;
    if (done) done(typed.c_str());
  }
  std::string typed = "42";

 private:
  std::function<void(const char*)> mDone;
};

class OpenEntryPlugin : public TestPlugin {
 public:
  explicit OpenEntryPlugin(const InstanceInfo& info) : TestPlugin(info) {
    mMakeGraphicsFunc = [this] {
      auto* g = new IGraphics(*this, kWidth, kHeight);
      g->SetPlatform(std::make_unique<OpenEntryView>());
      return g;
    };
  }
};

class OpenEntryTest : public ::testing::Test {
 protected:
  void SetUp() override {
    TestPlugin::sLayout = KnobAndKeyboard;
    host = TestHost::Make<OpenEntryPlugin>();
    host->Open();
    ASSERT_EQ(host->Dispatch(vst2::effEditOpen), 1);
    host->Plug<TestPlugin>().paramChanges.clear();
  }
  void TearDown() override {
    host.reset();
    TestPlugin::sLayout = nullptr;
  }
  IGraphics& G() { return *host->Base().GetUI(); }
  OpenEntryView& View() { return *static_cast<OpenEntryView*>(G().GetPlatform()); }
  void OpenProgramEntry() {
    G().OnMouseDown(140, 50, IMouseMod(true));
    G().OnMouseUp(140, 50, IMouseMod(true));
    ASSERT_TRUE(View().Pending());
  }
  std::unique_ptr<TestHost> host;
};

TEST_F(OpenEntryTest, ACommitWhileTheEditorIsOpenSetsTheParameter) {
  OpenProgramEntry();
  View().Commit();
  EXPECT_EQ(host->Base().GetParam(kProgram)->Int(), 42);
}

TEST_F(OpenEntryTest, ClosingTheEditorWithTheEntryOpenChangesNothing) {
  OpenProgramEntry();
  host->Dispatch(vst2::effEditClose);  // the entry commits "42" as its window goes
  EXPECT_EQ(host->Base().GetUI(), nullptr);
  EXPECT_EQ(host->Base().GetParam(kProgram)->Int(), 0);
  EXPECT_TRUE(host->Plug<TestPlugin>().paramChanges.empty());
  EXPECT_TRUE(host->TakeAutomation().empty());
  // A new editor's entry works.
  ASSERT_EQ(host->Dispatch(vst2::effEditOpen), 1);
  OpenProgramEntry();
  View().typed = "7";
  View().Commit();
  EXPECT_EQ(host->Base().GetParam(kProgram)->Int(), 7);
}

TEST_F(OpenEntryTest, AnEntryWhoseControlWentWithALayoutChangeReachesNothing) {
  OpenProgramEntry();
  G().RemoveAllControls();
  KnobAndKeyboard(&G());
  View().Commit();
  EXPECT_EQ(host->Base().GetParam(kProgram)->Int(), 0);
  EXPECT_TRUE(host->Plug<TestPlugin>().paramChanges.empty());
}

}  // namespace
}  // namespace gfxtest

// Captions' menus and text entries, message boxes and file dialogs, answered
// from the headless editor's queues.
#include "tests/graphics/GraphicsTestSupport.h"

namespace gfxtest {
namespace {

// OpenCaptions attaches caption controls for kMode and kProgram. Each one counts its own actions,
// so a test can tell an edit that ran an action from one that was ignored.
class DialogTest : public EditorFixture {
 protected:
  void OpenCaptions() {
    Open([this](IGraphics* g) {
      g->LoadFont("Roboto-Regular", "Roboto-Regular.ttf");
      mode = static_cast<ICaptionControl*>(g->AttachControl(new ICaptionControl(IRECT(10, 10, 90, 30), kMode)));
      program = static_cast<ICaptionControl*>(g->AttachControl(new ICaptionControl(IRECT(10, 40, 90, 60), kProgram)));
      mode->SetActionFunction([this](IControl*) { ++modeActions; });
      program->SetActionFunction([this](IControl*) { ++programActions; });
    });
  }
  ICaptionControl* mode = nullptr;
  ICaptionControl* program = nullptr;
  int modeActions = 0;
  int programActions = 0;
};

// The menu lists the display texts and checks the current one (index 0). Answer 2 picks "Gamma",
// and that choice produces one action, one parameter change and one automation entry, like any
// user edit.
TEST_F(DialogTest, CaptionMenuListsTheDisplayTextsAndAChoiceIsAUserEdit) {
  OpenCaptions();
  EXPECT_STREQ(mode->GetStr(), "Alpha");
  editor->QueueMenuAnswer(2);
  editor->Click(50, 20);
  const auto menus = editor->Menus();
  ASSERT_EQ(menus.size(), 1u);
  EXPECT_EQ(menus[0].items, (std::vector<std::string>{"Alpha", "Beta", "Gamma"}));
  EXPECT_EQ(menus[0].checkedIdx, 0);
  EXPECT_EQ(Plug().GetParam(kMode)->Int(), 2);
  EXPECT_STREQ(mode->GetStr(), "Gamma");
  EXPECT_EQ(modeActions, 1);
  EXPECT_EQ(Plug().paramChanges, std::vector<int>{kMode});
  ASSERT_EQ(host->TakeAutomation().size(), 1u);

  // Choosing what is already there, or dismissing the menu, changes nothing.
  editor->QueueMenuAnswer(2);
  editor->Click(50, 20);
  editor->Click(50, 20);  // no answer queued: dismissed
  EXPECT_EQ(editor->Menus().size(), 3u);
  EXPECT_EQ(editor->Menus()[1].checkedIdx, 2);
  EXPECT_EQ(editor->Menus()[2].result, -1);
  EXPECT_EQ(modeActions, 1);
  EXPECT_EQ(Plug().paramChanges.size(), 1u);
}

TEST_F(DialogTest, CaptionTakesADoubleClickAsOneClick) {
  OpenCaptions();
  editor->QueueMenuAnswer(1);
  // The double-click is sent straight to the graphics, and it opens exactly one menu.
  G().OnMouseDblClick(50, 20, IMouseMod(true));
  EXPECT_EQ(editor->Menus().size(), 1u);
  EXPECT_EQ(Plug().GetParam(kMode)->Int(), 1);
}

TEST_F(DialogTest, CaptionWithoutDisplayTextsTakesTypedText) {
  OpenCaptions();
  struct Case {
    const char* typed;  // nullptr: cancelled
    int expected;
    int actions;
  };
  // "23" sets 23. A cancel and the unparsable "abc" leave 23 in place. Typing 23 again runs no
  // action. "77" is held to 49, the largest value accepted. "0" sets 0, which makes three actions
  // in all.
  const Case cases[] = {{"23", 23, 1}, {nullptr, 23, 1}, {"abc", 23, 1}, {"23", 23, 1}, {"77", 49, 2}, {"0", 0, 3}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed ? c.typed : "(cancelled)");
    if (c.typed)
      editor->QueueTextEntryAnswer(c.typed);
    else
      editor->QueueTextEntryCancel();
    editor->Click(50, 50);
    EXPECT_EQ(Plug().GetParam(kProgram)->Int(), c.expected);
    EXPECT_EQ(programActions, c.actions);
  }
  const auto entries = editor->TextEntries();
  ASSERT_EQ(entries.size(), 6u);
  // Each entry opens with the current value as text: "0" before the first edit, "23" after it.
  EXPECT_EQ(entries[0].initial, "0");
  EXPECT_EQ(entries[1].initial, "23");
  EXPECT_FALSE(entries[1].committed);
  EXPECT_TRUE(editor->Menus().empty());
}

TEST_F(DialogTest, MessageBoxRunsItsCompletionWithTheAnswer) {
  Open(nullptr);
  struct Case {
    bool queue;
    EMsgBoxResult answer;
    EMsgBoxType type;
    EMsgBoxResult expected;
  };
  // A box that was dismissed answers with its type's negative choice: No for Yes/No, OK for OK,
  // Cancel for OK/Cancel. The completion receives the same result that the call returns.
  const Case cases[] = {
      {true, kYES, kMB_YESNO, kYES},      {true, kNO, kMB_YESNO, kNO},
      {false, kNoResult, kMB_YESNO, kNO},  // dismissed
      {false, kNoResult, kMB_OK, kOK},    {false, kNoResult, kMB_OKCANCEL, kCANCEL},
  };
  for (const Case& c : cases) {
    if (c.queue) editor->QueueMessageBoxAnswer(c.answer);
    EMsgBoxResult got = kNoResult;
    const EMsgBoxResult returned =
        G().ShowMessageBox("Sure?", "Overwrite Preset", c.type, [&](EMsgBoxResult r) { got = r; });
    EXPECT_EQ(got, c.expected);
    EXPECT_EQ(returned, c.expected);
  }
  const auto boxes = editor->MessageBoxes();
  ASSERT_EQ(boxes.size(), 5u);
  EXPECT_EQ(boxes[0].text, "Sure?");
  EXPECT_EQ(boxes[0].title, "Overwrite Preset");
  EXPECT_EQ(boxes[0].type, kMB_YESNO);
}

TEST_F(DialogTest, FileDialogGivesTheFullPathAndItsFolder) {
  Open(nullptr);
  struct Case {
    EFileAction action;
    const char* answer;
    const char* fileName;
    const char* path;
  };
  // A save answer without the extension gets ".fwkpreset" added. path is the folder of the chosen
  // file. An empty answer, or no answer queued, leaves both strings empty.
  const Case cases[] = {
      {kFileOpen, "/tmp/presets/a.fwkpreset", "/tmp/presets/a.fwkpreset", "/tmp/presets"},
      {kFileSave, "/tmp/presets/b", "/tmp/presets/b.fwkpreset", "/tmp/presets"},  // extension added
      {kFileSave, "/tmp/c.fwkpreset", "/tmp/c.fwkpreset", "/tmp"},
      {kFileOpen, "", "", ""},       // cancelled
      {kFileSave, nullptr, "", ""},  // nothing queued: cancelled
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.fileName);
    if (c.answer) editor->QueueFileAnswer(c.answer);
    WDL_String fileName, path;
    G().PromptForFile(fileName, path, c.action, "fwkpreset");
    EXPECT_STREQ(fileName.Get(), c.fileName);
    EXPECT_STREQ(path.Get(), c.path);
  }
  const auto dialogs = editor->FileDialogs();
  ASSERT_EQ(dialogs.size(), 5u);
  EXPECT_EQ(dialogs[1].action, kFileSave);
  EXPECT_EQ(dialogs[1].ext, "fwkpreset");
}

}  // namespace
}  // namespace gfxtest

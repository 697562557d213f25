// The parts of the X11 backend that need no display: keys, double clicks,
// wheel buttons, the text entry's editing, and the file dialog helper's
// arguments and run.
#include <X11/keysym.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/graphics/IGraphicsStructs.h"
#include "framework/platform/x11/X11FileDialog.h"
#include "framework/platform/x11/X11Input.h"

namespace fwk {
namespace {

// Each case pairs a key symbol with the virtual key and the text that VirtualKeyFromKeySym and
// TextFromKeySym must return. Keys that type nothing expect an empty string. Keys with no virtual
// key expect kVK_NONE and may still give text, as the minus and accented cases show.
TEST(X11Keys, KeySymsBecomeTheKeysAndTextTheControlsUse) {
  struct Case {
    unsigned long keysym;
    int vk;
    const char* text;
  };
  // Letter, digit, keypad and function keys are checked as offsets from the first key of their
  // range, e.g. XK_Z at kVK_A + 25 and XK_F12 at kVK_F1 + 11, so those virtual keys must be
  // consecutive.
  const Case cases[] = {
      {XK_a, kVK_A, "a"},
      {XK_Z, kVK_A + 25, "Z"},
      {XK_5, kVK_0 + 5, "5"},
      {XK_KP_3, kVK_NUMPAD0 + 3, "3"},
      {XK_F1, kVK_F1, ""},
      {XK_F12, kVK_F1 + 11, ""},
      {XK_Return, kVK_RETURN, ""},
      {XK_KP_Enter, kVK_RETURN, ""},
      {XK_Escape, kVK_ESCAPE, ""},
      {XK_BackSpace, kVK_BACK, ""},
      {XK_Tab, kVK_TAB, ""},
      {XK_ISO_Left_Tab, kVK_TAB, ""},
      {XK_space, kVK_SPACE, " "},
      {XK_Left, kVK_LEFT, ""},
      {XK_KP_Up, kVK_UP, ""},
      {XK_Right, kVK_RIGHT, ""},
      {XK_Down, kVK_DOWN, ""},
      {XK_Prior, kVK_PRIOR, ""},
      {XK_Next, kVK_NEXT, ""},
      {XK_Home, kVK_HOME, ""},
      {XK_End, kVK_END, ""},
      {XK_Delete, kVK_DELETE, ""},
      {XK_Insert, kVK_INSERT, ""},
      {XK_Shift_L, kVK_SHIFT, ""},
      {XK_Control_R, kVK_CONTROL, ""},
      {XK_Alt_L, kVK_MENU, ""},
      {XK_minus, kVK_NONE, "-"},
      {XK_eacute, kVK_NONE, "\xC3\xA9"},
      {0x10020AC, kVK_NONE, "\xE2\x82\xAC"},  // the euro sign as a Unicode key symbol
      {XK_Caps_Lock, kVK_NONE, ""},
  };
  for (const Case& c : cases) {
    // The loop has no other label, so the trace is what tells which key symbol a failing
    // expectation belongs to.
    SCOPED_TRACE(c.keysym);
    EXPECT_EQ(VirtualKeyFromKeySym(c.keysym), c.vk);
    EXPECT_EQ(TextFromKeySym(c.keysym), c.text);
  }
}

// Each case starts from a fresh ClickCounter, and the first press (button 1 at 10,10, time 1000)
// must not count. The second press counts only for the same button and no later than kIntervalMs
// after: exactly 1000 + kIntervalMs still counts, one millisecond more does not. It must also be
// within the slop: moving 4 on each axis counts, 5 on x does not.
TEST(X11Clicks, TwoClosePressesOfOneButtonMakeADoubleClick) {
  struct Case {
    const char* name;
    int button2, x2, y2;
    unsigned long t2;
    bool dbl;
  };
  const Case cases[] = {
      {"same place, soon", 1, 10, 10, 1300, true},
      {"at the interval", 1, 10, 10, 1000 + ClickCounter::kIntervalMs, true},
      {"too late", 1, 10, 10, 1001 + ClickCounter::kIntervalMs, false},
      {"other button", 3, 10, 10, 1100, false},
      {"moved within the slop", 1, 14, 6, 1100, true},
      {"moved too far", 1, 15, 10, 1100, false},
  };
  for (const Case& c : cases) {
    ClickCounter clicks;
    EXPECT_FALSE(clicks.Press(1, 10, 10, 1000)) << c.name;
    EXPECT_EQ(clicks.Press(c.button2, c.x2, c.y2, c.t2), c.dbl) << c.name;
  }
  // After a double click the counter starts over, so a third quick press is a single click again,
  // and Reset forgets an earlier press.
  ClickCounter clicks;
  clicks.Press(1, 0, 0, 0);
  EXPECT_TRUE(clicks.Press(1, 0, 0, 100));
  EXPECT_FALSE(clicks.Press(1, 0, 0, 200)) << "a third press starts over";
  clicks.Reset();
  EXPECT_FALSE(clicks.Press(1, 0, 0, 300)) << "after a reset";
}

// Button 4 gives +1 notch, button 5 gives -1, and every other button tested gives 0.
TEST(X11Wheel, ButtonsFourAndFiveAreNotches) {
  EXPECT_EQ(WheelNotches(4), 1);
  EXPECT_EQ(WheelNotches(5), -1);
  for (unsigned b : {1u, 2u, 3u, 6u, 7u}) EXPECT_EQ(WheelNotches(b), 0) << b;
}

// The caret counts bytes but moves over whole characters. It starts at the end: 1 byte for "a"
// plus 2 for the next character gives 3. Backspace removes both bytes of that character. Left from
// after the three-byte euro sign lands on 1, not 3. At either end, Backspace at Home and Right
// then Delete at End change nothing.
TEST(X11LineEdit, EditsWholeCharacters) {
  LineEdit e("a\xC3\xA9");  // "aé"
  EXPECT_EQ(e.Caret(), 3u);
  e.Backspace();
  EXPECT_EQ(e.Text(), "a");
  e.Insert("\xE2\x82\xAC");
  e.Left();
  EXPECT_EQ(e.Caret(), 1u);
  e.Insert("b");
  EXPECT_EQ(e.Text(), "ab\xE2\x82\xAC");
  e.Delete();
  EXPECT_EQ(e.Text(), "ab");
  e.Home();
  e.Backspace();
  EXPECT_EQ(e.Text(), "ab");
  e.Delete();
  EXPECT_EQ(e.Text(), "b");
  e.End();
  e.Right();
  e.Delete();
  EXPECT_EQ(e.Text(), "b");
  EXPECT_EQ(e.Caret(), 1u);
}

// Keys as both text entries hand them over: editing keys edit, typed text
// goes in, and a key typed with Control held types nothing.
TEST(X11LineEdit, KeysEditOrType) {
  // Key takes the key symbol, the text the key produced and whether Control is held. Trace: Left
  // puts the caret at 1, "x" gives "axb", the Control "c" is dropped, BackSpace edits instead of
  // inserting its "\b", and Delete removes "b", leaving "a"; then "y" at Home and "z" at End give
  // "yaz".
  LineEdit e("ab");
  e.Key(XK_Left, "", false);
  e.Key(XK_x, "x", false);
  EXPECT_EQ(e.Text(), "axb");
  e.Key(XK_c, "c", true);
  EXPECT_EQ(e.Text(), "axb");
  e.Key(XK_BackSpace, "\b", false);
  e.Key(XK_Delete, "", false);
  EXPECT_EQ(e.Text(), "a");
  e.Key(XK_Home, "", false);
  e.Key(XK_y, "y", false);
  e.Key(XK_End, "", false);
  e.Key(XK_Right, "", false);
  e.Key(XK_z, "z", false);
  EXPECT_EQ(e.Text(), "yaz");
}

// The argument layout depends on the helper's path. zenity takes --name=value flags, leaves out
// --filename when no start path is given, and filters with "*" when the extension is empty.
// kdialog takes the start path and the filter as positional arguments and uses "." for an empty
// start.
TEST(X11FileDialog, HelperArgumentsNameTheStartAndTheExtension) {
  EXPECT_EQ(FileDialogHelperArgs("/usr/bin/zenity", kFileSave, "fwkpreset", "/home/me/My Presets/a.fwkpreset"),
            (std::vector<std::string>{"/usr/bin/zenity", "--file-selection", "--title=Save", "--save",
                                      "--filename=/home/me/My Presets/a.fwkpreset", "--file-filter=*.fwkpreset"}));
  EXPECT_EQ(FileDialogHelperArgs("/usr/bin/zenity", kFileOpen, "", ""),
            (std::vector<std::string>{"/usr/bin/zenity", "--file-selection", "--title=Open", "--file-filter=*"}));
  EXPECT_EQ(FileDialogHelperArgs("/usr/bin/kdialog", kFileOpen, "fwkpreset", "/tmp/x"),
            (std::vector<std::string>{"/usr/bin/kdialog", "--getopenfilename", "/tmp/x", "*.fwkpreset"}));
  EXPECT_EQ(FileDialogHelperArgs("/usr/bin/kdialog", kFileSave, "fwkpreset", ""),
            (std::vector<std::string>{"/usr/bin/kdialog", "--getsavefilename", ".", "*.fwkpreset"}));
}

// In these cases RunHelper returns true and fills out only for a program that runs and exits with
// 0. The expected text shows that echo's trailing newline is not kept. A failing exit, a path that
// cannot run and an empty argument list all give false.
TEST(X11FileDialog, HelperRunsWithoutAShell) {
  std::string out;
  // Characters a shell would act on reach the program as they are.
  EXPECT_TRUE(RunHelper({"/bin/echo", "a; b", "$HOME", "`x`"}, out));
  EXPECT_EQ(out, "a; b $HOME `x`");
  EXPECT_FALSE(RunHelper({"/bin/false"}, out)) << "a cancelled dialog exits with 1";
  EXPECT_FALSE(RunHelper({"/nonexistent/zenity"}, out));
  EXPECT_FALSE(RunHelper({}, out));
}

// The variable is removed afterwards so later tests see the normal helper search.
TEST(X11FileDialog, HelpersCanBeTurnedOff) {
  setenv("FWK_FILE_DIALOG_HELPER", "none", 1);
  EXPECT_EQ(FindFileDialogHelper(), "");
  unsetenv("FWK_FILE_DIALOG_HELPER");
}

}  // namespace
}  // namespace fwk

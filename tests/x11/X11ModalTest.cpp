// The X11 backend's modal pieces (menu, message box, path prompt, text entry)
// answered through real keys and clicks (XTest) by a second client, as a
// user at the screen would, on the virtual display of X11EditorTest.cpp.
#include <gtest/gtest.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "framework/platform/x11/X11View.h"

// Xlib's macros (None, Bool) come after the test framework's headers.
#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>

namespace x11test {
namespace {

using Clock = std::chrono::steady_clock;

// One input action of the user.
struct Act {
  // kKey presses and releases one key. kClickItem clicks the middle of a row of the current popup.
  // kClickOutside clicks near the bottom-right corner of the screen. kWaitNextPopup waits for the
  // current popup to go and the next one to show.
  enum Kind { kKey, kClickItem, kClickOutside, kWaitNextPopup } kind;
  KeySym key = 0;
  int item = 0, items = 1;  // kClickItem: the item's row of items rows
};

Act Key(KeySym k) { return {Act::kKey, k, 0, 1}; }
Act ClickItem(int item, int items) { return {Act::kClickItem, 0, item, items}; }
Act ClickOutside() { return {Act::kClickOutside, 0, 0, 1}; }
Act NextPopup() { return {Act::kWaitNextPopup, 0, 0, 1}; }

// The mapped override-redirect window on the root other than skip, or 0.
Window FindPopup(Display* d, Window skip) {
  // XQueryTree lists the root's children from the bottom of the stack to the top. The first mapped
  // override-redirect child other than skip is returned, and the list is freed whenever the query
  // succeeded.
  Window root = 0, parent = 0, *children = nullptr;
  unsigned n = 0;
  Window found = 0;
  if (!XQueryTree(d, DefaultRootWindow(d), &root, &parent, &children, &n)) return 0;
  for (unsigned i = 0; i < n && !found; ++i) {
    XWindowAttributes wa{};
    if (children[i] != skip && XGetWindowAttributes(d, children[i], &wa) && wa.override_redirect &&
        wa.map_state == IsViewable)
      found = children[i];
  }
  if (children) XFree(children);
  return found;
}

// A user on a connection of its own: waits for the piece to show (a popup on
// the root, or a pause for a text entry), then acts.
class User {
 public:
  // The thread starts in the constructor and the destructor joins it. A User declared just before
  // a blocking modal call therefore acts while that call runs, and is waited for when the scope
  // ends.
  User(std::vector<Act> acts, bool popup = true) {
    mThread = std::thread([this, acts, popup] { Run(acts, popup); });
  }
  ~User() { mThread.join(); }
  // mSaw and mFinished are atomic because the test thread reads them while the user thread writes
  // them.
  bool SawPopup() const { return mSaw; }
  bool Finished() const { return mFinished; }

 private:
  void Run(const std::vector<Act>& acts, bool popup) {
    // The user thread uses a connection of its own rather than sharing the view's Xlib connection
    // across threads.
    Display* d = XOpenDisplay(nullptr);
    if (!d) return;
    Window current = 0;
    // Polls every 10 ms for up to 5 s and yields 0 when nothing showed.
    auto waitPopup = [&](Window skip) {
      const auto end = Clock::now() + std::chrono::seconds(5);
      while (Clock::now() < end) {
        if (Window w = FindPopup(d, skip)) return w;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
      }
      return Window(0);
    };
    if (popup) {
      current = waitPopup(0);
      mSaw = current != 0;
      // The piece grabs the keyboard right after it shows.
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
    } else {
      // A text entry shows no popup on the root to wait for, so the thread only pauses 200 ms
      // before acting.
      std::this_thread::sleep_for(std::chrono::milliseconds(200));
    }
    for (const Act& a : acts) {
      switch (a.kind) {
        case Act::kKey: {
          // Each key is sent as a press and a release of the keycode the server maps to the
          // symbol, with no modifier held.
          const KeyCode code = XKeysymToKeycode(d, a.key);
          XTestFakeKeyEvent(d, code, True, CurrentTime);
          XTestFakeKeyEvent(d, code, False, CurrentTime);
          break;
        }
        case Act::kClickItem:
        case Act::kClickOutside: {
          // Without an item, the click goes to 1590,1190, a point away from where these tests
          // place their pieces.
          int x = 1590, y = 1190;
          if (a.kind == Act::kClickItem) {
            XWindowAttributes wa{};
            XGetWindowAttributes(d, current, &wa);
            x = wa.x + wa.width / 2;
            // Skips one pixel at the top and bottom, then takes the centre of row i of n at
            // (2i+1)/(2n) of the inner height. For item 2 of 3 in a 92-pixel window: 1 + 90*5/6 =
            // 76.
            y = wa.y + 1 + (wa.height - 2) * (2 * a.item + 1) / (2 * a.items);
          }
          XTestFakeMotionEvent(d, DefaultScreen(d), x, y, CurrentTime);
          XTestFakeButtonEvent(d, 1, True, CurrentTime);
          XTestFakeButtonEvent(d, 1, False, CurrentTime);
          break;
        }
        case Act::kWaitNextPopup:
          // XSync makes sure the previous action has reached the server before polling. Up to 500
          // tries of 10 ms then wait until the old popup is no longer the first one found, and the
          // next popup is awaited like the first.
          XSync(d, False);
          // The old piece goes before the next shows.
          for (int i = 0; i < 500 && FindPopup(d, 0) == current; ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
          current = waitPopup(0);
          std::this_thread::sleep_for(std::chrono::milliseconds(50));
          break;
      }
      // Each action is flushed and followed by a 20 ms pause so the piece handles it before the
      // next action arrives.
      XSync(d, False);
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    XCloseDisplay(d);
    // Set only after the whole list has been sent, so the text entry test can stop waiting once
    // nothing more will come.
    mFinished = true;
  }

  std::thread mThread;
  std::atomic<bool> mSaw{false};
  std::atomic<bool> mFinished{false};
};

// Each test gets a fresh, mapped top-level window on its own connection to serve as the view's
// parent. The test is skipped when DISPLAY is unset.
class X11Modal : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no display";
    mHost = XOpenDisplay(nullptr);
    ASSERT_NE(mHost, nullptr);
    mWindow = XCreateSimpleWindow(mHost, DefaultRootWindow(mHost), 100, 100, 400, 300, 0, 0, 0);
    XMapWindow(mHost, mWindow);
    XSync(mHost, False);
    // Open takes the parent as a pointer-sized handle, so the X window id is cast to void*.
    ASSERT_TRUE(view.Open(reinterpret_cast<void*>(mWindow), 400, 300));
    ASSERT_NE(view.Window(), 0u);
  }
  void TearDown() override {
    view.Close();
    if (mHost) {
      XDestroyWindow(mHost, mWindow);
      XCloseDisplay(mHost);
    }
  }
  fwk::X11View view;
  Display* mHost = nullptr;
  Window mWindow = 0;
};

TEST_F(X11Modal, MenuAnswersKeysAndClicks) {
  struct Case {
    const char* name;
    int checked;
    std::vector<Act> acts;
    int expected;
  };
  const std::vector<std::string> items = {"one", "two", "three"};
  const Case cases[] = {
      {"down twice and Return", -1, {Key(XK_Down), Key(XK_Down), Key(XK_Return)}, 1},
      {"down from the checked item", 1, {Key(XK_Down), Key(XK_Return)}, 2},
      {"Escape", 0, {Key(XK_Escape)}, -1},
      {"a click on the third item", -1, {ClickItem(2, 3)}, 2},
      {"a click outside", 1, {ClickOutside()}, -1},
  };
  for (const Case& c : cases) {
    User user(c.acts);
    // ShowPopupMenu blocks until the user thread's actions answer it, then returns the chosen
    // index, or -1 for Escape or a click outside. With nothing checked, two Downs reach index 1;
    // with item 1 checked, one Down reaches 2. The highlight therefore starts on the checked item.
    EXPECT_EQ(view.ShowPopupMenu(items, c.checked, IRECT(10, 10, 60, 30)), c.expected) << c.name;
  }
}

TEST_F(X11Modal, MessageBoxAnswersKeysAndTheDismissal) {
  struct Case {
    const char* name;
    EMsgBoxType type;
    std::vector<Act> acts;
    EMsgBoxResult expected;
  };
  // Y and N answer directly and Return takes the first button. Escape gives the box's last answer:
  // No, Cancel or OK depending on the type. A click outside leaves the box open, so the next key
  // still answers it.
  const Case cases[] = {
      {"Y", kMB_YESNO, {Key(XK_y)}, kYES},
      {"N", kMB_YESNO, {Key(XK_n)}, kNO},
      {"Return takes the first button", kMB_YESNO, {Key(XK_Return)}, kYES},
      {"Escape on Yes/No", kMB_YESNO, {Key(XK_Escape)}, kNO},
      {"a click outside does nothing", kMB_YESNO, {ClickOutside(), Key(XK_n)}, kNO},
      {"Escape on Yes/No/Cancel", kMB_YESNOCANCEL, {Key(XK_Escape)}, kCANCEL},
      {"OK", kMB_OK, {Key(XK_Return)}, kOK},
      {"Escape on OK", kMB_OK, {Key(XK_Escape)}, kOK},
  };
  for (const Case& c : cases) {
    User user(c.acts);
    EXPECT_EQ(view.ShowMessageBox("Replace the file?\nIt exists.", "Question", c.type), c.expected) << c.name;
  }
}

TEST_F(X11Modal, FilePromptWithoutAHelperFollowsTheDialogRules) {
  // With helpers turned off, PromptForFile can only use the prompt that the user thread can drive
  // with keys.
  setenv("FWK_FILE_DIALOG_HELPER", "none", 1);
  char dirTemplate[] = "/tmp/fwkx11XXXXXX";
  const std::string dir = mkdtemp(dirTemplate);
  std::ofstream(dir + "/old.fwkpreset") << "{}";
  struct Case {
    const char* name;
    EFileAction action;
    std::vector<Act> acts;
    std::string expected;
  };
  // The cases show the rules. Saving adds ".fwkpreset" to a bare name. Saving over an existing
  // file asks first, and NextPopup waits for that question. Opening a missing name shows a
  // message, then the prompt again.
  const Case cases[] = {
      {"open an existing file", kFileOpen, {Key(XK_o), Key(XK_l), Key(XK_d), Key(XK_period), Key(XK_f)}, ""},
      {"save a new name: the extension is added",
       kFileSave,
       {Key(XK_n), Key(XK_e), Key(XK_w), Key(XK_Return)},
       dir + "/new.fwkpreset"},
      {"save over a file after Yes",
       kFileSave,
       {Key(XK_o), Key(XK_l), Key(XK_d), Key(XK_Return), NextPopup(), Key(XK_y)},
       dir + "/old.fwkpreset"},
      {"Escape cancels", kFileSave, {Key(XK_x), Key(XK_Escape)}, ""},
      {"open a missing file: told, asked again, cancelled",
       kFileOpen,
       {Key(XK_z), Key(XK_Return), NextPopup(), Key(XK_Return), NextPopup(), Key(XK_Escape)},
       ""},
  };
  for (const Case& c : cases) {
    std::vector<Act> acts = c.acts;
    // The open case types the rest of the name, then Return.
    if (std::string(c.name) == "open an existing file") {
      for (KeySym k : {XK_w, XK_k, XK_p, XK_r, XK_e, XK_s, XK_e, XK_t, XK_Return}) acts.push_back(Key(k));
    }
    User user(acts);
    const std::string expected = std::string(c.name) == "open an existing file" ? dir + "/old.fwkpreset" : c.expected;
    // The typed names resolve inside the temporary directory passed as the last argument, as the
    // expected paths show.
    EXPECT_EQ(view.PromptForFile(c.action, "fwkpreset", "", dir.c_str()), expected) << c.name;
  }
  unsetenv("FWK_FILE_DIALOG_HELPER");
  std::remove((dir + "/old.fwkpreset").c_str());
  rmdir(dir.c_str());
}

// The entry starts with "12" and the caret at its end. BackSpace removes the "2" before "ab" is
// typed, giving "1ab". Escape never calls the callback, so done stays false and text stays empty.
TEST_F(X11Modal, TextEntryCommitsOnReturnAndNotOnEscape) {
  struct Case {
    std::vector<Act> acts;
    bool committed;
    std::string text;
  };
  const Case cases[] = {
      {{Key(XK_BackSpace), Key(XK_a), Key(XK_b), Key(XK_Return)}, true, "1ab"},
      {{Key(XK_a), Key(XK_Escape)}, false, ""},
  };
  for (const Case& c : cases) {
    bool done = false;
    std::string text;
    view.ShowTextEntry(IRECT(20, 20, 120, 40), IText(), "12", [&](const char* t) {
      done = true;
      text = t;
    });
    {
      // The entry does not block the test thread, so that thread keeps calling HostIdle while the
      // user types. It stops waiting once the answer came, the user finished, or 3 s passed.
      User user(c.acts, false);
      const auto end = Clock::now() + std::chrono::seconds(3);
      while (Clock::now() < end && !done && !user.Finished()) {
        view.HostIdle();
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
      }
    }
    // Whatever is still on its way.
    for (int i = 0; i < 20; ++i) {
      view.HostIdle();
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    EXPECT_EQ(done, c.committed);
    EXPECT_EQ(text, c.text);
  }
}

}  // namespace
}  // namespace x11test

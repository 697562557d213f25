// The editor commands of fwkhost. The editor opens through the host's
// editor-open call: on Linux with no parent window, which our plug-ins
// answer with an offscreen (headless) editor, on Windows in a window of
// fwkhost's own; input, dialog answers, timer ticks and
// pictures then go through the plug-in's own editor driver, which it hands
// out through the VST2 vendor-specific call. The driver lives in the plug-in
// binary: fwkhost only calls the interface declared in HeadlessEditor.h.
#include <cctype>

#include "framework/headless/HeadlessEditor.h"
#include "tools/fwkhost/Commands.h"
#include "tools/fwkhost/Format.h"
#include "tools/fwkhost/PluginModule.h"

using namespace vst2;

namespace {

fwk::IHeadlessEditor* Driver(Host& host) {
  if (!host.Effect()) return nullptr;
  return reinterpret_cast<fwk::IHeadlessEditor*>(
      host.Dispatch(effVendorSpecific, fwk::kHeadlessEditorVendorIndex, 0, nullptr, 0.f));
}

// A coordinate must lie strictly between -1e6 and 1e6. NaN fails both comparisons and infinity
// fails one, so "nan" and "inf" are rejected even though ParseFloat accepts them. The bound also
// keeps Number's cast to long long in range.
bool ParseCoord(const std::string& word, float& out, std::string& error) {
  if (fmt::ParseFloat(word, out) && out > -1e6f && out < 1e6f) return true;
  error = "expected a panel coordinate, got \"" + word + "\"";
  return false;
}

// Reads the first `count` words in order and stops at the first bad one, whose text ends up in
// `error`. Values parsed before the bad word stay in `out`.
bool ParsePoints(const std::vector<std::string>& words, std::size_t count, float* out, std::string& error) {
  for (std::size_t i = 0; i < count; ++i)
    if (!ParseCoord(words[i], out[i], error)) return false;
  return true;
}

// Whole values print as integers and all others through Fixed6, so 12.0 gives "12" and 12.5 gives
// "12.500000".
std::string Number(float v) {
  if (v == static_cast<float>(static_cast<long long>(v))) return std::to_string(static_cast<long long>(v));
  return fmt::Fixed6(v);
}

struct KeyName {
  const char* name;
  int vk;
};
// Lookup is exact and case-sensitive, so "Return" is not found here and, being longer than one
// character, is rejected. "return" and "enter" name the same key.
const KeyName kKeyNames[] = {
    {"return", kVK_RETURN}, {"enter", kVK_RETURN},   {"up", kVK_UP},         {"down", kVK_DOWN},
    {"left", kVK_LEFT},     {"right", kVK_RIGHT},    {"escape", kVK_ESCAPE}, {"tab", kVK_TAB},
    {"space", kVK_SPACE},   {"backspace", kVK_BACK}, {"delete", kVK_DELETE},
};

// Named keys carry an empty character and only a virtual-key code. A single printable character
// carries itself: "a" gives character "a" with code 'A', while "+" gives "+" with kVK_NONE. A lone
// " " is therefore not the same key as "space", which has kVK_SPACE.
bool ParseKey(const std::string& word, IKeyPress& key, std::string& error) {
  for (const KeyName& k : kKeyNames) {
    if (word == k.name) {
      key = IKeyPress("", k.vk);
      return true;
    }
  }
  if (word.size() == 1 && std::isprint(static_cast<unsigned char>(word[0]))) {
    const char c = word[0];
    // Letters and digits have the virtual-key code of their upper-case character.
    const int vk = std::isalnum(static_cast<unsigned char>(c)) ? std::toupper(static_cast<unsigned char>(c)) : kVK_NONE;
    key = IKeyPress(word.c_str(), vk);
    return true;
  }
  error = "unknown key \"" + word + "\" (return, up, down, left, right, escape, tab, space or one character)";
  return false;
}

}  // namespace

// Returns the driver only while the editor reports itself open, so every editor command fails with
// the same hint until "editor open" has succeeded.
fwk::IHeadlessEditor* Session::OpenEditor(std::string& error) {
  fwk::IHeadlessEditor* editor = mHost.Effect() ? Driver(mHost) : nullptr;
  if (!editor || !editor->IsOpen()) {
    error = "no editor is open (editor open)";
    return nullptr;
  }
  return editor;
}

// Prints only what changed since the last call. The size line appears when width or height differs
// from the remembered size and the editor is open. Each dialog list is treated as a growing log:
// entries from the matching seen-counter onward are new, and the counter then moves to the list's
// current size. These counters are reset only by "editor open".
void Session::EditorNews(fwk::IHeadlessEditor& editor) {
  const int w = editor.IsOpen() ? editor.Width() : 0;
  const int h = editor.IsOpen() ? editor.Height() : 0;
  if (w != mEditorWidth || h != mEditorHeight) {
    mEditorWidth = w;
    mEditorHeight = h;
    if (editor.IsOpen()) Line("editor-size " + std::to_string(w) + "x" + std::to_string(h));
  }
  const auto boxes = editor.MessageBoxes();
  for (std::size_t i = mBoxesSeen; i < boxes.size(); ++i)
    Line("editor-message-box title=" + fmt::Quoted(boxes[i].title) + " text=" + fmt::Quoted(boxes[i].text) +
         " answer=" + std::to_string(boxes[i].result));
  mBoxesSeen = boxes.size();
  const auto files = editor.FileDialogs();
  for (std::size_t i = mFilesSeen; i < files.size(); ++i)
    Line(std::string("editor-file-dialog ") + (files[i].action == kFileSave ? "save" : "open") +
         " ext=" + fmt::Quoted(files[i].ext) + " answer=" + fmt::Quoted(files[i].result));
  mFilesSeen = files.size();
  const auto menus = editor.Menus();
  for (std::size_t i = mMenusSeen; i < menus.size(); ++i) {
    std::string items;
    // Menu items are quoted and joined with commas, with no comma before the first.
    for (const std::string& item : menus[i].items) items += (items.empty() ? "" : ",") + fmt::Quoted(item);
    Line("editor-menu items=" + items + " answer=" + std::to_string(menus[i].result));
  }
  mMenusSeen = menus.size();
  const auto texts = editor.TextEntries();
  for (std::size_t i = mTextsSeen; i < texts.size(); ++i)
    Line("editor-text-entry initial=" + fmt::Quoted(texts[i].initial) +
         (texts[i].committed ? " answer=" + fmt::Quoted(texts[i].result) : std::string(" cancelled")));
  mTextsSeen = texts.size();
}

bool Session::Editor(const Args& args, std::string& error) {
  if (!NeedPlugin(error)) return false;
  if (args[0] == "open") {
    if (!(mHost.Effect()->flags & kFlagHasEditor)) {
      error = "the plug-in has no editor";
      return false;
    }
    // On Windows the editor opens in a window of fwkhost's own, as in any
    // host; elsewhere it opens headless.
    Rect* rect = nullptr;
    // If the plug-in leaves `rect` null, no window is made, on Windows too, and effEditOpen gets a
    // null parent.
    mHost.Dispatch(effEditGetRect, 0, 0, &rect);
    void* window = rect ? OpenEditorWindow(rect->right - rect->left, rect->bottom - rect->top) : nullptr;
    // The open only counts when effEditOpen answers exactly 1. Any window made for it is destroyed
    // on failure.
    if (mHost.Dispatch(effEditOpen, 0, 0, window) != 1) {
      CloseEditorWindow();
      error = "the editor did not open";
      return false;
    }
    // The driver is looked up only after the open, and the editor commands cannot work without it.
    fwk::IHeadlessEditor* editor = Driver(mHost);
    if (!editor) {
      error = "the plug-in offers no headless editor driver";
      return false;
    }
    // Zeroing the size makes the first EditorNews print the new editor's size. Zeroing the
    // counters makes it report every dialog the new editor already holds.
    mEditorWidth = mEditorHeight = 0;
    mBoxesSeen = mFilesSeen = mMenusSeen = mTextsSeen = 0;
    Line("editor open");
    // The driver's errors are printed once, at open only.
    for (const std::string& e : editor->Errors()) Line("editor-error " + fmt::Quoted(e));
    EditorNews(*editor);
    return true;
  }
  // Clearing the size makes the next open print its size again. The dialog counters are left for
  // the next open to reset.
  if (args[0] == "close") {
    mHost.Dispatch(effEditClose);
    CloseEditorWindow();
    mEditorWidth = mEditorHeight = 0;
    Line("editor close");
    return true;
  }
  error = "usage: editor open|close";
  return false;
}

bool Session::Click(const Args& args, std::string& error) { return Press(args, false, error); }

bool Session::DoubleClick(const Args& args, std::string& error) { return Press(args, true, error); }

bool Session::Press(const Args& args, bool doubled, std::string& error) {
  float p[2];
  // The editor is checked before the words, so with no editor open the error is about the editor
  // even if the coordinates are bad too.
  fwk::IHeadlessEditor* editor = OpenEditor(error);
  if (!editor || !ParsePoints(args, 2, p, error)) return false;
  if (doubled)
    editor->DoubleClick(p[0], p[1]);
  else
    editor->Click(p[0], p[1]);
  Line(std::string(doubled ? "double-click " : "click ") + Number(p[0]) + " " + Number(p[1]));
  EditorNews(*editor);
  return true;
}

bool Session::Drag(const Args& args, std::string& error) {
  float p[4];
  fwk::IHeadlessEditor* editor = OpenEditor(error);
  if (!editor || !ParsePoints(args, 4, p, error)) return false;
  long long steps = 10;
  // An optional fifth word sets the number of drag steps, 1 to 10000, defaulting to 10.
  if (args.size() > 4 && (!fmt::ParseInt(args[4], steps) || steps < 1 || steps > 10000)) {
    error = "expected 1 to 10000 steps, got \"" + args[4] + "\"";
    return false;
  }
  editor->Drag(p[0], p[1], p[2], p[3], static_cast<int>(steps));
  Line("drag " + Number(p[0]) + " " + Number(p[1]) + " to " + Number(p[2]) + " " + Number(p[3]));
  EditorNews(*editor);
  return true;
}

bool Session::Wheel(const Args& args, std::string& error) {
  float p[3];
  fwk::IHeadlessEditor* editor = OpenEditor(error);
  if (!editor || !ParsePoints(args, 3, p, error)) return false;
  editor->Wheel(p[0], p[1], p[2]);
  Line("wheel " + Number(p[0]) + " " + Number(p[1]) + " " + Number(p[2]));
  EditorNews(*editor);
  return true;
}

bool Session::Key(const Args& args, std::string& error) {
  IKeyPress key;
  fwk::IHeadlessEditor* editor = OpenEditor(error);
  if (!editor || !ParseKey(args[0], key, error)) return false;
  // Every key is pressed and released. Only the press's answer decides "handled".
  const bool handled = editor->KeyDown(key);
  editor->KeyUp(key);
  Line("key " + args[0] + (handled ? " handled" : " not-handled"));
  EditorNews(*editor);
  return true;
}

// Answers are queued ahead of the dialog they answer, so no news is printed here. The dialog and
// its answer show up in the EditorNews of the command that opens it.
bool Session::Answer(const Args& args, std::string& error) {
  fwk::IHeadlessEditor* editor = OpenEditor(error);
  if (!editor) return false;
  const std::string& what = args[0];
  const bool withValue = what == "file" || what == "menu" || what == "text";
  // yes, no and cancel must stand alone, while file, menu and text need exactly one value after
  // them.
  if (withValue != (args.size() == 2)) {
    error = "usage: answer yes|no|cancel|file <path>|menu <n>|text <t>";
    return false;
  }
  if (what == "yes") {
    editor->QueueMessageBoxAnswer(kYES);
  } else if (what == "no") {
    editor->QueueMessageBoxAnswer(kNO);
  } else if (what == "cancel") {
    editor->QueueMessageBoxAnswer(kCANCEL);
  } else if (what == "file") {
    editor->QueueFileAnswer(args[1]);
  } else if (what == "menu") {
    long long n = 0;
    // -1 is accepted as a menu answer alongside item numbers up to 100000.
    if (!fmt::ParseInt(args[1], n) || n < -1 || n > 100000) {
      error = "expected a menu item number, got \"" + args[1] + "\"";
      return false;
    }
    editor->QueueMenuAnswer(static_cast<int>(n));
  } else if (what == "text") {
    editor->QueueTextEntryAnswer(args[1]);
  } else {
    error = "usage: answer yes|no|cancel|file <path>|menu <n>|text <t>";
    return false;
  }
  Line("answer " + what + (args.size() == 2 ? " " + fmt::Quoted(args[1]) : std::string()));
  return true;
}

bool Session::Tick(const Args& args, std::string& error) {
  fwk::IHeadlessEditor* editor = OpenEditor(error);
  // With no count word the editor gets a single tick.
  long long n = 1;
  if (!editor) return false;
  if (!args.empty() && (!fmt::ParseInt(args[0], n) || n < 1 || n > 100000)) {
    error = "expected 1 to 100000 ticks, got \"" + args[0] + "\"";
    return false;
  }
  editor->Tick(static_cast<int>(n));
  Line("tick " + std::to_string(n));
  EditorNews(*editor);
  return true;
}

bool Session::Png(const Args& args, std::string& error) {
  fwk::IHeadlessEditor* editor = OpenEditor(error);
  if (!editor) return false;
  if (!editor->WritePng(args[0], true)) {
    error = "cannot write " + args[0];
    return false;
  }
  // Only the picture is written, with no EditorNews. The size printed is read from the editor
  // after writing.
  Line("png " + fmt::Quoted(args[0]) + " " + std::to_string(editor->Width()) + "x" + std::to_string(editor->Height()));
  return true;
}

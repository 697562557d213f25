#pragma once
// What each fwkhost command does to the loaded plug-in and what it prints.
// After every command the session prints what the plug-in handed the host
// meanwhile: its MIDI events ("midi-out") and its other host calls.
#include <cstdio>
#include <string>
#include <vector>

#include "tools/fwkhost/Host.h"
#include "tools/fwkhost/Script.h"

namespace fwk {
class IHeadlessEditor;
}

class Session {
 public:
  Session(Host& host, std::FILE* out) : mHost(host), mOut(out) {}

  // Runs one command; false and a message when it failed.
  bool Run(const Command& command, std::string& error);
  static void PrintCommands(std::FILE* out);

 private:
  using Args = std::vector<std::string>;
  using Handler = bool (Session::*)(const Args& args, std::string& error);
  struct Def {
    const char* name;
    int minArgs;
    int maxArgs;  // -1: any number
    const char* usage;
    const char* help;
    Handler handler;
  };
  static const Def kCommands[];

  bool Identity(const Args& args, std::string& error);
  bool Params(const Args& args, std::string& error);
  bool Param(const Args& args, std::string& error);
  bool Programs(const Args& args, std::string& error);
  bool Open(const Args& args, std::string& error);
  bool Close(const Args& args, std::string& error);
  bool Process(const Args& args, std::string& error);
  bool ProcessDouble(const Args& args, std::string& error);
  bool Set(const Args& args, std::string& error);
  bool Midi(const Args& args, std::string& error);
  bool Program(const Args& args, std::string& error);
  bool Save(const Args& args, std::string& error);
  bool Load(const Args& args, std::string& error);
  bool CanDo(const Args& args, std::string& error);
  bool Rate(const Args& args, std::string& error);
  bool Block(const Args& args, std::string& error);
  bool Echo(const Args& args, std::string& error);
  bool Help(const Args& args, std::string& error);
  // The editor, driven headless through the plug-in's own editor driver
  // (EditorCommands.cpp): open and close it, click, drag, turn the wheel and
  // press keys at panel coordinates, answer its dialogs, tick its timer and
  // write the panel to a PNG file.
  bool Editor(const Args& args, std::string& error);
  bool Click(const Args& args, std::string& error);
  bool DoubleClick(const Args& args, std::string& error);
  bool Drag(const Args& args, std::string& error);
  bool Wheel(const Args& args, std::string& error);
  bool Key(const Args& args, std::string& error);
  bool Answer(const Args& args, std::string& error);
  bool Tick(const Args& args, std::string& error);
  bool Png(const Args& args, std::string& error);

  // A click, or a double click, at the panel coordinates of args.
  bool Press(const Args& args, bool doubled, std::string& error);
  // The open editor's driver, or null with a message.
  fwk::IHeadlessEditor* OpenEditor(std::string& error);
  // Prints a changed editor size and the dialogs asked since the last call.
  void EditorNews(fwk::IHeadlessEditor& editor);

  bool NeedPlugin(std::string& error) const;
  bool ResolveParam(const std::string& word, int& index, std::string& error);
  bool RunBlocks(const Args& args, bool useDouble, std::string& error);
  std::string ParamLine(int index);
  void Line(const std::string& text);
  // Prints the events and host calls collected since the last flush.
  // `always` prints the event count even when it is zero.
  void Flush(bool always);

  Host& mHost;
  std::FILE* mOut;
  int mEditorWidth = 0;
  int mEditorHeight = 0;
  std::size_t mBoxesSeen = 0;
  std::size_t mFilesSeen = 0;
  std::size_t mMenusSeen = 0;
  std::size_t mTextsSeen = 0;
};

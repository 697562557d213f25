// The Windows editor backend under wine64 on a virtual display: the Windows
// build's fwk_winview_check opens a small plug-in's editor in a window of its
// own and sends it real window messages, menus and dialogs (see
// programs/WinViewCheck.cpp); every check it prints must pass, and the frame
// it read back is written to a PNG.
#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "WinTestSupport.h"

using namespace wintest;

namespace {

TEST(WineEditor, BackendTurnsWindowMessagesIntoEditorInput) {
  std::string missing = MissingCompilers();
  if (missing.empty()) missing = WineSession::Missing();
  if (missing.empty()) missing = WineSession::MissingDisplay();
  if (!missing.empty()) GTEST_SKIP() << "Windows editor not run: " << missing;
  const std::string exe = WindowsProgramPath("win64", "fwk_winview_check");
  ASSERT_TRUE(FileExists(exe)) << exe << " was not built (the windows.build test makes it)";
  WineSession& wine = *SharedWine();

  // With no window manager on the virtual display, wine waits two seconds
  // for one to release each closing dialog unless its windows are unmanaged.
  const RunResult reg =
      wine.RunProgram("reg", {"add", "HKCU\\Software\\Wine\\X11 Driver", "/v", "Managed", "/d", "N", "/f"}, "", 120);
  ASSERT_EQ(reg.status, 0) << reg.err;

  const std::string dir = MakeTempDir("wineeditor");
  const std::string png = dir + "/editor.png";
  const RunResult run = wine.RunWithDisplay(exe, {WineSession::WindowsPath(png)}, dir, 180);
  std::istringstream lines(run.out);
  std::string line, failures;
  int passed = 0;
  while (std::getline(lines, line)) {
    if (line.rfind("ok ", 0) == 0) ++passed;
    if (line.rfind("FAIL ", 0) == 0) failures += "  " + line + "\n";
  }
  EXPECT_EQ(run.status, 0) << "fwk_winview_check failed:\n" << failures << run.out << run.err;
  EXPECT_TRUE(failures.empty()) << failures;
  EXPECT_GT(passed, 0) << run.out << run.err;
  EXPECT_FALSE(ReadFile(png).empty()) << "no frame written to " << png;
  RemoveTree(dir);
}

}  // namespace

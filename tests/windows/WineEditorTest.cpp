// The Windows editor under wine64 on a virtual display. The Windows build's
// fwk_winview_check opens a small plug-in's editor in a window of its own and
// sends it real window messages, menus and dialogs (see
// programs/WinViewCheck.cpp); every check it prints must pass. The Windows
// fwkhost opens each product's editor in a window of its own, clicks and
// renders it: the text and the PNG files must be those of the Linux build.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <fstream>
#include <sstream>
#include <string>

#include "tests/windows/WinTestSupport.h"

using namespace wintest;

namespace {

const char kLinuxHost[] = FWK_LINUX_FWKHOST;
const char kLinuxPluginDir[] = FWK_LINUX_PLUGIN_DIR;

std::string MissingForEditor() {
  std::string missing = MissingCompilers();
  if (missing.empty()) missing = WineSession::Missing();
  if (missing.empty()) missing = WineSession::MissingDisplay();
  return missing;
}

// Where each product's "add" page button lies on its panel.
struct PageButton {
  const char* product;
  const char* at;  // "x y"
};
constexpr PageButton kAddPageButtons[] = {{"Veradon", "343 19"}, {"Quobric", "109 15"}, {"Halvorn", "255 19"}};

// Opens the editor, renders it, switches to the second page through its
// button, renders again, and closes.
std::string EditorScript(const std::string& product) {
  std::string addPage = "343 19";
  for (const PageButton& b : kAddPageButtons)
    if (product == b.product) addPage = b.at;
  return "open\n"
         "editor open\n"
         "tick 3\n"
         "png panel.png\n"
         "click " +
         addPage +
         "\n"
         "tick 2\n"
         "png after-click.png\n"
         "editor close\n"
         "close\n";
}

class WineHostEditor : public ::testing::TestWithParam<const char*> {};

TEST_P(WineHostEditor, DrawsAndPrintsWhatTheLinuxBuildDoes) {
  const std::string missing = MissingForEditor();
  if (!missing.empty()) GTEST_SKIP() << "Windows editor not run: " << missing;
  const std::string product = GetParam();
  const std::string dir = MakeTempDir("wineeditor");
  ASSERT_EQ(mkdir((dir + "/linux").c_str(), 0700), 0);
  ASSERT_EQ(mkdir((dir + "/windows").c_str(), 0700), 0);
  std::ofstream(dir + "/script.txt", std::ios::binary) << EditorScript(product);

  const RunResult onLinux =
      RunProgram({kLinuxHost, std::string(kLinuxPluginDir) + "/" + product + ".so", "-f", dir + "/script.txt"}, {},
                 dir + "/linux", 120);
  if (onLinux.err.find("the plug-in has no editor") != std::string::npos) {
    RemoveTree(dir);
    GTEST_SKIP() << product << " has no editor yet";
  }
  ASSERT_EQ(onLinux.status, 0) << onLinux.err;
  EXPECT_NE(ReadFile(dir + "/linux/panel.png"), ReadFile(dir + "/linux/after-click.png"))
      << product << ": the click did not reach the \"add\" page button";

  // Wine on a fresh virtual display now and then fails to make the window's
  // OpenGL context (seen on a busy machine); such a run is tried again.
  RunResult onWindows;
  for (int attempt = 0; attempt < 3; ++attempt) {
    onWindows = SharedWine()->RunWithDisplay(WindowsProgramPath("win64", "fwkhost"),
                                             {WineSession::WindowsPath(WindowsPluginPath("win64", product)), "-f",
                                              WineSession::WindowsPath(dir + "/script.txt")},
                                             dir + "/windows", 180);
    if (onWindows.err.find("could not be made") == std::string::npos) break;
  }
  ASSERT_EQ(onWindows.status, 0) << onWindows.err << onWindows.out;
  EXPECT_EQ(onLinux.out, onWindows.out);
  for (const char* png : {"panel.png", "after-click.png"}) {
    const std::string a = ReadFile(dir + "/linux/" + png);
    const std::string b = ReadFile(dir + "/windows/" + png);
    EXPECT_FALSE(a.empty()) << png;
    // Both draw with NanoVG through Mesa's llvmpipe: the pictures are the same.
    EXPECT_TRUE(a == b) << product << ": " << png << " differs between Linux and Windows (kept in " << dir << ")";
    if (a != b) return;
  }
  RemoveTree(dir);
}

INSTANTIATE_TEST_SUITE_P(X86_64, WineHostEditor, ::testing::Values("Veradon", "Quobric", "Halvorn"),
                         [](const ::testing::TestParamInfo<const char*>& info) { return std::string(info.param); });

TEST(WineEditor, BackendTurnsWindowMessagesIntoEditorInput) {
  const std::string missing = MissingForEditor();
  if (!missing.empty()) GTEST_SKIP() << "Windows editor not run: " << missing;
  const std::string exe = WindowsProgramPath("win64", "fwk_winview_check");
  ASSERT_TRUE(FileExists(exe)) << exe << " was not built (the windows.build test makes it)";
  WineSession& wine = *SharedWine();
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

// The x86-64 Windows plug-ins under wine64 behave as their Linux builds do:
// the Windows build of fwkhost drives each DLL through one script and must
// print, byte for byte, what the Linux fwkhost prints for the same product's
// .so, and write the same saved values.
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

// Identity, parameters, the burst sent at open, automation, MIDI in (a link
// signal, notes passed through, a program change), host state saved and
// restored, the single program restored, and close.
const char kScript[] =
    "identity\n"
    "params\n"
    "programs\n"
    "open\n"
    "process\n"
    "set 1 0.25\n"
    "set 3 0.75\n"
    "set 40 0.5\n"
    "process 2\n"
    "midi b0 00 02 @7 90 3c 64 @9 80 3c 00 c0 05\n"
    "process\n"
    "process-double\n"
    "save state.txt\n"
    "set 1 0.9\n"
    "set 3 0.1\n"
    "process\n"
    "load state.txt\n"
    "params\n"
    "process\n"
    "program 0\n"
    "process\n"
    "close\n";

// "line 12: linux ... / windows ..." for the first line that differs.
std::string FirstDifference(const std::string& fromLinux, const std::string& fromWindows) {
  std::istringstream a(fromLinux), b(fromWindows);
  std::string la, lb;
  for (int n = 1;; ++n) {
    const bool moreA = static_cast<bool>(std::getline(a, la));
    const bool moreB = static_cast<bool>(std::getline(b, lb));
    if (!moreA && !moreB) return "no line differs (line endings or a final newline do)";
    if (!moreA || !moreB || la != lb)
      return "line " + std::to_string(n) + ":\n  linux:   " + (moreA ? la : "<end>") +
             "\n  windows: " + (moreB ? lb : "<end>");
  }
}

class WineHost : public ::testing::TestWithParam<const char*> {
 protected:
  void SetUp() override {
    std::string missing = MissingCompilers();
    if (missing.empty()) missing = WineSession::Missing();
    if (!missing.empty()) GTEST_SKIP() << "Windows plug-ins not run: " << missing;
    mDir = MakeTempDir("winehost");
    ASSERT_FALSE(mDir.empty());
    ASSERT_EQ(mkdir((mDir + "/linux").c_str(), 0700), 0);
    ASSERT_EQ(mkdir((mDir + "/windows").c_str(), 0700), 0);
    std::ofstream(mDir + "/script.txt", std::ios::binary) << kScript;
  }
  void TearDown() override { RemoveTree(mDir); }

  std::string mDir;
};

TEST_P(WineHost, PrintsWhatTheLinuxBuildPrints) {
  const std::string product = GetParam();
  const std::string so = std::string(kLinuxPluginDir) + "/" + product + ".so";
  const std::string dll = WindowsPluginPath("win64", product);
  const std::string exe = WindowsProgramPath("win64", "fwkhost");
  ASSERT_TRUE(FileExists(so)) << so;
  ASSERT_TRUE(FileExists(dll)) << dll << " was not built (the windows.build test makes it)";
  ASSERT_TRUE(FileExists(exe)) << exe << " was not built (the windows.build test makes it)";

  const RunResult onLinux = RunProgram({kLinuxHost, so, "-f", mDir + "/script.txt"}, {}, mDir + "/linux", 60);
  ASSERT_EQ(onLinux.status, 0) << onLinux.err;

  // The first run in a fresh prefix sets the prefix up, which takes a few seconds.
  const RunResult onWindows = SharedWine()->RunProgram(
      exe, {WineSession::WindowsPath(dll), "-f", WineSession::WindowsPath(mDir + "/script.txt")}, mDir + "/windows",
      120);
  ASSERT_EQ(onWindows.status, 0) << "fwkhost.exe under wine64 failed (status " << onWindows.status << "):\n"
                                 << onWindows.err << onWindows.out;

  EXPECT_NE(onLinux.out.find("num-params="), std::string::npos) << onLinux.out;
  EXPECT_TRUE(onLinux.out == onWindows.out)
      << product << ": outputs differ at " << FirstDifference(onLinux.out, onWindows.out);

  const std::string savedLinux = ReadFile(mDir + "/linux/state.txt");
  const std::string savedWindows = ReadFile(mDir + "/windows/state.txt");
  ASSERT_FALSE(savedLinux.empty());
  EXPECT_TRUE(savedLinux == savedWindows)
      << product << ": saved values differ at " << FirstDifference(savedLinux, savedWindows);
}

// Halvorn ships for i386 only, which cannot run here; its x86-64 build runs
// the same sources in its place.
INSTANTIATE_TEST_SUITE_P(X86_64, WineHost, ::testing::Values("Veradon", "Quobric", "Halvorn"),
                         [](const ::testing::TestParamInfo<const char*>& info) { return std::string(info.param); });

}  // namespace

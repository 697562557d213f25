// The Windows binaries as a host and a stock Windows installation see them:
// the machine each is built for, the VST2 entry points a plug-in exports, and
// the DLLs each one needs at load time.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "tests/windows/WinTestSupport.h"

using namespace wintest;

namespace {

struct Binary {
  const char* arch;  // build folder: win64 or win32
  const char* name;
  bool plugin;  // a DLL with the VST2 entry, or a program
};

// The four deliverables.
const Binary kPlugins[] = {
    {"win64", "Veradon", true},
    {"win32", "Veradon", true},
    {"win64", "Quobric", true},
    {"win32", "Halvorn", true},
};
// The command-line host the wine tests run, which must start on a stock
// Windows too.
const Binary kPrograms[] = {
    {"win64", "fwkhost", false},
};

void PrintTo(const Binary& b, std::ostream* os) { *os << b.name << " " << b.arch; }

// DLLs present on every Windows installation. Anything else (libstdc++-6,
// libgcc_s_*, libwinpthread-1) would make a user's host fail to load us.
const std::set<std::string> kSystemDlls = {
    "advapi32.dll", "comctl32.dll", "comdlg32.dll", "dwmapi.dll",   "gdi32.dll",    "imm32.dll",
    "kernel32.dll", "msvcrt.dll",   "ole32.dll",    "oleaut32.dll", "opengl32.dll", "shell32.dll",
    "shlwapi.dll",  "user32.dll",   "uxtheme.dll",  "version.dll",  "winmm.dll",
};

std::string Lower(std::string s) {
  std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return s;
}

std::string Trim(const std::string& s) {
  const auto b = s.find_first_not_of(" \t\r");
  if (b == std::string::npos) return std::string();
  return s.substr(b, s.find_last_not_of(" \t\r") - b + 1);
}

// "[  12] rest" -> 12 and "rest"; false for other lines.
bool BracketLine(const std::string& line, int& index, std::string& rest) {
  const std::string t = Trim(line);
  if (t.empty() || t[0] != '[') return false;
  const auto close = t.find(']');
  if (close == std::string::npos) return false;
  try {
    index = std::stoi(t.substr(1, close - 1));
  } catch (...) {
    return false;
  }
  rest = Trim(t.substr(close + 1));
  return true;
}

struct PeInfo {
  std::string format;                          // "pei-x86-64", "pei-i386"
  std::vector<std::string> imports;            // DLL names
  std::map<std::string, std::string> exports;  // name -> RVA (hex text)
};

// Reads `objdump -p`: the file format, the import directory's DLL names, and
// each exported name with the address it resolves to.
PeInfo ParseObjdump(const std::string& text) {
  PeInfo info;
  std::map<int, std::string> addressByIndex;
  std::vector<std::pair<int, std::string>> names;
  enum { kNone, kAddresses, kNames } section = kNone;
  std::istringstream in(text);
  std::string line;
  while (std::getline(in, line)) {
    const std::string t = Trim(line);
    const auto fmtPos = line.find("file format ");
    if (fmtPos != std::string::npos && info.format.empty()) info.format = Trim(line.substr(fmtPos + 12));
    if (t.rfind("DLL Name:", 0) == 0) info.imports.push_back(Trim(t.substr(9)));
    if (t.rfind("Export Address Table --", 0) == 0) {
      section = kAddresses;
      continue;
    }
    if (t == "[Ordinal/Name Pointer] Table") {
      section = kNames;
      continue;
    }
    if (t.empty()) {
      section = kNone;
      continue;
    }
    int index = 0;
    std::string rest;
    if (section == kNone || !BracketLine(line, index, rest)) continue;
    if (section == kAddresses) {
      // "+base[   1] 1370 Export RVA"
      std::istringstream words(rest.substr(rest.find(']') + 1));
      std::string rva;
      words >> rva;
      addressByIndex[index] = rva;
    } else {
      names.emplace_back(index, rest);
    }
  }
  for (const auto& n : names) info.exports[n.second] = addressByIndex.count(n.first) ? addressByIndex[n.first] : "";
  return info;
}

class WindowsBinary : public ::testing::TestWithParam<Binary> {
 protected:
  void SetUp() override {
    const std::string missing = MissingCompilers();
    if (!missing.empty()) GTEST_SKIP() << "Windows build not checked: " << missing;
    const Binary& b = GetParam();
    mPath = b.plugin ? WindowsPluginPath(b.arch, b.name) : WindowsProgramPath(b.arch, b.name);
    ASSERT_TRUE(FileExists(mPath)) << mPath << " was not built (the windows.build test makes it)";
    const RunResult r = RunProgram({ObjdumpFor(b.arch), "-p", mPath});
    ASSERT_EQ(r.status, 0) << r.err;
    mInfo = ParseObjdump(r.out);
  }

  std::string mPath;
  PeInfo mInfo;
};

TEST_P(WindowsBinary, IsBuiltForItsMachine) {
  EXPECT_EQ(mInfo.format, std::string(GetParam().arch) == "win64" ? "pei-x86-64" : "pei-i386") << mPath;
}

TEST_P(WindowsBinary, ImportsOnlySystemDlls) {
  ASSERT_FALSE(mInfo.imports.empty()) << "no import table read from " << mPath;
  std::vector<std::string> foreign;
  for (const std::string& dll : mInfo.imports)
    if (!kSystemDlls.count(Lower(dll))) foreign.push_back(dll);
  EXPECT_TRUE(foreign.empty()) << mPath << " needs " << ::testing::PrintToString(foreign) << " besides the system DLLs";
  EXPECT_TRUE(std::find_if(mInfo.imports.begin(), mInfo.imports.end(),
                           [](const std::string& d) { return Lower(d) == "kernel32.dll"; }) != mInfo.imports.end());
}

using WindowsPlugin = WindowsBinary;

TEST_P(WindowsPlugin, ExportsBothVst2EntriesAsOneFunction) {
  ASSERT_EQ(mInfo.exports.count("VSTPluginMain"), 1u) << mPath << " does not export VSTPluginMain";
  ASSERT_EQ(mInfo.exports.count("main"), 1u) << mPath << " does not export main";
  EXPECT_FALSE(mInfo.exports["VSTPluginMain"].empty());
  // Hosts call either name and must reach the same entry.
  EXPECT_EQ(mInfo.exports["main"], mInfo.exports["VSTPluginMain"]);
  // Decorated or stray names (_VSTPluginMain@4, internal symbols) would show
  // the module-definition file was not used.
  EXPECT_EQ(mInfo.exports.size(), 2u) << ::testing::PrintToString(mInfo.exports);
}

// Every deliverable carries its product's editor. i386 cannot run here, so
// its editor shows in what the DLL imports: the window's OpenGL context and
// the file dialogs of the preset buttons.
TEST_P(WindowsPlugin, LinksItsProductsEditor) {
  for (const char* dll : {"opengl32.dll", "comdlg32.dll", "gdi32.dll"})
    EXPECT_TRUE(std::find_if(mInfo.imports.begin(), mInfo.imports.end(),
                             [dll](const std::string& d) { return Lower(d) == dll; }) != mInfo.imports.end())
        << mPath << " does not import " << dll;
}

TEST(ObjdumpReading, FindsFormatImportsAndExports) {
  const char* sample =
      "x.dll:     file format pei-i386\n"
      "\n"
      "Export Address Table -- Ordinal Base 1\n"
      "\t[   0] +base[   1] 14b0 Export RVA\n"
      "\t[   1] +base[   2] 14c0 Export RVA\n"
      "\n"
      "[Ordinal/Name Pointer] Table\n"
      "\t[   1] main\n"
      "\t[   0] VSTPluginMain\n"
      "\n"
      "\tDLL Name: KERNEL32.dll\n"
      "\tDLL Name: libstdc++-6.dll\n";
  PeInfo info = ParseObjdump(sample);
  EXPECT_EQ(info.format, "pei-i386");
  EXPECT_EQ(info.imports, (std::vector<std::string>{"KERNEL32.dll", "libstdc++-6.dll"}));
  EXPECT_EQ(info.exports["VSTPluginMain"], "14b0");
  EXPECT_EQ(info.exports["main"], "14c0");
}

std::string BinaryName(const ::testing::TestParamInfo<Binary>& info) {
  return std::string(info.param.name) + "_" + info.param.arch;
}

INSTANTIATE_TEST_SUITE_P(Deliverables, WindowsBinary, ::testing::ValuesIn(kPlugins), BinaryName);
INSTANTIATE_TEST_SUITE_P(Tools, WindowsBinary, ::testing::ValuesIn(kPrograms), BinaryName);
INSTANTIATE_TEST_SUITE_P(Deliverables, WindowsPlugin, ::testing::ValuesIn(kPlugins), BinaryName);

}  // namespace

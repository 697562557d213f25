// Ardour loads every built plug-in file: its VST2 scanner indexes it, and a
// headless session puts it on a MIDI track and hands its MIDI output on.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "BuiltProducts.h"
#include "HostEnv.h"
#include "Subprocess.h"

namespace {

std::string FindScanner() {
  return FindInstalled({"/usr/lib/ardour*/ardour-vst-scanner", "/usr/lib/*/ardour*/ardour-vst-scanner"});
}

std::string FindLuaSession() {
  for (const char* name : {"ardour8-lua", "ardour7-lua"})
    if (!FindProgram(name).empty()) return FindProgram(name);
  return "";
}

// "ardour7" from ".../ardour7-lua": the name of Ardour's cache and configuration folders.
std::string ArdourFolderName(const std::string& luaSession) {
  const std::string base = std::filesystem::path(luaSession).filename().string();
  return base.substr(0, base.find('-'));
}

// A copy of the plug-in file in a folder of its own, dated a minute back:
// Ardour keeps a cache entry only while it is not older than the file, at a
// resolution of whole seconds, so a file linked a moment ago would make the
// fresh entry look stale.
std::string PluginCopy(const BuiltProduct& p, const TempDir& dir) {
  namespace fs = std::filesystem;
  const fs::path folder = dir / "vst";
  fs::create_directories(folder);
  const fs::path copy = folder / fs::path(p.path).filename();
  fs::copy_file(p.path, copy);
  fs::last_write_time(copy, fs::file_time_type::clock::now() - std::chrono::minutes(1));
  return copy.string();
}

// Runs the scanner on one file; Ardour's session reads only what it cached.
RunResult Scan(const std::string& scanner, const std::string& plugin, const TempDir& dir) {
  RunOptions options;
  options.env = IsolatedHostEnv(dir);
  options.env.emplace_back("LD_LIBRARY_PATH", std::filesystem::path(scanner).parent_path().string());
  options.timeoutSeconds = 60;
  return RunProgram({scanner, "-f", plugin}, options);
}

int CountOf(const std::string& text, const std::string& what) {
  int n = 0;
  for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
  return n;
}

class Ardour : public testing::TestWithParam<BuiltProduct> {};

TEST_P(Ardour, ScannerIndexesThePlugin) {
  const std::string scanner = FindScanner();
  if (scanner.empty()) GTEST_SKIP() << "Ardour's VST2 scanner is not installed";
  const BuiltProduct& p = GetParam();
  TempDir dir;
  const RunResult r = Scan(scanner, PluginCopy(p, dir), dir);
  ASSERT_FALSE(r.timedOut);
  // The scanner exits 0 whatever happens; its text and cache tell.
  const std::string text = r.out + r.err;
  EXPECT_EQ(text.find("[ERROR]"), std::string::npos) << text;
  EXPECT_EQ(text.find("[WARNING]"), std::string::npos) << text;
  EXPECT_NE(text.find(std::string("Found Plugin: ")), std::string::npos) << text;

  const std::vector<std::string> caches = FilesEndingWith(dir / "cache", ".v2i");
  ASSERT_EQ(caches.size(), 1u) << text;
  const std::string cache = ReadTextFile(caches[0]);
  const std::string expected[] = {
      "id=\"" + std::to_string(UniqueIdValue(p.expect)) + "\"",
      std::string("name=\"") + p.expect.name + "\"",
      "creator=\"Fennelwick\"",
      "n_inputs=\"0\"",
      "n_outputs=\"2\"",
      "n_midi_inputs=\"1\"",
      "n_midi_outputs=\"1\"",
      "is_instrument=\"1\"",
  };
  for (const std::string& e : expected) EXPECT_NE(cache.find(e), std::string::npos) << e << " in " << cache;
}

TEST_P(Ardour, SessionHandsOnTheControlChangeOfAParameter) {
  const std::string scanner = FindScanner();
  const std::string lua = FindLuaSession();
  if (scanner.empty() || lua.empty()) GTEST_SKIP() << "Ardour's scanner or headless Lua session is not installed";
  const BuiltProduct& p = GetParam();
  TempDir dir;
  const std::string plugin = PluginCopy(p, dir);
  ASSERT_FALSE(Scan(scanner, plugin, dir).timedOut);

  // The tap is a Lua DSP of ours, found among the user's scripts.
  const std::string scripts = dir / "config/" + ArdourFolderName(lua) + "/scripts";
  std::filesystem::create_directories(scripts);
  std::filesystem::copy_file(ArdourScriptsDir() + "/midi_tap.lua", scripts + "/fwk_midi_tap.lua");

  RunOptions options;
  options.env = IsolatedHostEnv(dir);
  options.env.emplace_back("LXVST_PATH", std::filesystem::path(plugin).parent_path().string());
  options.timeoutSeconds = 90;
  // "Chorus Mix" (4) at 0.5 is control change 91 = 63 in every product.
  const RunResult r =
      RunProgram({lua, ArdourScriptsDir() + "/param_to_midi.lua", dir / "session", p.expect.name, "4", "0.5"}, options);
  ASSERT_FALSE(r.timedOut);

  std::vector<std::string> results;
  std::istringstream lines(r.out);
  for (std::string line; std::getline(lines, line);)
    if (line.rfind("fwk-", 0) == 0) results.push_back(line);
  const auto has = [&](const std::string& line) {
    return std::find(results.begin(), results.end(), line) != results.end();
  };
  ASSERT_TRUE(has("fwk-done")) << r.out.substr(0, 4000) << r.err.substr(0, 4000);
  EXPECT_TRUE(has("fwk-plugin " + std::to_string(UniqueIdValue(p.expect)) + " instrument"));
  EXPECT_TRUE(has("fwk-params " + std::to_string(p.expect.numParams)));

  const int dropped = CountOf(r.out + r.err, "skipped, not within range");
  EXPECT_TRUE(has("fwk-tap 1")) << "Ardour dropped " << dropped
                                << " of the plug-in's MIDI events as lying outside the block "
                                   "(their delta frames are negative)";
  EXPECT_TRUE(has("fwk-event 176 91 63"));
}

INSTANTIATE_TEST_SUITE_P(Built, Ardour, testing::ValuesIn(BuiltProducts()), ProductName());

}  // namespace

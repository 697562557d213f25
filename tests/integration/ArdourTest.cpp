// Ardour loads every built plug-in file: its VST2 scanner indexes it, and
// headless sessions put it on a MIDI track, show its parameters, hand its MIDI
// output on, and keep its parameter values in a saved session.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "tests/integration/FwkHostOutput.h"
#include "tests/integration/InstrumentState.h"
#include "tests/integration/support/BuiltProducts.h"
#include "tests/integration/support/HostEnv.h"
#include "tests/integration/support/Subprocess.h"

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

// Runs the scanner on one file (by its absolute path, which names the cache
// entry); Ardour's session reads only what it cached.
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

INSTANTIATE_TEST_SUITE_P(Built, Ardour, testing::ValuesIn(BuiltProducts()), ProductName());

// One run of a session script: the "fwk-" result lines, in order.
struct SessionRun {
  RunResult result;
  std::vector<std::string> lines;

  bool Has(const std::string& line) const { return std::find(lines.begin(), lines.end(), line) != lines.end(); }
  // The rest of every line that starts with "<head> ".
  std::vector<std::string> After(const std::string& head) const {
    std::vector<std::string> out;
    for (const std::string& line : lines)
      if (line.rfind(head + " ", 0) == 0) out.push_back(line.substr(head.size() + 1));
    return out;
  }
  // What to show when a run went wrong: its result lines, then Ardour's log.
  std::string Log() const {
    std::string text;
    for (const std::string& line : lines)
      if (line.rfind("fwk-event ", 0) != 0 && line.rfind("fwk-value ", 0) != 0) text += line + "\n";
    return text + result.out.substr(0, 3000) + result.err.substr(0, 3000);
  }
};

// Ardour ready for headless sessions on the product's plug-in: the file copied
// and scanned in a temporary home, and the MIDI tap among the user's scripts.
class ArdourSession : public testing::TestWithParam<BuiltProduct> {
 protected:
  void SetUp() override {
    const std::string scanner = FindScanner();
    mLua = FindLuaSession();
    if (scanner.empty() || mLua.empty()) GTEST_SKIP() << "Ardour's scanner or headless Lua session is not installed";
    mPlugin = PluginCopy(GetParam(), mDir);
    ASSERT_FALSE(Scan(scanner, mPlugin, mDir).timedOut);
    const std::string scripts = mDir / "config/" + ArdourFolderName(mLua) + "/scripts";
    std::filesystem::create_directories(scripts);
    std::filesystem::copy_file(ArdourScriptsDir() + "/midi_tap.lua", scripts + "/fwk_midi_tap.lua");
  }

  const ProductExpectation& Expect() const { return GetParam().expect; }
  std::string SessionDir() const { return mDir / "session"; }

  // Runs one of our scripts with ardour*-lua; a session run takes 3 to 5 s.
  SessionRun Run(const std::string& script, const std::vector<std::string>& args) const {
    RunOptions options;
    options.env = IsolatedHostEnv(mDir);
    options.env.emplace_back("LXVST_PATH", std::filesystem::path(mPlugin).parent_path().string());
    options.timeoutSeconds = 30;
    std::vector<std::string> argv = {mLua, ArdourScriptsDir() + "/" + script};
    argv.insert(argv.end(), args.begin(), args.end());
    SessionRun run{RunProgram(argv, options), {}};
    EXPECT_FALSE(run.result.timedOut) << script;
    std::istringstream lines(run.result.out);
    for (std::string line; std::getline(lines, line);)
      if (line.rfind("fwk-", 0) == 0) run.lines.push_back(line);
    return run;
  }

 private:
  TempDir mDir;
  std::string mLua;
  std::string mPlugin;
};

TEST_P(ArdourSession, HandsOnTheControlChangeOfAParameter) {
  // "Chorus Mix" (4) at 0.5 is control change 91 = 63 in every product.
  const SessionRun run = Run("param_to_midi.lua", {SessionDir(), Expect().name, "4", "0.5"});
  ASSERT_TRUE(run.Has("fwk-done")) << run.Log();
  EXPECT_TRUE(run.Has("fwk-plugin " + std::to_string(UniqueIdValue(Expect())) + " instrument"));
  EXPECT_TRUE(run.Has("fwk-params " + std::to_string(Expect().numParams)));

  const int dropped = CountOf(run.result.out + run.result.err, "skipped, not within range");
  EXPECT_TRUE(run.Has("fwk-tap 1")) << "Ardour dropped " << dropped
                                    << " of the plug-in's MIDI events as lying outside the block "
                                       "(their delta frames are negative)\n"
                                    << run.Log();
  EXPECT_TRUE(run.Has("fwk-event 176 91 63"));
}

// Names that are easy to lose on the way: Ardour neither drops an empty name
// nor makes repeated names unique.
struct NameCase {
  const char* product;
  int index;
  const char* name;
};

const NameCase kNameCases[] = {
    {"Quobric", 74, "OSC 3 Waveform"},
    {"Quobric", 75, "OSC 3 Waveform"},
    {"Quobric", 79, ""},
    {"Halvorn", 84, "Rotor"},
    {"Halvorn", 90, "Rotor"},
    // The last of each list.
    {"Veradon", 113, "LFO Note"},
    {"Quobric", 91, "Pitch Wheel"},
    {"Halvorn", 109, "Envelope Release"},
};

TEST_P(ArdourSession, ShowsEveryParameterNameAsThePluginReportsIt) {
  const FwkHostRun reported = RunFwkHost(GetParam().path, "params");
  const auto params = reported.Params();
  ASSERT_EQ(params.size(), 1u) << reported.result.err;
  std::vector<std::string> names;
  for (const std::string& line : params[0]) names.push_back(PrintedName(line));
  ASSERT_EQ(static_cast<int>(names.size()), Expect().numParams);

  const SessionRun run = Run("param_names.lua", {SessionDir(), Expect().name});
  ASSERT_TRUE(run.Has("fwk-done")) << run.Log();
  EXPECT_TRUE(run.After("fwk-not-a-control-input").empty()) << run.Log();

  // "<index>\t<descriptor label>\t<automation control name>", in index order.
  const std::vector<std::string> shown = run.After("fwk-name");
  ASSERT_EQ(shown.size(), names.size()) << run.Log();
  std::vector<std::string> labels;
  for (std::size_t i = 0; i < shown.size(); ++i) {
    std::vector<std::string> f;
    std::istringstream in(shown[i]);
    for (std::string field; std::getline(in, field, '\t');) f.push_back(field);
    f.resize(3);  // a trailing empty field is not split off
    ASSERT_EQ(f[0], std::to_string(i));
    labels.push_back(f[1]);
    // Ardour shows the whole name, however long, and calls a nameless control "Unknown".
    EXPECT_EQ(f[1], names[i]) << "parameter " << i;
    EXPECT_EQ(f[2], names[i].empty() ? "Unknown" : names[i]) << "parameter " << i;
  }
  for (const NameCase& c : kNameCases) {
    if (std::string(c.product) != Expect().name) continue;
    ASSERT_LT(c.index, static_cast<int>(labels.size()));
    EXPECT_EQ(labels[c.index], c.name) << "parameter " << c.index;
  }
}

// The tap's "<status> <data1> <data2>" lines, in decimal.
std::vector<ChannelMessage> Messages(const std::vector<std::string>& events) {
  std::vector<ChannelMessage> out;
  for (const std::string& e : events) {
    ChannelMessage m;
    if (std::sscanf(e.c_str(), "%d %d %d", &m.status, &m.data1, &m.data2) == 3) out.push_back(m);
  }
  return out;
}

TEST_P(ArdourSession, ReloadedSessionRestoresTheValuesAndSendsThemToTheInstrument) {
  // Parameters that all products share, and the last one (at its top, which
  // every step size reaches).
  const std::vector<std::pair<int, double>> settings = {{1, 0.3},  {4, 0.5},  {21, 0.7},
                                                        {22, 1.0}, {40, 0.2}, {Expect().numParams - 1, 1.0}};
  std::vector<std::string> args = {SessionDir(), Expect().name};
  for (const auto& [index, value] : settings) {
    char arg[48];
    std::snprintf(arg, sizeof arg, "%d=%g", index, value);
    args.push_back(arg);
  }
  const SessionRun saved = Run("save_params.lua", args);
  ASSERT_TRUE(saved.Has("fwk-saved") && saved.Has("fwk-done")) << saved.Log();
  const SessionRun loaded = Run("load_params.lua", {SessionDir()});
  ASSERT_TRUE(loaded.Has("fwk-done")) << loaded.Log();
  EXPECT_TRUE(loaded.Has("fwk-params " + std::to_string(Expect().numParams))) << loaded.Log();

  // Every value as the plug-in reports it, "<index> <value>".
  const std::vector<std::string> before = saved.After("fwk-value");
  const std::vector<std::string> after = loaded.After("fwk-value");
  ASSERT_EQ(static_cast<int>(before.size()), Expect().numParams) << saved.Log();
  ASSERT_EQ(after.size(), before.size()) << loaded.Log();
  for (std::size_t i = 0; i < before.size(); ++i) EXPECT_EQ(after[i], before[i]) << "restored value";
  for (const auto& [index, value] : settings) {
    const std::string& line = before[static_cast<std::size_t>(index)];
    const double set = std::strtod(line.c_str() + line.find(' ') + 1, nullptr);
    EXPECT_NEAR(set, value, 0.011) << "parameter " << index << " took the value set (to its nearest step)";
  }

  // The plug-in hands out every parameter when it is opened and when it is
  // restored; what reached the tap must leave the instrument as it was when
  // the session was saved. (Ardour 7 hands on no program change from a VST2
  // plug-in, so the program number is not part of this.)
  const InstrumentState whenSaved = StateAfter(Messages(saved.After("fwk-event")));
  const InstrumentState afterLoading = StateAfter(Messages(loaded.After("fwk-event")));
  ASSERT_FALSE(whenSaved.empty()) << saved.Log();
  EXPECT_EQ(whenSaved.count("ch1 cc 91") ? whenSaved.at("ch1 cc 91") : -1, 63) << "Chorus Mix went out";
  EXPECT_EQ(StateDifferences(whenSaved, afterLoading, "when saved", "after loading"), "");
}

INSTANTIATE_TEST_SUITE_P(Built, ArdourSession, testing::ValuesIn(BuiltProducts()), ProductName());

}  // namespace

// The Qtractor and MusE plug-in scanners load every built plug-in file and
// report what they found.
#include <gtest/gtest.h>

#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

#include "tests/integration/support/BuiltProducts.h"
#include "tests/integration/support/HostEnv.h"
#include "tests/integration/support/Subprocess.h"

namespace {

// std::getline keeps empty fields between separators but yields no empty last field after a
// trailing one: "a||b|" gives "a", "", "b".
std::vector<std::string> Split(const std::string& line, char sep) {
  std::vector<std::string> out;
  std::istringstream in(line);
  for (std::string field; std::getline(in, field, sep);) out.push_back(field);
  return out;
}

// Lowercase hex with a "0x" prefix and no padding, the form the scanner prints in the ID field,
// e.g. 0x4e763439.
std::string Hex(uint32_t value) {
  char buf[16];
  std::snprintf(buf, sizeof buf, "0x%x", value);
  return buf;
}

// One instance of each test runs for every built product.
class Scanners : public testing::TestWithParam<BuiltProduct> {};

TEST_P(Scanners, QtractorReportsPortsMidiAndParameters) {
  // The multi-architecture glob is tried before the plain folder; the test skips when neither
  // holds an executable.
  const std::string scanner =
      FindInstalled({"/usr/lib/*/qtractor/qtractor_plugin_scan", "/usr/lib/qtractor/qtractor_plugin_scan"});
  if (scanner.empty()) GTEST_SKIP() << "Qtractor's plug-in scanner is not installed";
  const BuiltProduct& p = GetParam();
  TempDir dir;
  RunOptions options;
  // The isolated environment keeps the scanner's home, cache and configuration inside the
  // temporary folder.
  options.env = IsolatedHostEnv(dir);
  // The scanner reads one request per line from standard input, so the line needs its newline.
  options.input = "VST2:" + p.path + "\n";
  options.timeoutSeconds = 30;
  const RunResult r = RunProgram({scanner}, options);
  ASSERT_FALSE(r.timedOut);
  EXPECT_EQ(r.exitCode, 0) << r.err;

  // type|name|audio in:out|MIDI in:out|parameters in:out|flags|file|index|unique ID
  // MIDI in comes from the synth flag or "receiveVstMidiEvent", MIDI out from
  // "sendVstMidiEvent".
  const std::vector<std::string> f = Split(r.out.substr(0, r.out.find('\n')), '|');
  // Only the first output line is parsed; the assert stops the test before any field is indexed
  // when it has not split into nine fields.
  ASSERT_EQ(f.size(), 9u) << r.out << r.err;
  EXPECT_EQ(f[0], "VST");
  EXPECT_EQ(f[1], p.expect.name);
  EXPECT_EQ(f[2], "0:2") << "audio inputs:outputs";
  EXPECT_EQ(f[3], "1:1") << "MIDI inputs:outputs";
  EXPECT_EQ(f[4], std::to_string(p.expect.numParams) + ":0");
  EXPECT_EQ(f[6], p.path);
  // Compared with the number from the hex half of the printed ID, so "0x4E763439" must appear as
  // 0x4e763439.
  EXPECT_EQ(f[8], Hex(UniqueIdValue(p.expect)));
}

// The number between <tag> and </tag>, or -1 when the tag is missing.
int TagNumber(const std::string& xml, const std::string& tag) {
  const std::size_t at = xml.find("<" + tag + ">");
  if (at == std::string::npos) return -1;
  // std::atoi reads from just past "<", the tag and ">", which is tag.size() + 2 characters. Only
  // the first occurrence counts, and "<inports>" does not match inside "<ctlInports>".
  return std::atoi(xml.c_str() + at + tag.size() + 2);
}

TEST_P(Scanners, MusEReportsPortsMidiAndParameters) {
  const std::string scanner = FindProgram("muse_plugin_scan");
  if (scanner.empty()) GTEST_SKIP() << "MusE's plug-in scanner is not installed";
  const BuiltProduct& p = GetParam();
  TempDir dir;
  const std::string out = dir / "scan.xml";
  WriteTextFile(out, "");  // the scanner writes only into an existing file
  RunOptions options;
  options.env = IsolatedHostEnv(dir);
  options.timeoutSeconds = 30;
  const RunResult r = RunProgram({scanner, "-t", "16", "-f", p.path, "-o", out, "-p"}, options);
  ASSERT_FALSE(r.timedOut);
  EXPECT_EQ(r.exitCode, 0) << r.err;

  const std::string xml = ReadTextFile(out);
  const std::string expected[] = {
      std::string("<name>") + p.expect.name + "</name>",
      "<maker>Fennelwick</maker>",
      "<uniqueID>" + std::to_string(UniqueIdValue(p.expect)) + "</uniqueID>",
      "<port name=\"Chorus Phase\"",
  };
  // On a failure the missing text and the first 2000 characters of the XML are printed.
  for (const std::string& e : expected) EXPECT_NE(xml.find(e), std::string::npos) << e << "\n" << xml.substr(0, 2000);
  EXPECT_EQ(TagNumber(xml, "ctlInports"), p.expect.numParams);
  EXPECT_EQ(TagNumber(xml, "inports"), -1) << "MusE leaves the tag out when there are no audio inputs";
  EXPECT_EQ(TagNumber(xml, "outports"), 2);

  // MusE keeps the capability answers as bits; its class has bit 2 for an
  // instrument, which MusE feeds MIDI.
  struct Bit {
    const char* what;
    int mask;
    bool set;
  };
  // Each mask is one bit of vstPluginFlags, with whether it must be set; only sendVstTimeInfo must
  // be clear.
  const Bit bits[] = {
      {"MIDI out: sendVstEvents", 1, true},
      {"MIDI out: sendVstMidiEvent", 2, true},
      {"sendVstTimeInfo", 4, false},
      {"MIDI in: receiveVstEvents", 8, true},
      {"MIDI in: receiveVstMidiEvent", 16, true},
      {"receiveVstTimeInfo", 32, true},
  };
  const int flags = TagNumber(xml, "vstPluginFlags");
  // TagNumber returns -1 for a missing tag, which has every bit set, so the bit checks run only
  // after the tag is found.
  ASSERT_GE(flags, 0) << xml.substr(0, 2000);
  for (const Bit& b : bits) EXPECT_EQ((flags & b.mask) != 0, b.set) << b.what << " in vstPluginFlags " << flags;
  const int pluginClass = TagNumber(xml, "class");
  EXPECT_TRUE(pluginClass >= 0 && (pluginClass & 2)) << "class " << pluginClass;
}

// Test names come from ProductName, one per built product.
INSTANTIATE_TEST_SUITE_P(Built, Scanners, testing::ValuesIn(BuiltProducts()), ProductName());

}  // namespace

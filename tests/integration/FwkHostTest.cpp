// fwkhost on every built plug-in file: what a VST2 host sees of each product
// through the binary interface alone.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "tests/integration/FwkHostOutput.h"
#include "tests/integration/InstrumentState.h"
#include "tests/integration/support/BuiltProducts.h"
#include "tests/integration/support/Subprocess.h"
#include "tests/support/MidiHelpers.h"

namespace {

using Bytes = std::vector<std::string>;

// Reads the status as hex and the data as decimal, e.g. "B0 91 63" gives 176, 91, 63; text that
// does not give three fields is dropped.
std::vector<ChannelMessage> Messages(const std::vector<PrintedMidi>& events) {
  std::vector<ChannelMessage> out;
  for (const PrintedMidi& e : events) {
    ChannelMessage m;
    unsigned status = 0;
    if (std::sscanf(e.bytes.c_str(), "%x %d %d", &status, &m.data1, &m.data2) != 3) continue;
    m.status = static_cast<int>(status);
    out.push_back(m);
  }
  return out;
}

// Builds a channel-1 controller change in the printed form, e.g. CC(91, 63) gives "B0 91 63".
std::string CC(int number, int value) { return "B0 " + std::to_string(number) + " " + std::to_string(value); }
// A program change has one data byte; the printed form always shows a second data byte of 0.
std::string PC(int program) { return "C0 " + std::to_string(program) + " 0"; }
// NrpnOf builds the messages, and CC writes each one, so the result compares directly with BytesOf
// output.
Bytes Nrpn(int number, int value) { return NrpnOf(number, value, CC); }

class FwkHost : public testing::TestWithParam<BuiltProduct> {
 protected:
  const ProductExpectation& Expect() const { return GetParam().expect; }

  // A timeout or a nonzero exit is reported, but the run is still returned so that later checks
  // can show its output.
  FwkHostRun Run(const std::string& script) const {
    FwkHostRun run = RunFwkHost(GetParam().path, script);
    EXPECT_FALSE(run.result.timedOut);
    EXPECT_EQ(run.result.exitCode, 0) << run.result.err;
    return run;
  }
};

TEST_P(FwkHost, ReportsTheProductsIdentity) {
  const auto id = Run("identity").Identity();
  const std::string quotedName = std::string("\"") + Expect().name + "\"";
  const std::pair<const char*, std::string> expected[] = {
      {"entry", "VSTPluginMain"},
      {"effect-name", quotedName},
      {"vendor", "\"Fennelwick\""},
      {"vendor-version", "10000"},
      {"vst-version", "2400"},
      {"unique-id", Expect().uniqueId},
      {"category", "2 synth"},
      {"num-params", std::to_string(Expect().numParams)},
      {"num-inputs", "0"},
      {"num-outputs", "2"},
      {"num-programs", "1"},
      {"program 0", "\"Empty\""},
      {"initial-delay", "0"},
      {"can-do receiveVstTimeInfo", "1"},
      {"can-do receiveVstEvents", "1"},
      {"can-do receiveVstMidiEvent", "1"},
      {"can-do sendVstEvents", "1"},
      {"can-do sendVstMidiEvent", "1"},
      {"can-do wantsChannelCountNotifications", "1"},
      {"can-do hasCockosExtensions", "0xBEEF0000"},
      {"can-do hasCockosViewAsConfig", "0xBEEF0000"},
      {"can-do sendVstTimeInfo", "0"},
      {"can-do offline", "0"},
      {"can-do bypass", "0"},
      {"can-do midiProgramNames", "0"},
      {"can-do MPE", "0"},
  };
  // ASSERT stops at the first missing key, because id.at would throw on it.
  for (const auto& [key, value] : expected) {
    ASSERT_TRUE(id.count(key)) << key;
    EXPECT_EQ(id.at(key), value) << key;
  }
  // The appended space lets the last flag match " name "; when there is no flags field the string
  // is empty, so both required finds fail.
  const std::string flags = id.count("flags") ? id.at("flags") + " " : "";
  EXPECT_NE(flags.find(" is-synth "), std::string::npos) << flags;
  EXPECT_NE(flags.find(" can-replace "), std::string::npos) << flags;
  EXPECT_EQ(flags.find(" program-chunks "), std::string::npos) << "state must travel parameter by parameter";
}

TEST_P(FwkHost, RefusesCapabilitiesItDoesNotKnow) {
  // The second query asks about an empty capability name, which prints as "can-do =0".
  const FwkHostRun run = Run("can-do fwkNoSuchCapability; can-do \"\"");
  EXPECT_NE(run.result.out.find("can-do fwkNoSuchCapability=0\n"), std::string::npos) << run.result.out;
  EXPECT_NE(run.result.out.find("can-do =0\n"), std::string::npos) << run.result.out;
}

TEST_P(FwkHost, ListsEveryParameterWithAValueInRange) {
  const auto params = Run("params").Params();
  ASSERT_EQ(params.size(), 1u);
  ASSERT_EQ(static_cast<int>(params[0].size()), Expect().numParams);
  for (const std::string& line : params[0]) {
    const double v = PrintedValue(line);
    EXPECT_GE(v, 0.0) << line;
    EXPECT_LE(v, 1.0) << line;
  }
  // Parameters 0 to 40 are the same in every product.
  EXPECT_EQ(params[0][0].rfind("0 name=\"Chorus Phase\" value=0.000000", 0), 0u) << params[0][0];
  // Indices 22 and 40 are Preset Bank and Program, whose messages the burst checks below look for.
  EXPECT_EQ(params[0][22].rfind("22 name=\"Preset Bank\" value=0.000000 display=\"Factory Bank\"", 0), 0u);
  EXPECT_EQ(params[0][39].rfind("39 name=\"Keyb Oct\" value=0.500000 display=\"0\"", 0), 0u) << params[0][39];
  EXPECT_EQ(params[0][40].rfind("40 name=\"Program\" value=0.000000 display=\"0\"", 0), 0u) << params[0][40];
}

TEST_P(FwkHost, SendsTheWholeParameterSetWhenOpened) {
  // The first process block carries the open burst; "process 3" must print a second section that
  // stays empty.
  const FwkHostRun run = Run("open; process; process 3");
  const auto blocks = run.MidiOut();
  ASSERT_EQ(blocks.size(), 2u) << run.result.out;
  const auto& burst = blocks[0];
  ASSERT_EQ(static_cast<int>(burst.size()), Expect().openBurst);
  for (const PrintedMidi& m : burst) {
    EXPECT_EQ(m.delta, 0) << m.bytes << ": at the start of the block";
    EXPECT_TRUE(m.bytes.rfind("B0 ", 0) == 0 || m.bytes.rfind("C0 ", 0) == 0) << m.bytes << ": channel 1 only";
  }
  const Bytes bytes = BytesOf(burst);
  // The first four entries of the burst must be exactly the NRPN for Chorus Phase at 0.
  EXPECT_EQ(Bytes(bytes.begin(), bytes.begin() + 4), Nrpn(72, 0)) << "Chorus Phase comes first";

  // Bank select for "Preset Bank", then bank select and program change for "Program".
  const std::string msb = CC(0, Expect().bankSelectMsb);
  std::vector<std::size_t> bankSelects;
  // Records where the product's MSB bank select is directly followed by LSB 0; the bound i + 1 <
  // size keeps bytes[i + 1] in range.
  for (std::size_t i = 0; i + 1 < bytes.size(); ++i)
    if (bytes[i] == msb && bytes[i + 1] == CC(32, 0)) bankSelects.push_back(i);
  ASSERT_EQ(bankSelects.size(), 2u);
  // Ensures the program change slot exists before indexing two past the second bank select.
  ASSERT_LT(bankSelects[1] + 2, bytes.size());
  EXPECT_EQ(bytes[bankSelects[1] + 2], PC(0));
  EXPECT_EQ(std::count_if(bytes.begin(), bytes.end(), [](const std::string& b) { return b.rfind("C0", 0) == 0; }), 1);
  // Two MSB messages in total means controller 0 appears only in the two bank-select pairs.
  EXPECT_EQ(std::count(bytes.begin(), bytes.end(), msb), 2) << "no other message uses controller 0";

  EXPECT_TRUE(blocks[1].empty()) << "later blocks repeat nothing";
  EXPECT_EQ(run.result.out.find("output=peak"), std::string::npos) << "the outputs must be silent";
}

// Host automation of the parameters every product shares, after the open
// burst: what the instrument receives.
struct ChangeCase {
  const char* what;
  const char* script;
  // A function rather than a fixed list, because the bank select MSB differs between products.
  Bytes (*expected)(int bankSelectMsb);
};

const ChangeCase kChanges[] = {
    {"plain controller", "set 4 0.5", [](int) { return Bytes{CC(91, 63)}; }},
    {"NRPN at its maximum", "set 0 1", [](int) { return Nrpn(72, 127); }},
    {"MIDI CLK BPM sends the tempo less 72", "set 21 1", [](int) { return Nrpn(97, 127); }},
    {"unchanged data byte is not resent", "set 4 0.5; set 4 0.501", [](int) { return Bytes{CC(91, 63)}; }},
    {"preset bank sends bank select", "set 22 1",
     [](int msb) {
       // Preset Bank at its top value sends bank LSB 1.
       return Bytes{CC(0, msb), CC(32, 1)};
     }},
    {"program sends bank select and program change", "set 22 1; set 40 1",
     [](int msb) {
       // After Preset Bank, setting Program sends the bank pair again before its program change.
       return Bytes{CC(0, msb), CC(32, 1), CC(0, msb), CC(32, 1), PC(49)};
     }},
    {"panel-only parameters send nothing", "set 38 1; set 39 1", [](int) { return Bytes{}; }},
    {"Delay FB R has no controller", "set 12 0.7", [](int) { return Bytes{}; }},
};

TEST_P(FwkHost, TurnsHostParameterChangesIntoInstrumentMessages) {
  for (const ChangeCase& c : kChanges) {
    SCOPED_TRACE(c.what);
    // The open burst goes into blocks[0], so blocks[1] holds only the messages caused by the
    // change.
    const FwkHostRun run = Run(std::string("open; process; ") + c.script + "; process");
    const auto blocks = run.MidiOut();
    ASSERT_EQ(blocks.size(), 2u) << run.result.out;
    EXPECT_EQ(BytesOf(blocks[1]), c.expected(Expect().bankSelectMsb));
    for (const PrintedMidi& m : blocks[1]) EXPECT_EQ(m.delta, 0) << m.bytes;
  }
}

TEST_P(FwkHost, PassesTheInstrumentsNotesThroughAndNothingElse) {
  // The messages are in hex: 90 3c 64 is note on 60 at velocity 100 with delta 5, and the four
  // messages after @0 are controllers and a program change, six messages in all.
  const FwkHostRun run =
      Run("open; process; params; midi @5 90 3c 64 80 3c 00 @0 b0 07 10 c0 05 b0 20 01 b0 00 05; process; params");
  const auto blocks = run.MidiOut();
  ASSERT_EQ(blocks.size(), 3u) << run.result.out;
  // blocks[1] is printed while the host delivers the MIDI, before the next process block.
  ASSERT_EQ(blocks[1].size(), 2u) << "notes go out at once, during the host's delivery";
  EXPECT_EQ(blocks[1][0].bytes, "90 60 100");
  EXPECT_EQ(blocks[1][1].bytes, "80 60 0");
  EXPECT_EQ(blocks[1][0].delta, 5);
  EXPECT_EQ(blocks[1][1].delta, 5);
  EXPECT_TRUE(blocks[2].empty()) << "controllers and program changes from the instrument are not passed on";
  EXPECT_NE(run.result.out.find("midi-in 6 answer=1"), std::string::npos);
  const auto params = run.Params();
  ASSERT_EQ(params.size(), 2u);
  // Compares the params listings taken before and after the delivery.
  EXPECT_EQ(params[1], params[0]) << "without an editor, received messages change no parameter";
}

TEST_P(FwkHost, RestoresTheFreshStateFromProgramZero) {
  const FwkHostRun run =
      Run("open; process; params; set 4 0.5; set 22 1; set 40 0.2; set 21 0.7; process; params; "
          "program 0; process; params; programs");
  const auto params = run.Params();
  ASSERT_EQ(params.size(), 3u);
  // The sets between the first two listings must change at least one printed value.
  EXPECT_NE(params[1], params[0]);
  EXPECT_EQ(params[2], params[0]) << "program 0 holds the state made at the entry";

  const auto blocks = run.MidiOut();
  ASSERT_EQ(blocks.size(), 3u);
  // blocks[2] follows "program 0"; it must match the open burst both in length and byte for byte.
  ASSERT_EQ(static_cast<int>(blocks[2].size()), Expect().openBurst);
  EXPECT_EQ(BytesOf(blocks[2]), BytesOf(blocks[0])) << "restoring sends the whole restored set";
  EXPECT_NE(run.result.out.find("program 0 current=0 name=\"Empty\"\n"), std::string::npos);
  EXPECT_NE(run.result.out.find("programs 1 current=0 name=\"Empty\"\n"), std::string::npos);
}

TEST_P(FwkHost, RoundTripsParameterValuesSavedOneByOne) {
  TempDir dir;
  const std::string file = dir / "values.txt";
  // Saves after the changes, resets with program 0, then loads, giving params listings 0, 1 and 2
  // and MIDI blocks 0 to 3.
  const FwkHostRun run = Run("open; process; set 4 0.5; set 40 0.2; set 21 0.7; set 1 0.3; process; params; save \"" +
                             file + "\"; program 0; process; params; load \"" + file + "\"; process; params");
  const auto params = run.Params();
  ASSERT_EQ(params.size(), 3u);
  EXPECT_NE(params[1], params[0]);
  EXPECT_EQ(params[2], params[0]) << "loading the saved values restores every parameter exactly";

  const auto blocks = run.MidiOut();
  ASSERT_EQ(blocks.size(), 4u);
  // blocks[3] is the first process after the load.
  const Bytes loaded = BytesOf(blocks[3]);
  EXPECT_EQ(static_cast<int>(loaded.size()), Expect().openBurst) << "every loaded value goes to the instrument";
  // CC(91, 63) is what "set 4 0.5" sends, so the loaded value must reach the instrument again.
  EXPECT_NE(std::find(loaded.begin(), loaded.end(), CC(91, 63)), loaded.end());
  EXPECT_NE(std::find(loaded.begin(), loaded.end(), PC(10)), loaded.end());

  // The file holds the very floats the plug-in reported, as a host keeps
  // them; set back, they must give the instrument the data bytes it had.
  std::vector<PrintedMidi> beforeSaving = blocks[0];
  // The open burst followed by the changes is everything the instrument received before saving.
  beforeSaving.insert(beforeSaving.end(), blocks[1].begin(), blocks[1].end());
  EXPECT_EQ(StateDifferences(StateAfter(Messages(beforeSaving)), StateAfter(Messages(blocks[3])), "when saved",
                             "after loading"),
            "");
}

INSTANTIATE_TEST_SUITE_P(Built, FwkHost, testing::ValuesIn(BuiltProducts()), ProductName());

// What fwkhost does with bad input: a message and exit status 1, never a crash.
TEST(FwkHostErrors, ReportsBadInputAndExitsWithStatusOne) {
  // at(0) throws if no product was built.
  const std::string plugin = BuiltProducts().at(0).path;
  TempDir dir;
  // A file that exists but holds plain text, for the load-failure case.
  WriteTextFile(dir / "not-a-plugin.so", "just text\n");
  struct Case {
    std::vector<std::string> args;
    const char* message;
  };
  const Case cases[] = {
      {{plugin, "-e", "bogus"}, "bogus: unknown command"},
      {{plugin, "-e", "set 100000 0.5"}, "no parameter 100000"},
      {{plugin, "-e", "set \"No Such Name\" 0.5"}, "no parameter named"},
      {{plugin, "-e", "set 4 half"}, "expected a normalized value"},
      {{plugin, "-e", "midi 90 3c 64 01"}, "more than two data bytes"},
      {{plugin, "-e", "close; params"}, "the plug-in is closed"},
      {{plugin, "-e", "load \"" + (dir / "missing.txt") + "\""}, "cannot read"},
      {{plugin, "-e", "click 10 10"}, "no editor is open"},
      {{dir / "missing.so"}, "missing.so"},
      {{dir / "not-a-plugin.so"}, "not-a-plugin.so"},
  };
  for (const Case& c : cases) {
    std::vector<std::string> argv = {FwkHostPath()};
    argv.insert(argv.end(), c.args.begin(), c.args.end());
    SCOPED_TRACE(c.message);
    // Each case runs fwkhost in its own process; the expected text must appear on standard error
    // together with exit status 1.
    const RunResult r = RunProgram(argv);
    EXPECT_EQ(r.exitCode, 1) << r.err;
    EXPECT_NE(r.err.find(c.message), std::string::npos) << r.err;
  }
}

}  // namespace

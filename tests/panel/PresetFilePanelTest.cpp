// Preset files through Veradon's save and load buttons: the values come back,
// loading goes to the instrument through the controls in parameter order,
// partial and foreign files load as far as they match, and files that are
// not preset files change nothing.
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>

#include "panel/PresetFile.h"
#include "products/halvorn/HalvornDefinition.h"
#include "products/veradon/VeradonDefinition.h"
#include "tests/panel/ProductPanelFixture.h"
#include "tests/support/ProductHost.h"

namespace paneltest {
using namespace veradon;
namespace {

using nlohmann::json;

// Each test gets its own temporary folder for preset files and starts with the right-hand panel
// open, because the save and load buttons live there.
class PresetFilePanelTest : public VeradonPanelTest {
 protected:
  void SetUp() override {
    VeradonPanelTest::SetUp();
    // mkdtemp replaces the XXXXXX in place, so the template has to be a writable array.
    char tmpl[] = "/tmp/fwk-panel-preset-XXXXXX";
    dir = mkdtemp(tmpl);
    Click(MonitorToggle());  // the save and load buttons are on the right-hand panel
    // Settles the panel after opening it, so the opening does not count as a change in later
    // checks.
    Settle();
  }
  void TearDown() override {
    // The base fixture is torn down first, then the temporary folder and everything in it are
    // removed.
    VeradonPanelTest::TearDown();
    std::filesystem::remove_all(dir);
  }

  std::string File(const std::string& name) const { return dir + "/" + name; }
  // The normalized value of every parameter, in index order, for comparing before and after a
  // load.
  std::vector<double> Values() const {
    std::vector<double> v;
    for (int p = 0; p < Plug().NParams(); ++p) v.push_back(Norm(p));
    return v;
  }
  // Every parameter to a value of its own, the mixer unlinked.
  void SetVariedValues(int seed) {
    // (p + seed) % 7 / 6 spreads the values over seven steps from 0 to 1. For example, p = 5 with
    // seed 3 gives 8 % 7 = 1, so 1/6. Different seeds give each parameter a different value.
    for (int p = 0; p < Plug().NParams(); ++p) host->SetParameter(p, static_cast<float>(((p + seed) % 7) / 6.0));
    // The link is forced off, so setting one mixer side does not drag the other side with it.
    host->SetParameter(kParamMixerLink, 0.f);
    Settle();
  }
  // The document of the plug-in's current values.
  json Document() const { return json::parse(MakePresetDocument(Plug(), Plug().NParams(), "x.fwkpreset")); }
  void Write(const std::string& path, const std::string& text) const {
    std::ofstream out(path, std::ios::binary);
    out << text;
  }
  // A parameter's stored key, which is its name in the product definition.
  static std::string Name(int p) { return kVeradon.params[p].name; }

  std::string dir;
};

// The parameter each outgoing message belongs to, in the order sent.
std::vector<int> ParamsOf(const std::vector<Midi>& msgs) {
  std::vector<int> out;
  for (std::size_t i = 0; i < msgs.size(); ++i) {
    const Midi& m = msgs[i];
    int number = m.data1;
    int kind = kMidiKindCC;
    // A program change always belongs to the program parameter.
    if (m.status == 0xC0) {
      out.push_back(kParamProgram);
      continue;
    }
    // An NRPN is four control changes: 99 and 98 carry the number, and 6 and 38 carry the value.
    // The number comes from the 98 message's data, and the other three messages are skipped. The
    // bounds check means a short NRPN at the end is looked up as a plain CC 99 instead.
    if (m.data1 == 99 && i + 3 < msgs.size()) {  // NRPN: 99, 98 = number, 6, 38 = value
      number = msgs[i + 1].data2;
      kind = kMidiKindNrpn;
      i += 3;
    } else if (m.data1 == 0 && i + 1 < msgs.size()) {  // bank select: 0, 32
      out.push_back(i + 2 < msgs.size() && msgs[i + 2].status == 0xC0 ? kParamProgram : kParamPresetBank);
      ++i;
      continue;
    }
    int param = -1;
    // The whole table is scanned, so if two parameters share a number and kind, the last one wins.
    for (int p = 0; p < kVeradon.numParams; ++p)
      if (kVeradon.midiCCNumber[p] == number && kVeradon.midiCCKind[p] == kind) param = p;
    out.push_back(param);
  }
  return out;
}

TEST_F(PresetFilePanelTest, SavingThenLoadingGivesBackEveryValue) {
  SetVariedValues(0);
  const std::vector<double> saved = Values();
  const std::string path = File("a.fwkpreset");
  // SaveTo answers the save dialog with this path. Exactly one dialog must have been opened, with
  // the save action and the preset extension.
  SaveTo(path);
  const auto files = editor->FileDialogs();
  ASSERT_EQ(files.size(), 1u);
  EXPECT_EQ(files[0].action, kFileSave);
  EXPECT_EQ(files[0].ext, "fwkpreset");
  std::ifstream in(path);
  const json doc = json::parse(in);
  // The file records the path it was saved under as its preset name.
  EXPECT_EQ(doc.at("presetname"), path);
  EXPECT_EQ(doc.at("parameters").size(), 114u);
  EXPECT_TRUE(Sent().empty()) << "saving sends nothing";

  SetVariedValues(3);
  LoadFrom(path);
  EXPECT_EQ(editor->FileDialogs().back().action, kFileOpen);
  const std::vector<double> loaded = Values();
  for (int p = 0; p < Plug().NParams(); ++p) {
    // Parameter 12 is skipped here and in the later loops.
    if (p == 12) continue;  // "Delay FB R" has no control to take it
    EXPECT_DOUBLE_EQ(loaded[static_cast<std::size_t>(p)], saved[static_cast<std::size_t>(p)]) << Name(p);
  }

  const std::vector<int> order = ParamsOf(Sent());
  ASSERT_GT(order.size(), 100u);
  // Loading sends values in ascending parameter order. A program selection maps to the program
  // parameter for every one of its messages, so those entries stay sorted too.
  EXPECT_TRUE(std::is_sorted(order.begin(), order.end())) << "the values go out in parameter order";
  EXPECT_EQ(std::count(order.begin(), order.end(), -1), 0) << "every message belongs to a parameter";
  EXPECT_NE(std::find(order.begin(), order.end(), kParamProgram), order.end()) << "the program goes out";
  bool told = false;
  for (const auto& a : host->TakeAutomation()) told |= a.index == 67;
  EXPECT_TRUE(told) << "the host hears of the loaded values";

  // Loading the same file a second time finds every control already showing its value, so nothing
  // new goes out.
  LoadFrom(path);
  EXPECT_TRUE(Sent().empty()) << "values equal to what the controls show send nothing";
}

// A loaded value goes through its control just as a user's edit would. Out-of-range numbers are
// clipped, and integers count as numbers. A stepped parameter snaps to its nearest step: 0.25 on
// "Chorus Phase" becomes plain 45. Unknown keys and members are ignored.
TEST_F(PresetFilePanelTest, LoadedValuesActAsAUsersEdits) {
  SetVariedValues(0);
  json doc = Document();
  doc["parameters"][Name(kParamPresetBank)] = 1.0;
  doc["parameters"][Name(kParamProgram)] = 23 / 49.0;
  doc["parameters"][Name(1)] = 1.7;   // clipped to 1
  doc["parameters"][Name(2)] = -3;    // an integer, clipped to 0
  doc["parameters"][Name(0)] = 0.25;  // "Chorus Phase" takes its nearest step
  doc["parameters"]["Not A Veradon Parameter"] = 0.5;
  doc["extra"] = {1, 2, 3};
  const std::string path = File("b.fwkpreset");
  // dump(2) writes the document indented, so the reader must accept the added white space.
  Write(path, doc.dump(2));  // indented: white space does not matter
  LoadFrom(path);
  EXPECT_EQ(Plain(kParamPresetBank), 1.0);
  // Bank 1 runs the bank caption's action, which refills the list with the user names.
  EXPECT_STREQ(List().mNames[0].Get(), "00 - User") << "the bank caption's action refills the list";
  EXPECT_EQ(Plain(kParamProgram), 23.0);
  EXPECT_EQ(List().mCurrent, 23) << "the program caption's action moves the list";
  EXPECT_EQ(Norm(1), 1.0);
  EXPECT_EQ(Norm(2), 0.0);
  EXPECT_EQ(Plain(0), 45.0);
  const std::vector<Midi> sent = Sent();
  // The bank select for bank 1 followed by program change 23 must appear as one contiguous run
  // somewhere in the output.
  const std::vector<Midi> program = Join(BankSelect(1), {PC(23)});
  EXPECT_NE(std::search(sent.begin(), sent.end(), program.begin(), program.end()), sent.end())
      << testing::PrintToString(sent);
}

TEST_F(PresetFilePanelTest, EachMixerSideTakesItsOwnValueEvenWhileLinked) {
  // The mixer is linked before loading, and the file sets the link to 0. Each side must still take
  // its own value, so applying the link does not copy one side over the other.
  Click(MixerToggle());
  ClickTag(kCtrlTagMixerLink);
  Settle();
  json doc = Document();
  doc["parameters"][Name(kParamMixerLink)] = 0.0;
  doc["parameters"][Name(28)] = 0.2;  // "Gain In L"
  doc["parameters"][Name(33)] = 0.7;  // "Gain In R"
  doc["parameters"][Name(31)] = 0.4;  // "Pan In L"
  doc["parameters"][Name(36)] = 0.6;  // "Pan In R"
  const std::string path = File("c.fwkpreset");
  Write(path, doc.dump());
  LoadFrom(path);
  EXPECT_DOUBLE_EQ(Norm(28), 0.2);
  EXPECT_DOUBLE_EQ(Norm(33), 0.7);
  EXPECT_DOUBLE_EQ(Norm(31), 0.4);
  EXPECT_DOUBLE_EQ(Norm(36), 0.6);
  EXPECT_EQ(Plain(kParamMixerLink), 0.0);
  EXPECT_FALSE(Tagged(kCtrlTagPanInL)->IsDisabled()) << "unlinked, the pans are free again";
  // The NRPNs go out in parameter order: 20 (28), 28 (31), 40 (33), 48 (36). Each data value is
  // 127 × the value with the fraction dropped; for example, 0.7 → 88.9 → 88.
  EXPECT_EQ(Sent(), Join(Join(Nrpn(20, 25), Nrpn(28, 50)), Join(Nrpn(40, 88), Nrpn(48, 76))));

  // Turning the right gain afterwards leaves the left gain alone, which shows the link really
  // ended with the load.
  Wheel(Centre(Tagged(kCtrlTagGainInR)->GetRECT()), 1);
  EXPECT_DOUBLE_EQ(Norm(28), 0.2) << "after loading the file is unlinked";
}

// A file edited so that reading stops partway, with the index of the first parameter left
// unloaded.
struct PartialCase {
  const char* what;
  int stopsAt;  // the first parameter not loaded
  std::function<void(json&)> edit;
};

TEST_F(PresetFilePanelTest, LoadingStopsAtTheFirstParameterItCannotRead) {
  const PartialCase cases[] = {
      {"\"parameters\" lacks parameter 10", 10, [](json& d) { d["parameters"].erase(Name(10)); }},
      {"parameter 5 is the text \"0.5\"", 5, [](json& d) { d["parameters"][Name(5)] = "0.5"; }},
      {"parameter 5 is true", 5, [](json& d) { d["parameters"][Name(5)] = true; }},
      {"parameter 41 is null", 41, [](json& d) { d["parameters"][Name(41)] = nullptr; }},
      {"parameter 0 is an object", 0, [](json& d) { d["parameters"][Name(0)] = json::object(); }},
      {"parameter 113 is an array", 113, [](json& d) { d["parameters"][Name(113)] = json::array({0.5}); }},
  };
  for (const PartialCase& c : cases) {
    SCOPED_TRACE(c.what);
    // Snapshot of the seed-0 values that the parameters from the failing one onward must keep. The
    // document comes from seed 2, and seed 0 is restored before loading, so loaded and kept values
    // differ.
    SetVariedValues(0);
    const std::vector<double> before = Values();
    SetVariedValues(2);
    json doc = Document();
    SetVariedValues(0);
    c.edit(doc);
    const std::string path = File("partial.fwkpreset");
    Write(path, doc.dump());
    LoadFrom(path);
    for (int p = 0; p < Plug().NParams(); ++p) {
      if (p == 12) continue;
      // Parameters before the stop take the document's number; the rest keep the seed-0 snapshot.
      // With stopsAt 0, nothing loads at all.
      const double expected = p < c.stopsAt ? doc["parameters"][Name(p)].get<double>() : before[p];
      EXPECT_NEAR(Norm(p), expected, 1e-6) << Name(p);
    }
    // No outgoing message may belong to the failing parameter or to any parameter after it.
    for (int p : ParamsOf(Sent())) EXPECT_LT(p, c.stopsAt) << "nothing from the failing parameter on goes out";
  }
}

TEST_F(PresetFilePanelTest, AHalvornFileLoadsTheParametersBothShare) {
  auto halvorn = MakeProductHost(kHalvorn);
  IPlugVST2& other = halvorn->Base();
  // ((p + 4) % 5) / 4 gives the other product's parameters the values 0, 0.25, 0.5, 0.75 and 1 in
  // turn; for example, p = 1 gives 0.
  for (int p = 0; p < other.NParams(); ++p) other.GetParam(p)->SetNormalized(((p + 4) % 5) / 4.0);
  other.GetParam(kParamMixerLink)->SetNormalized(0.0);
  const std::string path = File("halvorn.fwkpreset");
  ASSERT_TRUE(WritePresetFile(other, other.NParams(), path));
  const std::vector<double> before = Values();
  LoadFrom(path);
  for (int p = 0; p < Plug().NParams(); ++p) {
    if (p == 12) continue;
    // Parameters up to and including the program load from the other product's file. Veradon's
    // later parameters keep their values.
    const double expected = p <= kParamProgram ? other.GetParam(p)->GetNormalized() : before[p];
    EXPECT_DOUBLE_EQ(Norm(p), expected) << Name(p) << (p <= kParamProgram ? ": shared" : ": Veradon's own");
  }
}

TEST_F(PresetFilePanelTest, FilesThatAreNoPresetFilesChangeNothing) {
  SetVariedValues(1);
  const json doc = Document();
  const std::string whole = doc.dump();
  // 200000 opening brackets with none closed, to test deep nesting.
  std::string deep(200000, '[');
  // A valid first member followed by a 5 MiB string (5 << 20 bytes), making the file too large to
  // be a preset file even though it is well-formed.
  std::string huge = "{\"parameters\":{\"" + Name(0) + "\":0.5,\"pad\":\"" + std::string(5u << 20, 'x') + "\"}}";
  struct Case {
    const char* what;
    std::string text;
  };
  const Case cases[] = {
      {"empty", ""},
      {"not JSON", "Veradon preset"},
      {"cut off in the middle", whole.substr(0, whole.size() / 2)},
      {"cut off before the last brace", whole.substr(0, whole.size() - 1)},
      {"nested very deeply", deep},
      {"larger than any preset file", huge},
      {"an array", "[1, 2, 3]"},
      {"no \"parameters\"", "{\"presetname\": \"x\"}"},
      {"\"parameters\" is a number", "{\"parameters\": 5}"},
      {"\"parameters\" is an array", "{\"parameters\": [0.5, 0.5]}"},
      {"\"parameters\" is empty", "{\"parameters\": {}}"},
      {"binary", std::string("\x89PNG\r\n\x1a\n\0\0\0", 11)},
  };
  const std::vector<double> before = Values();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string path = File("bad.fwkpreset");
    Write(path, c.text);
    LoadFrom(path);
    EXPECT_EQ(Values(), before);
    EXPECT_TRUE(Sent().empty());
    EXPECT_TRUE(host->TakeAutomation().empty());
    // The editor must still be open after every bad file, so a failed load does not close it.
    ASSERT_TRUE(editor->IsOpen());
  }
  const std::string locked = File("locked.fwkpreset");
  Write(locked, whole);
  // With every permission removed the file cannot be opened. Root ignores permissions, so the
  // locked file is only tried when not running as root.
  std::filesystem::permissions(locked, std::filesystem::perms::none);
  // A path that does not exist, a folder, and a readable system file that is not a preset file.
  std::vector<std::string> unreadable = {File("missing.fwkpreset"), dir, std::string("/proc/self/status")};
  if (geteuid() != 0) unreadable.push_back(locked);  // root reads it anyway
  for (const std::string& path : unreadable) {
    SCOPED_TRACE(path);
    LoadFrom(path);
    EXPECT_EQ(Values(), before);
    EXPECT_TRUE(Sent().empty());
  }
}

TEST_F(PresetFilePanelTest, CancellingEitherDialogDoesNothing) {
  SetVariedValues(1);
  const std::vector<double> before = Values();
  // An empty path stands for the user cancelling. The two clicks with no queued answer are also
  // cancels, so four dialogs open in all.
  SaveTo("");
  LoadFrom("");
  Click(Save());  // no answer queued: the user cancels
  Click(Load());
  EXPECT_EQ(editor->FileDialogs().size(), 4u);
  EXPECT_TRUE(std::filesystem::is_empty(dir)) << "nothing written";
  EXPECT_EQ(Values(), before);
  EXPECT_TRUE(Sent().empty());

  // The folder does not exist and is not created, so nothing is written and no values change.
  SaveTo(File("no/such/folder/x.fwkpreset"));  // cannot be written: nothing happens
  EXPECT_FALSE(std::filesystem::exists(File("no")));
  EXPECT_EQ(Values(), before);
}

}  // namespace
}  // namespace paneltest

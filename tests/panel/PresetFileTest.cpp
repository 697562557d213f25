// Preset files: writing, reading back, and the files that must change nothing.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <string>

#include "panel/PresetFile.h"
#include "products/halvorn/HalvornDefinition.h"
#include "products/quobric/QuobricDefinition.h"
#include "products/veradon/VeradonDefinition.h"
#include "tests/support/ProductHost.h"
#include "tests/support/TestHost.h"

namespace {

using nlohmann::json;

// Creates a unique folder under /tmp and removes it, with its contents, when the object is
// destroyed.
class TempDir {
 public:
  TempDir() {
    char tmpl[] = "/tmp/fwk-preset-XXXXXX";
    mPath = mkdtemp(tmpl);
  }
  ~TempDir() { std::filesystem::remove_all(mPath); }
  std::string File(const std::string& name) const { return mPath + "/" + name; }

 private:
  std::string mPath;
};

void WriteText(const std::string& path, const std::string& text) {
  std::ofstream out(path, std::ios::binary);
  out << text;
}

// Applies loaded values straight to the parameters, recording the order.
struct Recorder {
  IEditorDelegate& plug;
  std::vector<int> order;
  void operator()(int i, double v) {
    order.push_back(i);
    plug.GetParam(i)->SetNormalized(v);
  }
};

class PresetFileTest : public ::testing::Test {
 protected:
  std::unique_ptr<TestHost> host = MakeProductHost(kVeradon);
  IEditorDelegate& plug = host->Base();
  TempDir dir;

  // Returns what ReadPresetFile returns. The tests below expect it to be the number of values
  // applied before reading stopped: 114 for a whole Veradon file, 0 for a file it cannot use.
  int Load(const std::string& path, Recorder& rec) {
    return ReadPresetFile(path, plug, plug.NParams(), [&rec](int i, double v) { rec(i, v); });
  }
};

TEST_F(PresetFileTest, SaveThenLoadGivesBackEveryValue) {
  // Normalized values (i % 7) / 6. The comparison after loading uses plain Value(), so the mapping
  // back through each parameter is checked as well.
  for (int i = 0; i < plug.NParams(); ++i) plug.GetParam(i)->SetNormalized((i % 7) / 6.0);
  std::vector<double> saved;
  for (int i = 0; i < plug.NParams(); ++i) saved.push_back(plug.GetParam(i)->Value());
  const std::string path = dir.File("a.fwkpreset");
  ASSERT_TRUE(WritePresetFile(plug, plug.NParams(), path));
  // Every parameter is reset to its default first, so only the load can bring the saved values
  // back.
  for (int i = 0; i < plug.NParams(); ++i) plug.GetParam(i)->SetToDefault();
  Recorder rec{plug, {}};
  EXPECT_EQ(Load(path, rec), 114);
  for (int i = 0; i < plug.NParams(); ++i) EXPECT_DOUBLE_EQ(plug.GetParam(i)->Value(), saved[i]) << i;
  for (int i = 0; i < 114; ++i) EXPECT_EQ(rec.order[i], i) << "applied in index order";
}

TEST_F(PresetFileTest, WrittenCompactlyWithSortedKeysAndFloatingValues) {
  const std::string text = MakePresetDocument(plug, plug.NParams(), "/x/y.fwkpreset");
  // No newline, and no blank after a colon or comma, means the document was dumped compactly.
  EXPECT_EQ(text.find('\n'), std::string::npos);
  EXPECT_EQ(text.find("\": "), std::string::npos) << "compact: no blank after a colon";
  EXPECT_EQ(text.find(", \""), std::string::npos) << "compact: no blank after a comma";
  // Keys come out sorted by bytes, so "parameters" opens the object before "presetname".
  EXPECT_EQ(text.rfind("{\"parameters\":{", 0), 0u) << "keys in byte order: parameters before presetname";
  // Values are written as floating-point numbers, so a value of 1 appears as 1.0, not 1.
  EXPECT_NE(text.find("\"Pan In R\":1.0"), std::string::npos);
  EXPECT_NE(text.find("\"Program\":0.0"), std::string::npos);
  EXPECT_NE(text.find("\"presetname\":\"/x/y.fwkpreset\"}"), std::string::npos);
  EXPECT_EQ(json::parse(text)["parameters"].size(), 114u);
}

TEST_F(PresetFileTest, PathThatIsNotUtf8StillSaves) {
  // The path contains the byte 0xE9, which is not valid UTF-8. The document must still be produced
  // and parse as a JSON object.
  const std::string text = MakePresetDocument(plug, plug.NParams(), std::string("/tmp/caf\xe9.fwkpreset"));
  json doc;
  EXPECT_NO_THROW(doc = json::parse(text));
  EXPECT_TRUE(doc.is_object());
}

// A bad or partial file, with the number of values the reader must apply before it stops.
struct BadFileCase {
  const char* what;
  std::string text;
  int applied;
};

// Lets gtest name a failing case by its description instead of printing its raw text.
void PrintTo(const BadFileCase& c, std::ostream* os) { *os << c.what; }

class PresetFileStops : public PresetFileTest, public ::testing::WithParamInterface<BadFileCase> {};

TEST_P(PresetFileStops, AppliesUpToTheFirstUnusableValue) {
  const std::string path = dir.File("b.fwkpreset");
  WriteText(path, GetParam().text);
  // Every parameter is reset to its default first, so values left by an earlier case cannot leak
  // into this one.
  for (int i = 0; i < plug.NParams(); ++i) plug.GetParam(i)->SetToDefault();
  Recorder rec{plug, {}};
  EXPECT_EQ(Load(path, rec), GetParam().applied);
}

// A Veradon document with 114 parameters at 0.5. Parameter skip is left out, or, when skipValue is
// given, stored as that parsed JSON instead. A skip of −1 leaves every parameter in.
std::string Veradon114(int skip, const std::string& skipValue = "") {
  auto host = MakeProductHost(kVeradon);
  json params = json::object();
  for (int i = 0; i < 114; ++i) {
    const IParam* p = host->Base().GetParam(i);
    if (i == skip) {
      if (!skipValue.empty()) params[p->GetName()] = json::parse(skipValue);
      continue;
    }
    params[p->GetName()] = 0.5;
  }
  return json{{"parameters", params}}.dump();
}

INSTANTIATE_TEST_SUITE_P(
    Cases, PresetFileStops,
    ::testing::Values(BadFileCase{"missing parameter 10", Veradon114(10), 10},
                      BadFileCase{"string value", Veradon114(3, "\"0.5\""), 3},
                      BadFileCase{"boolean value", Veradon114(3, "true"), 3},
                      BadFileCase{"null value", Veradon114(0, "null"), 0},
                      BadFileCase{"integer value is a number", Veradon114(5, "1"), 114},
                      BadFileCase{"empty file", "", 0}, BadFileCase{"cut off", Veradon114(-1).substr(0, 200), 0},
                      BadFileCase{"not an object", "[1,2,3]", 0},
                      BadFileCase{"parameters not an object", "{\"parameters\":[0.5]}", 0},
                      BadFileCase{"no parameters", "{\"presetname\":\"x\"}", 0},
                      BadFileCase{"deeply nested", std::string(100000, '[') + std::string(100000, ']'), 0},
                      BadFileCase{"deeply nested inside parameters",
                                  "{\"parameters\":" + std::string(100000, '[') + std::string(100000, ']') + "}", 0}));

TEST_F(PresetFileTest, ExtraMembersAndOrderDoNotMatter) {
  json doc = json::parse(Veradon114(-1));
  doc["something else"] = {1, 2, 3};
  doc["parameters"]["Not A Parameter"] = "x";
  const std::string path = dir.File("c.fwkpreset");
  // dump(2) indents the document. Neither the extra members nor the white space change the count.
  WriteText(path, doc.dump(2));
  Recorder rec{plug, {}};
  EXPECT_EQ(Load(path, rec), 114);
}

TEST_F(PresetFileTest, HugeOrUnreadableFilesApplyNothing) {
  const std::string huge = dir.File("huge.fwkpreset");
  {
    std::ofstream out(huge, std::ios::binary);
    const std::string valid = Veradon114(-1);
    out << valid;
    // A valid document followed by kMaxPresetFileBytes of spaces. The size alone must make the
    // reader apply nothing.
    out << std::string(kMaxPresetFileBytes, ' ');
  }
  Recorder rec{plug, {}};
  EXPECT_EQ(Load(huge, rec), 0);
  EXPECT_EQ(Load(dir.File("missing.fwkpreset"), rec), 0);
  // File("") is the folder path with a trailing slash.
  EXPECT_EQ(Load(dir.File(""), rec), 0) << "a folder is not a file";
  EXPECT_EQ(Load("", rec), 0) << "a cancelled dialog";
  // The file cannot be created in a missing folder, so writing reports false.
  EXPECT_FALSE(WritePresetFile(plug, 114, dir.File("no/such/folder.fwkpreset")));
}

// Two parameters of one name share a member holding the later one's value;
// loading gives it to that parameter alone, so the earlier keeps its value.
struct SharedNameCase {
  // The expected member count, the two indices that share one name, their plain values, and the
  // shared key.
  const char* product;
  const ProductDefinition* def;
  std::size_t members;
  int earlier, later;
  double earlierPlain, laterPlain;
  const char* name;
};

class PresetFileSharedNames : public ::testing::TestWithParam<SharedNameCase> {};

TEST_P(PresetFileSharedNames, TheMemberSetsOnlyTheParameterWhoseValueItHolds) {
  const SharedNameCase& c = GetParam();
  auto host = MakeProductHost(*c.def);
  IEditorDelegate& plug = host->Base();
  plug.GetParam(c.earlier)->Set(c.earlierPlain);
  plug.GetParam(c.later)->Set(c.laterPlain);
  // Writing each parameter under its name lets the later parameter's value overwrite the earlier
  // one's, so the shared key ends up holding the later value.
  const json doc = json::parse(MakePresetDocument(plug, plug.NParams(), "p"));
  EXPECT_EQ(doc["parameters"].size(), c.members);
  EXPECT_DOUBLE_EQ(doc["parameters"][c.name].get<double>(), plug.GetParam(c.later)->GetNormalized());

  std::map<int, double> applied;
  // Only the earlier of the two parameters is skipped, so the reader applies NParams − 1 values.
  EXPECT_EQ(ReadPresetText(doc.dump(), plug, plug.NParams(), [&](int i, double v) { applied[i] = v; }),
            plug.NParams() - 1);
  EXPECT_EQ(applied.count(c.earlier), 0u) << "the earlier parameter keeps its own value";
  EXPECT_DOUBLE_EQ(applied[c.later], plug.GetParam(c.later)->GetNormalized());
  EXPECT_EQ(applied.size(), static_cast<std::size_t>(plug.NParams() - 1)) << "every other parameter is read";
}

INSTANTIATE_TEST_SUITE_P(Products, PresetFileSharedNames,
                         ::testing::Values(SharedNameCase{"Quobric", &kQuobric, 91, 74, 75, 2, 1, "OSC 3 Waveform"},
                                           SharedNameCase{"Halvorn", &kHalvorn, 109, 84, 90, 1, 0, "Rotor"}),
                         [](const ::testing::TestParamInfo<SharedNameCase>& info) {
                           return std::string(info.param.product);
                         });

TEST(PresetFileUnnamedParameter, IsStoredUnderTheEmptyKey) {
  auto host = MakeProductHost(kQuobric);
  IEditorDelegate& q = host->Base();
  // Parameter 79 has an empty name, so its value is stored under the empty key.
  q.GetParam(79)->Set(0.25);
  const json doc = json::parse(MakePresetDocument(q, q.NParams(), "p"));
  EXPECT_DOUBLE_EQ(doc["parameters"][""].get<double>(), q.GetParam(79)->GetNormalized());
}

TEST(PresetFileAcrossProducts, VeradonFileIntoHalvornStopsAtItsOwnParameters) {
  auto v = MakeProductHost(kVeradon);
  auto h = MakeProductHost(kHalvorn);
  const std::string text = MakePresetDocument(v->Base(), 114, "v");
  // Read with Halvorn's 110 parameters, the Veradon document supplies the first 41. Reading stops
  // at Halvorn's parameter 41, which has no member in it.
  EXPECT_EQ(ReadPresetText(text, h->Base(), 110, [](int, double) {}), 41) << "stops at \"Pedal\"";
}

}  // namespace

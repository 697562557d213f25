// Fuzz target: a preset file loaded through the load button of every product
// with a panel (Veradon, Quobric). The input is the file's bytes. Each
// product's editor opens once (headless); each input is written to a file,
// the file dialog is answered with it and the load button clicked, so the
// values go through the panel's controls as a user's load does.
//
// What must hold: nothing crashes; a file that is not a JSON object with an
// object "parameters" changes no parameter and sends nothing; otherwise the
// parameters load in index order up to the first one whose name is missing
// or whose value is not a number, each as its value clipped to 0..1 and
// stepped, and the rest keep their values; a member two parameters share
// sets only the later one (Quobric's "OSC 3 Waveform"); everything the host
// receives is a well-formed message of the plug-in's own.
// FWK_FUZZ_SEEDS=<dir> writes a seed corpus there and exits.
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "core/ProductDefinition.h"
#include "framework/headless/HeadlessEditor.h"
#include "panel/PanelValues.h"
#include "panel/PresetFile.h"
#include "products/quobric/QuobricDefinition.h"
#include "products/veradon/VeradonDefinition.h"
#include "tests/fuzz/FuzzHost.h"

using nlohmann::json;

namespace {

constexpr float kStartValue = 0.37f;

const FuzzProduct& ProductNamed(const char* name) {
  for (const FuzzProduct& p : FuzzProducts())
    if (std::string(p.name) == name) return p;
  std::abort();
}

// One product's plug-in with its editor open at the right-hand panel.
struct Session {
  explicit Session(const ProductDefinition& d) : def(d), host(ProductNamed(d.pluginName)) {
    host.Open();
    FUZZ_CHECK(host.Dispatch(vst2::effEditOpen) == 1);
    editor = fwk::GetHeadlessEditor(host.Effect());
    FUZZ_CHECK(editor && editor->IsOpen());
    // The load button is on the right-hand panel, which the monitor toggle shows.
    const PanelPoint toggle = def.panel->header.monitorToggle;
    editor->Click(toggle.x + 33.f, toggle.y + 11.f);
    FUZZ_CHECK(editor->Width() == def.editorWidth + kMonitorPanelWidth);
    char tmpl[] = "/tmp/fwk-fuzz-preset-XXXXXX";
    const int fd = mkstemp(tmpl);
    FUZZ_CHECK(fd >= 0);
    close(fd);
    path = tmpl;
  }
  ~Session() { unlink(path.c_str()); }

  const ProductDefinition& def;
  FuzzHost host;
  fwk::IHeadlessEditor* editor = nullptr;
  std::string path;
};

std::vector<Session*>& Sessions() {
  static std::vector<Session*>* sessions = new std::vector<Session*>{new Session(kVeradon), new Session(kQuobric)};
  return *sessions;
}

// Whether a later parameter bears parameter i's name: the member is its.
bool NameTakenLater(const IPlugVST2& plug, int i) {
  const std::string name = plug.GetParam(i)->GetName();
  for (int j = i + 1; j < plug.NParams(); ++j)
    if (name == plug.GetParam(j)->GetName()) return true;
  return false;
}

// Which values the file holds for the first parameters, by the same JSON
// library and nesting limit the loader uses; none for a parameter whose
// member a later one takes, which keeps its value.
std::vector<std::optional<double>> Readable(const std::string& text, const IPlugVST2& plug) {
  std::vector<std::optional<double>> out;
  json doc;
  try {
    doc = json::parse(text, [](int depth, json::parse_event_t, json&) {
      if (depth > kMaxPresetFileDepth) throw std::length_error("deep");
      return true;
    });
  } catch (...) {
    return out;
  }
  if (!doc.is_object() || !doc.contains("parameters") || !doc["parameters"].is_object()) return out;
  const json& params = doc["parameters"];
  for (int i = 0; i < plug.NParams(); ++i) {
    const auto it = params.find(plug.GetParam(i)->GetName());
    if (it == params.end()) break;
    if (NameTakenLater(plug, i)) {
      out.push_back(std::nullopt);
      continue;
    }
    if (!it->is_number()) break;
    out.push_back(it->get<double>());
  }
  return out;
}

void WriteSeeds(const std::string& dir) {
  for (Session* s : Sessions()) {
    IPlugVST2& plug = s->host.Plug();
    const std::string name = s->def.pluginName;
    const std::string whole = MakePresetDocument(plug, plug.NParams(), "/tmp/x.fwkpreset");
    auto save = [&dir, &name](const std::string& seed, const std::string& text) {
      std::ofstream(dir + "/" + name + "-" + seed, std::ios::binary) << text;
    };
    save("whole", whole);
    save("half", whole.substr(0, whole.size() / 2));
    json doc = json::parse(whole);
    doc["parameters"]["Chorus Phase"] = 1.7;
    doc["parameters"]["Preset Bank"] = 1;
    doc["parameters"]["Program"] = -3;
    doc["parameters"]["Mixer Link"] = 1.0;
    save("edited", doc.dump());
    doc["parameters"]["Delay Hidamp L"] = "0.5";
    save("string-value", doc.dump());
    doc["parameters"].erase("Delay Hidamp L");
    save("missing", doc.dump());
  }
  std::ofstream(dir + "/nested", std::ios::binary) << std::string(100, '[') + std::string(100, ']');
  std::ofstream(dir + "/small", std::ios::binary) << "{\"parameters\":{\"Chorus Phase\":0.5,\"Chorus Rate\":1e400}}";
}

// Loads the input through one product's load button and checks the result.
void LoadThroughThePanel(Session& s, const std::string& text) {
  IPlugVST2& plug = s.host.Plug();
  vst2::AEffect* effect = s.host.Effect();
  const int n = plug.NParams();

  // Every parameter to one value, the controls following, the gate open.
  for (int i = 0; i < n; ++i) effect->setParameter(effect, i, kStartValue);
  plug.OnTimer();  // the controls take the values; no frame is drawn
  s.host.Process(64, false);
  FuzzHost::CheckOwnMessages(s.host.Take());
  std::vector<double> before;
  for (int i = 0; i < n; ++i) before.push_back(plug.GetParam(i)->Value());

  std::ofstream(s.path, std::ios::binary | std::ios::trunc) << text;
  s.editor->QueueFileAnswer(s.path);
  const PanelPoint load = s.def.panel->right.load;
  s.editor->Click(load.x + 55.f, load.y + 12.f);
  FUZZ_CHECK(s.editor->IsOpen());

  const std::vector<std::optional<double>> expected = Readable(text, plug);
  const int loaded = static_cast<int>(expected.size());
  const bool linked = loaded > kParamMixerLink && plug.GetParam(kParamMixerLink)->Bool();
  for (int i = 0; i < n; ++i) {
    const IParam& p = *plug.GetParam(i);
    const double v = p.Value();
    FUZZ_CHECK(std::isfinite(v) && v >= p.GetMin() && v <= p.GetMax());
    const std::optional<double> value = i < loaded ? expected[static_cast<std::size_t>(i)] : std::nullopt;
    if (!value || i == 12) {
      FUZZ_CHECK(v == before[static_cast<std::size_t>(i)]);  // "Delay FB R" has no control
    } else if (!(linked && (i == 31 || i == 36))) {          // linking sets the pans hard
      const double x = std::clamp(*value, 0.0, 1.0);
      FUZZ_CHECK(v == p.Constrain(p.FromNormalized(x)));
    }
  }

  s.host.Process(64, false);
  const std::vector<HostMidi> sent = s.host.Take();
  FuzzHost::CheckOwnMessages(sent);
  if (loaded == 0) FUZZ_CHECK(sent.empty());
}

}  // namespace

FWK_FUZZ_SEED_HOOK(WriteSeeds)

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  for (Session* s : Sessions()) LoadThroughThePanel(*s, text);
  return 0;
}

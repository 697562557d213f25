// Fuzz target: a preset file loaded through Veradon's load button. The input
// is the file's bytes. Veradon's editor opens once (headless); each input is
// written to a file, the file dialog is answered with it and the load button
// clicked, so the values go through the panel's controls as a user's load
// does.
//
// What must hold: nothing crashes; a file that is not a JSON object with an
// object "parameters" changes no parameter and sends nothing; otherwise the
// parameters load in index order up to the first one whose name is missing
// or whose value is not a number, each as its value clipped to 0..1 and
// stepped, and the rest keep their values; everything the host receives is a
// well-formed message of the plug-in's own.
// FWK_FUZZ_SEEDS=<dir> writes a seed corpus there and exits.
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "core/ProductDefinition.h"
#include "framework/headless/HeadlessEditor.h"
#include "panel/PresetFile.h"
#include "products/veradon/VeradonLayout.h"
#include "tests/fuzz/FuzzHost.h"

using nlohmann::json;

namespace {

constexpr float kStartValue = 0.37f;

const FuzzProduct& VeradonProduct() {
  for (const FuzzProduct& p : FuzzProducts())
    if (std::string(p.name) == "Veradon") return p;
  std::abort();
}

struct Session {
  Session() : host(VeradonProduct()) {
    host.Open();
    FUZZ_CHECK(host.Dispatch(vst2::effEditOpen) == 1);
    editor = fwk::GetHeadlessEditor(host.Effect());
    FUZZ_CHECK(editor && editor->IsOpen());
    // The load button is on the right-hand panel, which the monitor toggle shows.
    const PanelPoint toggle = veradon::kVeradonPanel.header.monitorToggle;
    editor->Click(toggle.x + 33.f, toggle.y + 11.f);
    FUZZ_CHECK(editor->Width() == 1202);
    char tmpl[] = "/tmp/fwk-fuzz-preset-XXXXXX";
    const int fd = mkstemp(tmpl);
    FUZZ_CHECK(fd >= 0);
    close(fd);
    path = tmpl;
  }
  ~Session() { unlink(path.c_str()); }

  FuzzHost host;
  fwk::IHeadlessEditor* editor = nullptr;
  std::string path;
};

Session& TheSession() {
  static Session* session = new Session();
  return *session;
}

// Which values the file holds for the first parameters, by the same JSON
// library and nesting limit the loader uses.
std::vector<double> Readable(const std::string& text, const IPlugVST2& plug) {
  std::vector<double> out;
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
    if (it == params.end() || !it->is_number()) break;
    out.push_back(it->get<double>());
  }
  return out;
}

void WriteSeeds(const std::string& dir) {
  Session& s = TheSession();
  IPlugVST2& plug = s.host.Plug();
  const std::string whole = MakePresetDocument(plug, plug.NParams(), "/tmp/x.fwkpreset");
  auto save = [&dir](const std::string& name, const std::string& text) {
    std::ofstream(dir + "/" + name, std::ios::binary) << text;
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
  save("nested", std::string(100, '[') + std::string(100, ']'));
  save("small", "{\"parameters\":{\"Chorus Phase\":0.5,\"Chorus Rate\":1e400}}");
}

}  // namespace

FWK_FUZZ_SEED_HOOK(WriteSeeds)

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  Session& s = TheSession();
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

  const std::string text(reinterpret_cast<const char*>(data), size);
  std::ofstream(s.path, std::ios::binary | std::ios::trunc) << text;
  s.editor->QueueFileAnswer(s.path);
  const PanelPoint load = veradon::kVeradonPanel.right.load;
  s.editor->Click(load.x + 55.f, load.y + 12.f);
  FUZZ_CHECK(s.editor->IsOpen());

  const std::vector<double> expected = Readable(text, plug);
  const int loaded = static_cast<int>(expected.size());
  const bool linked = loaded > kParamMixerLink && plug.GetParam(kParamMixerLink)->Bool();
  for (int i = 0; i < n; ++i) {
    const IParam& p = *plug.GetParam(i);
    const double v = p.Value();
    FUZZ_CHECK(std::isfinite(v) && v >= p.GetMin() && v <= p.GetMax());
    if (i >= loaded || i == 12) {
      FUZZ_CHECK(v == before[static_cast<std::size_t>(i)]);  // "Delay FB R" has no control
    } else if (!(linked && (i == 31 || i == 36))) {          // linking sets the pans hard
      const double x = std::clamp(expected[static_cast<std::size_t>(i)], 0.0, 1.0);
      FUZZ_CHECK(v == p.Constrain(p.FromNormalized(x)));
    }
  }

  s.host.Process(64, false);
  const std::vector<HostMidi> sent = s.host.Take();
  FuzzHost::CheckOwnMessages(sent);
  if (loaded == 0) FUZZ_CHECK(sent.empty());
  return 0;
}

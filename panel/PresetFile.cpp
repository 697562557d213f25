#include "panel/PresetFile.h"

#include <filesystem>
#include <fstream>
#include <iterator>
#include <nlohmann/json.hpp>

#include "framework/plugin/IEditorDelegate.h"

using nlohmann::json;

namespace {

// Whether a later parameter has the same name: the file's one member holds
// that later parameter's value, which would corrupt this one if given to it.
bool NameTakenLater(const IEditorDelegate& plug, int numParams, int idx) {
  const std::string name = plug.GetParam(idx)->GetName();
  for (int j = idx + 1; j < numParams && j < plug.NParams(); ++j)
    if (name == plug.GetParam(j)->GetName()) return true;
  return false;
}

std::filesystem::path PathOf(const std::string& utf8) {
  // The dialogs hand back UTF-8; on Windows this opens the wide-character name.
  return std::filesystem::u8path(utf8);
}

}  // namespace

std::string MakePresetDocument(const IEditorDelegate& plug, int numParams, const std::string& presetName) {
  json params = json::object();
  for (int i = 0; i < numParams && i < plug.NParams(); ++i) {
    const IParam* p = plug.GetParam(i);
    params[p->GetName()] = p->ToNormalized(p->Value());
  }
  json doc = json::object();
  doc["presetname"] = presetName;
  doc["parameters"] = std::move(params);
  // A path that is not valid UTF-8 must not stop the save: such bytes are replaced.
  return doc.dump(-1, ' ', false, json::error_handler_t::replace);
}

bool WritePresetFile(const IEditorDelegate& plug, int numParams, const std::string& path) {
  if (path.empty()) return false;
  const std::string text = MakePresetDocument(plug, numParams, path);
  std::ofstream out(PathOf(path), std::ios::binary | std::ios::trunc);
  if (!out) return false;
  out.write(text.data(), static_cast<std::streamsize>(text.size()));
  out.close();
  return static_cast<bool>(out);
}

int ReadPresetText(const std::string& text, const IEditorDelegate& plug, int numParams,
                   const std::function<void(int, double)>& apply) {
  if (text.size() > kMaxPresetFileBytes) return 0;
  json doc;
  try {
    // The depth guard turns a pathologically nested file into a parse error
    // before it can exhaust the stack.
    doc = json::parse(text, [](int depth, json::parse_event_t, json&) {
      if (depth > kMaxPresetFileDepth) throw std::length_error("preset file nested too deeply");
      return true;
    });
  } catch (...) {
    return 0;
  }
  int applied = 0;
  try {
    const json& params = doc.at("parameters");
    if (!params.is_object()) return 0;
    for (int i = 0; i < numParams && i < plug.NParams(); ++i) {
      const json& v = params.at(plug.GetParam(i)->GetName());
      if (NameTakenLater(plug, numParams, i)) continue;
      if (!v.is_number()) break;
      apply(i, v.get<double>());
      ++applied;
    }
  } catch (...) {
    // A missing member ends the loading; what was applied stays applied.
  }
  return applied;
}

int ReadPresetFile(const std::string& path, const IEditorDelegate& plug, int numParams,
                   const std::function<void(int, double)>& apply) {
  if (path.empty()) return 0;
  std::string text;
  try {
    std::ifstream in(PathOf(path), std::ios::binary);
    if (!in) return 0;
    in.seekg(0, std::ios::end);
    const std::streamoff size = in.tellg();
    if (size < 0 || static_cast<unsigned long long>(size) > kMaxPresetFileBytes) return 0;
    in.seekg(0, std::ios::beg);
    text.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    if (in.bad()) return 0;
  } catch (...) {
    return 0;
  }
  return ReadPresetText(text, plug, numParams, apply);
}

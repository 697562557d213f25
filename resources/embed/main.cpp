// fwk_embed: turns files into a C++ source holding them as byte arrays and a
// fwk::ResourceTable, reachable through one function.
//
//   fwk_embed [--product NAME] OUT.cpp FUNCTION NAMES_OUT DIR ENTRY...
//
// Each ENTRY is a file name in DIR, embedded under that name, or @LIST, a file
// in DIR naming one such file per line. NAMES_OUT receives every embedded
// name, one per line. Everything else in the source file lies in an unnamed
// namespace, so several generated tables link into one program.
//
// Every file is checked first (FileChecks.h): PNGs must be whole and decode,
// fonts must be whole and open; files of any other kind are refused. With
// --product, each PNG named in that product's artwork tables must have the
// size its frames give, and every bitmap of the tables must be among the
// files. Any failure names the file, writes nothing and exits with 1.
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "../artwork/Artwork.h"
#include "FileChecks.h"

namespace {

bool ReadFile(const std::string& path, std::string& out) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  out.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  return true;
}

bool ValidName(const std::string& name) {
  if (name.empty()) return false;
  for (char c : name)
    if (c == '"' || c == '\\' || c == '/' || static_cast<unsigned char>(c) < 0x20) return false;
  return true;
}

// Writes the file only if its content differs, so unchanged output keeps its
// time stamp.
bool WriteIfChanged(const std::string& path, const std::string& content) {
  std::string old;
  if (ReadFile(path, old) && old == content) return true;
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << content;
  return bool(out);
}

const char* StripText(fwk::art::Strip s) {
  switch (s) {
    case fwk::art::Strip::Vertical:
      return "one above the other";
    case fwk::art::Strip::Horizontal:
      return "side by side";
    default:
      return "one frame";
  }
}

// Checks one file's content; with an artwork entry, also its size. Prints
// what is wrong and returns false.
bool CheckFile(const std::string& path, const std::string& name, const std::string& data, const fwk::art::Bitmap* art) {
  std::string problem;
  switch (fwk::embed::KindOf(name)) {
    case fwk::embed::FileKind::Png: {
      int w = 0, h = 0;
      problem = fwk::embed::CheckPng(data, w, h);
      if (problem.empty() && art && (w != art->Width() || h != art->Height())) {
        char buf[256];
        std::snprintf(buf, sizeof(buf),
                      "%d x %d pixels, but the artwork table gives %d x %d (%d frame(s) of %d x %d, %s)", w, h,
                      art->Width(), art->Height(), art->frames, art->frameW, art->frameH, StripText(art->strip));
        problem = buf;
      }
      if (!problem.empty()) problem = "bad PNG: " + problem;
      break;
    }
    case fwk::embed::FileKind::Font:
      problem = fwk::embed::CheckFont(data);
      if (!problem.empty()) problem = "bad font: " + problem;
      break;
    case fwk::embed::FileKind::Unknown:
      problem = "no check for this kind of file (only .png, .ttf and .otf are embedded)";
      break;
  }
  if (problem.empty()) return true;
  std::fprintf(stderr, "fwk_embed: %s: %s\n", path.c_str(), problem.c_str());
  return false;
}

}  // namespace

int main(int argc, char** argv) {
  std::string product;
  int first = 1;
  if (argc > 2 && std::strcmp(argv[1], "--product") == 0) {
    product = argv[2];
    first = 3;
  }
  if (argc - first < 4) {
    std::fprintf(stderr, "usage: fwk_embed [--product NAME] OUT.cpp FUNCTION NAMES_OUT DIR ENTRY...\n");
    return 2;
  }
  const std::string outPath = argv[first], function = argv[first + 1], namesPath = argv[first + 2],
                    dir = argv[first + 3];

  // The product's bitmaps by file name, to check sizes against.
  std::map<std::string, const fwk::art::Bitmap*> artwork;
  if (!product.empty()) {
    const fwk::art::Product* p = fwk::art::FindProduct(product.c_str());
    if (!p) {
      std::fprintf(stderr, "fwk_embed: unknown product '%s'\n", product.c_str());
      return 2;
    }
    fwk::art::ForEachBitmap(*p, [&](const fwk::art::Bitmap& b, const fwk::art::Product&) { artwork[b.file] = &b; });
  }

  std::vector<std::string> names;
  for (int i = first + 4; i < argc; ++i) {
    std::string entry = argv[i];
    if (!entry.empty() && entry[0] == '@') {
      std::string list;
      if (!ReadFile(dir + "/" + entry.substr(1), list)) {
        std::fprintf(stderr, "fwk_embed: cannot read list '%s'\n", entry.c_str() + 1);
        return 1;
      }
      std::istringstream lines(list);
      for (std::string line; std::getline(lines, line);) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (!line.empty()) names.push_back(line);
      }
    } else {
      names.push_back(entry);
    }
  }

  // Every file is checked before anything is written, and every problem is
  // reported, not just the first.
  std::set<std::string> seen;
  std::vector<std::string> contents(names.size());
  bool ok = true;
  for (std::size_t i = 0; i < names.size(); ++i) {
    const std::string& name = names[i];
    if (!ValidName(name) || !seen.insert(name).second) {
      std::fprintf(stderr, "fwk_embed: bad or repeated resource name '%s'\n", name.c_str());
      return 1;
    }
    const std::string path = dir + "/" + name;
    if (!ReadFile(path, contents[i]) || contents[i].empty()) {
      std::fprintf(stderr, "fwk_embed: %s: cannot read it, or it is empty\n", path.c_str());
      ok = false;
      continue;
    }
    const auto art = artwork.find(name);
    if (!CheckFile(path, name, contents[i], art == artwork.end() ? nullptr : art->second)) ok = false;
  }
  for (const auto& a : artwork)
    if (!seen.count(a.first)) {
      std::fprintf(stderr, "fwk_embed: %s/%s: in the %s artwork tables but not among the files to embed\n", dir.c_str(),
                   a.first.c_str(), product.c_str());
      ok = false;
    }
  if (!ok) return 1;

  std::ostringstream src;
  src << "// Generated by fwk_embed; do not edit.\n"
      << "#include \"ProductResources.h\"\n"
      << "#include \"framework/plugin/Resources.h\"\n\n"
      << "namespace {\n\n";
  std::string namesOut;
  for (std::size_t i = 0; i < names.size(); ++i) {
    const std::string& name = names[i];
    const std::string& data = contents[i];
    src << "// " << name << "\nconst unsigned char kData" << i << "[" << data.size() << "] = {";
    for (std::size_t j = 0; j < data.size(); ++j) {
      if (j % 24 == 0) src << "\n";
      src << unsigned(static_cast<unsigned char>(data[j])) << ",";
    }
    src << "\n};\n\n";
    namesOut += name + "\n";
  }
  src << "const fwk::EmbeddedResource kItems[] = {\n";
  for (std::size_t i = 0; i < names.size(); ++i)
    src << "    {\"" << names[i] << "\", kData" << i << ", sizeof(kData" << i << ")},\n";
  src << "};\n\n"
      << "const fwk::ResourceTable kTable{kItems, " << names.size() << "};\n\n"
      << "}  // namespace\n\n"
      << "const fwk::ResourceTable& " << function << "() { return kTable; }\n";

  if (!WriteIfChanged(outPath, src.str()) || !WriteIfChanged(namesPath, namesOut)) {
    std::fprintf(stderr, "fwk_embed: cannot write '%s' or '%s'\n", outPath.c_str(), namesPath.c_str());
    return 1;
  }
  return 0;
}

// fwk_embed refuses damaged files: it runs here on folders of good and
// damaged copies of Veradon's own bitmaps and fonts, and must exit non-zero
// naming the file and what is wrong, leaving no output behind.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include "framework/plugin/Resources.h"
#include "resources/ProductResources.h"
#include "resources/artwork/Artwork.h"

namespace {

namespace fs = std::filesystem;
using Bytes = std::string;

// On a missing name, the failure is recorded and empty bytes are returned, so the test carries on.
Bytes Resource(const char* name) {
  const fwk::EmbeddedResource* r = VeradonResources().Find(name);
  EXPECT_NE(r, nullptr) << name;
  return r ? Bytes(reinterpret_cast<const char*>(r->data), r->size) : Bytes();
}

// Computes the standard CRC-32 over n bytes from pos, the checksum that PNG chunks carry.
uint32_t Crc32(const Bytes& b, std::size_t pos, std::size_t n) {
  uint32_t c = 0xFFFFFFFFu;
  for (std::size_t i = pos; i < pos + n; ++i) {
    c ^= static_cast<unsigned char>(b[i]);
    for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
  }
  return c ^ 0xFFFFFFFFu;
}

// Byte position of the first chunk of the type (its length field).
std::size_t FindChunk(const Bytes& png, const char* type) {
  // Finds the first occurrence of the letters anywhere in the file. Stepping back 4 lands on the
  // length field, since a chunk is length, type, data and CRC.
  std::size_t pos = png.find(type);
  EXPECT_NE(pos, Bytes::npos) << type;
  return pos - 4;
}

// Reads big-endian, as PNG and font files store their integers.
uint32_t Be32(const Bytes& b, std::size_t pos) {
  uint32_t v = 0;
  for (int i = 0; i < 4; ++i) v = (v << 8) | static_cast<unsigned char>(b[pos + static_cast<std::size_t>(i)]);
  return v;
}

void PutBe32(Bytes& b, std::size_t pos, uint32_t v) {
  for (int i = 0; i < 4; ++i) b[pos + static_cast<std::size_t>(i)] = static_cast<char>(v >> (24 - 8 * i));
}

// ---- damage ----

Bytes Truncated(Bytes b) { return b.substr(0, b.size() / 2); }

// XOR with 0x5A changes four bits, so the byte always differs.
Bytes Flipped(Bytes b, std::size_t pos) {
  b[pos] = static_cast<char>(b[pos] ^ 0x5A);
  return b;
}

// The first IDAT chunk's zlib header spoilt, its CRC made to match: the
// chunk structure is sound but the pixels cannot be inflated.
Bytes BadZlibGoodCrc(Bytes b) {
  // The data starts 8 bytes past the length field, so bytes 8 and 9 are the zlib header. The CRC
  // covers the type and data, len + 4 bytes from chunk + 4, and sits right after the data: for len
  // 1000 it is at chunk + 1008.
  const std::size_t chunk = FindChunk(b, "IDAT");
  const uint32_t len = Be32(b, chunk);
  b[chunk + 8] = static_cast<char>(0xFF);
  b[chunk + 9] = static_cast<char>(0xFF);
  PutBe32(b, chunk + 8 + len, Crc32(b, chunk + 4, len + 4));
  return b;
}

// Where the font's table with the tag lies (offset field of its record).
std::size_t FontTableOffset(const Bytes& font, const char* tag) {
  // The table count is the big-endian 16-bit value at bytes 4 and 5. The 16-byte table records
  // start at byte 12, with the tag first and the offset 8 bytes in. Returns 0 after a failure when
  // the tag is absent.
  const std::size_t n = (static_cast<unsigned char>(font[4]) << 8) | static_cast<unsigned char>(font[5]);
  for (std::size_t i = 0; i < n; ++i)
    if (font.compare(12 + 16 * i, 4, tag) == 0) return Be32(font, 12 + 16 * i + 8);
  ADD_FAILURE() << "no table " << tag;
  return 0;
}

// exitCode stays -1 when the tool did not exit normally.
struct EmbedRun {
  int exitCode = -1;
  std::string messages;
  bool wroteOutput = false;
};

// Writes the files into a fresh folder and embeds every one of them.
EmbedRun Embed(const std::string& caseName, const std::vector<std::pair<std::string, Bytes>>& files,
               const std::string& product = "") {
  // The folder is cleared for each case, so an Out.cpp left by an earlier run cannot count as
  // output.
  const fs::path dir = fs::path(FWK_TEST_OUTPUT_DIR) / "embed_check" / caseName;
  fs::remove_all(dir);
  fs::create_directories(dir / "files");
  // The tool reads the names through the @list.txt argument; list.txt itself is not listed.
  std::ofstream list(dir / "files" / "list.txt", std::ios::binary);
  for (const auto& f : files) {
    // Each temporary stream is flushed and closed at the end of its statement.
    std::ofstream(dir / "files" / f.first, std::ios::binary) << f.second;
    list << f.first << "\n";
  }
  // Closed so the whole list is on disk before the tool runs.
  list.close();
  const fs::path out = dir / "Out.cpp", log = dir / "stderr.txt";
  // Only stderr goes to the log; stdout is not captured.
  std::string cmd = std::string("\"") + FWK_EMBED_TOOL + "\"";
  if (!product.empty()) cmd += " --product " + product;
  cmd += " \"" + out.string() + "\" OutResources \"" + (dir / "names.txt").string() + "\" \"" +
         (dir / "files").string() + "\" @list.txt 2> \"" + log.string() + "\"";
  EmbedRun r;
  const int status = std::system(cmd.c_str());
  // Decoded with the POSIX wait macros, so a run ended by a signal gives -1.
  r.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  std::ifstream in(log, std::ios::binary);
  r.messages.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  // Output means that Out.cpp exists, whatever it contains.
  r.wroteOutput = fs::exists(out);
  return r;
}

// Every bitmap and font of Veradon's set, as the build embeds them.
std::vector<std::pair<std::string, Bytes>> VeradonSet() {
  // Copies every resource's name and bytes in table order.
  std::vector<std::pair<std::string, Bytes>> files;
  const fwk::ResourceTable& t = VeradonResources();
  for (std::size_t i = 0; i < t.count; ++i)
    files.emplace_back(t.items[i].name, Bytes(reinterpret_cast<const char*>(t.items[i].data), t.items[i].size));
  return files;
}

// A sound set must exit with 0, print nothing to stderr and write output.
TEST(EmbedCheck, ASoundSetIsEmbedded) {
  const EmbedRun r = Embed("sound", VeradonSet(), "veradon");
  EXPECT_EQ(r.exitCode, 0) << r.messages;
  EXPECT_TRUE(r.messages.empty()) << r.messages;
  EXPECT_TRUE(r.wroteOutput);
}

TEST(EmbedCheck, ADamagedFileFailsNamingTheFileAndTheFault) {
  const Bytes png = Resource("tt.png");
  const Bytes font = Resource("Roboto-Regular.ttf");
  const Bytes good = Resource("fwk.png");
  struct Case {
    const char* name;
    const char* file;
    std::function<Bytes()> content;
    const char* fault;
  };
  // png_cut_before_iend drops 12 bytes, exactly the IEND chunk (length, type, no data, CRC).
  // png_header_flip hits byte 18, which lies inside IHDR's data after the 8-byte signature and its
  // 8-byte length and type. font_directory_cut keeps 40 bytes: the 12-byte header and one and a
  // half 16-byte records.
  const Case cases[] = {
      {"png_truncated", "tt.png", [&] { return Truncated(png); }, "bad PNG: truncated"},
      {"png_cut_before_iend", "tt.png", [&] { return png.substr(0, png.size() - 12); }, "truncated"},
      {"png_bit_flip", "tt.png", [&] { return Flipped(png, FindChunk(png, "IDAT") + 20); }, "wrong CRC"},
      {"png_header_flip", "tt.png", [&] { return Flipped(png, 18); }, "chunk IHDR"},
      {"png_bad_pixels", "tt.png", [&] { return BadZlibGoodCrc(png); }, "pixels do not decode"},
      {"png_not_png", "tt.png", [&] { return Bytes("GIF89a, or anything else"); }, "no PNG signature"},
      {"png_junk_after_end", "tt.png", [&] { return png + "junk"; }, "after the IEND chunk"},
      {"png_empty", "tt.png", [&] { return Bytes(); }, "empty"},
      {"font_truncated", "calibri.ttf", [&] { return Truncated(font); }, "bad font: truncated"},
      {"font_directory_cut", "calibri.ttf", [&] { return font.substr(0, 40); }, "directory"},
      {"font_bit_flip", "calibri.ttf", [&] { return Flipped(font, FontTableOffset(font, "glyf") + 100); },
       "table 'glyf' has a wrong checksum"},
      {"font_is_a_png", "calibri.ttf", [&] { return good; }, "not a TrueType or OpenType font"},
      {"font_collection", "calibri.ttf", [&] { return "ttcf" + font.substr(4); }, "font collection"},
      {"unknown_kind", "notes.txt", [&] { return Bytes("text"); }, "no check for this kind of file"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The damaged file among sound ones.
    const EmbedRun r = Embed(c.name, {{"fwk.png", good}, {c.file, c.content()}, {"Roboto-Regular.ttf", font}});
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_FALSE(r.wroteOutput);
    // Messages name the file after a path separator, followed by a colon.
    EXPECT_NE(r.messages.find(std::string("/") + c.file + ": "), std::string::npos) << r.messages;
    EXPECT_NE(r.messages.find(c.fault), std::string::npos) << r.messages;
    EXPECT_EQ(r.messages.find("fwk.png"), std::string::npos) << r.messages;
    EXPECT_EQ(r.messages.find("Roboto-Regular.ttf"), std::string::npos) << r.messages;
  }
}

TEST(EmbedCheck, EveryDamagedFileIsReported) {
  // Two damaged files at once. Both must be named, so the tool does not stop at the first.
  const EmbedRun r =
      Embed("two_damaged", {{"a.png", Truncated(Resource("tt.png"))}, {"b.ttf", Truncated(Resource("calibri.ttf"))}});
  EXPECT_EQ(r.exitCode, 1);
  EXPECT_NE(r.messages.find("/a.png: bad PNG"), std::string::npos) << r.messages;
  EXPECT_NE(r.messages.find("/b.ttf: bad font"), std::string::npos) << r.messages;
}

TEST(EmbedCheck, BitmapsMustHaveTheSizeOfTheirArtworkEntry) {
  struct Case {
    const char* name;
    const char* replaced;  // its bytes become those of with
    const char* with;
    const char* fault;
  };
  const Case cases[] = {
      // A whole vertical strip of 2 frames of 17 x 30 replaced by a 160 x 75 image.
      {"wrong_size", "tt.png", "fwk.png", "tt.png: bad PNG: 160 x 75 pixels, but the artwork table gives 17 x 60"},
      // Same width, one frame short.
      {"frame_short", "midiactive.png", "allnotesoff.png", "midiactive.png: bad PNG: 74 x 24 pixels"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Only the bytes change and the name stays, so the tool compares that name's artwork entry
    // with the new image.
    auto files = VeradonSet();
    const Bytes with = Resource(c.with);
    for (auto& f : files)
      if (f.first == c.replaced) f.second = with;
    const EmbedRun r = Embed(c.name, files, "veradon");
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_FALSE(r.wroteOutput);
    EXPECT_NE(r.messages.find(c.fault), std::string::npos) << r.messages;
  }

  // Without the product the sizes are not known, and the same files pass.
  auto files = VeradonSet();
  for (auto& f : files)
    if (f.first == std::string("tt.png")) f.second = Resource("fwk.png");
  // Without --product, the same swapped set passes with exit 0.
  EXPECT_EQ(Embed("no_product", files).exitCode, 0);
}

TEST(EmbedCheck, EveryBitmapOfTheArtworkMustBeThere) {
  auto files = VeradonSet();
  // Erases and then breaks at once, since the erase invalidates the iterator.
  for (auto it = files.begin(); it != files.end(); ++it)
    if (it->first == "pitchwheel.png") {
      files.erase(it);
      break;
    }
  const EmbedRun r = Embed("missing", files, "veradon");
  EXPECT_EQ(r.exitCode, 1);
  EXPECT_NE(r.messages.find("pitchwheel.png: in the veradon artwork tables but not among the files"), std::string::npos)
      << r.messages;
  // An unknown product exits with 2, apart from the 1 given for bad or missing files.
  EXPECT_EQ(Embed("unknown_product", VeradonSet(), "nonesuch").exitCode, 2);
}

}  // namespace

// Bitmaps and fonts loaded by file name from the plug-in's resources.
#include <atomic>
#include <thread>

#include "framework/graphics/ArtworkCache.h"
#include "framework/graphics/SharedTextures.h"
#include "tests/graphics/GraphicsTestSupport.h"

namespace gfxtest {
namespace {

class ResourceTest : public EditorFixture {};

TEST_F(ResourceTest, BitmapStripsHaveFrameSizesByDirection) {
  Open(nullptr);
  struct Case {
    const char* file;
    int frames;
    bool horizontal;
    int w, h, fw, fh;
  };
  const Case cases[] = {
      {"knob.png", 5, false, 20, 100, 20, 20},
      {"hknob.png", 5, true, 100, 20, 20, 20},
      {"switch2.png", 2, false, 20, 20, 20, 10},
      {"bg.png", 1, false, kWidth, kHeight, kWidth, kHeight},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    const IBitmap b = G().LoadBitmap(c.file, c.frames, c.horizontal);
    ASSERT_TRUE(b.IsValid());
    EXPECT_EQ(b.W(), c.w);
    EXPECT_EQ(b.H(), c.h);
    EXPECT_EQ(b.N(), c.frames);
    EXPECT_EQ(b.FW(), c.fw);
    EXPECT_EQ(b.FH(), c.fh);
    EXPECT_EQ(b.GetFramesAreHorizontal(), c.horizontal);
  }
  EXPECT_TRUE(G().GetResourceErrors().empty());
  // The same file twice shares its pixels.
  EXPECT_EQ(G().LoadBitmap("knob.png", 5).GetData(), G().LoadBitmap("knob.png", 5).GetData());
}

// Two instances, the first opening its editor twice: the artwork is decoded
// once and drawn by both, and goes when the last instance does.
TEST(ArtworkCacheTest, ArtworkIsDecodedOnceForTwoOpeningsAndTwoInstances) {
  ASSERT_EQ(fwk::ArtworkCache::Entries(), 0u) << "another instance is alive in this process";
  TestPlugin::sLayout = [](IGraphics* g) {
    g->LoadFont("Roboto-Regular", "Roboto-Regular.ttf");
    g->AttachControl(new IBitmapControl(0, 0, g->LoadBitmap("bg.png")));
    g->AttachControl(new IBKnobControl(10, 10, g->LoadBitmap("knob.png", 5), kGain));
    g->AttachControl(new ITextControl(IRECT(100, 10, 200, 40), "Fennelwick", IText(20)));
  };
  const long decodes = fwk::ArtworkCache::Decodes();
  auto first = TestHost::Make<TestPlugin>();
  auto second = TestHost::Make<TestPlugin>();
  std::vector<std::vector<uint8_t>> pictures;
  auto openDrawClose = [&](TestHost& host) {
    ASSERT_EQ(host.Dispatch(vst2::effEditOpen), 1);
    auto editor = fwk::MakeHeadlessEditor(host.Base());
    std::vector<uint8_t> rgba;
    int w = 0, h = 0;
    ASSERT_TRUE(editor->Render(rgba, w, h, true));
    EXPECT_TRUE(editor->Errors().empty());
    pictures.push_back(rgba);
    host.Dispatch(vst2::effEditClose);
  };
  openDrawClose(*first);
  EXPECT_EQ(fwk::ArtworkCache::Decodes() - decodes, 2);
  openDrawClose(*first);
  openDrawClose(*second);
  // Both editors of both instances at once share it too.
  ASSERT_EQ(first->Dispatch(vst2::effEditOpen), 1);
  ASSERT_EQ(second->Dispatch(vst2::effEditOpen), 1);
  EXPECT_EQ(first->Base().GetUI()->LoadBitmap("bg.png").GetData(),
            second->Base().GetUI()->LoadBitmap("bg.png").GetData());
  openDrawClose(*second);  // draws while the other editor holds its own textures
  EXPECT_EQ(fwk::ArtworkCache::Decodes() - decodes, 2);
  ASSERT_EQ(pictures.size(), 4u);
  for (const auto& p : pictures) EXPECT_TRUE(p == pictures[0]);
  // Two bitmaps and a font, held while an instance lives.
  EXPECT_EQ(fwk::ArtworkCache::Entries(), 3u);
  first.reset();
  EXPECT_EQ(fwk::ArtworkCache::Entries(), 3u);
  second.reset();
  EXPECT_EQ(fwk::ArtworkCache::Entries(), 0u);
  TestPlugin::sLayout = nullptr;
}

// Two bitmaps, drawn by every test editor below.
void BackdropAndKnob(IGraphics* g) {
  g->AttachControl(new IBitmapControl(0, 0, g->LoadBitmap("bg.png")));
  g->AttachControl(new IBKnobControl(10, 10, g->LoadBitmap("knob.png", 5), kGain));
}

// Editors open at the same time draw the artwork from one set of textures,
// uploaded by the first; the others keep drawing it when that one closes,
// and once the last has closed the next editor uploads it afresh.
TEST(ArtworkCacheTest, OpenEditorsShareTheArtworksTexturesUntilTheLastCloses) {
  ASSERT_EQ(fwk::SharedTextures::LiveGroups(), 0) << "another editor is open in this process";
  TestPlugin::sLayout = BackdropAndKnob;
  auto first = TestHost::Make<TestPlugin>();
  auto second = TestHost::Make<TestPlugin>();
  auto render = [](TestHost& host) {
    auto editor = fwk::MakeHeadlessEditor(host.Base());
    std::vector<uint8_t> rgba;
    int w = 0, h = 0;
    EXPECT_TRUE(editor->Render(rgba, w, h, true));
    EXPECT_TRUE(editor->Errors().empty());
    return rgba;
  };
  const long uploads = fwk::SharedTextures::Uploads();
  ASSERT_EQ(first->Dispatch(vst2::effEditOpen), 1);
  const std::vector<uint8_t> picture = render(*first);
  EXPECT_EQ(fwk::SharedTextures::Uploads() - uploads, 2);
  ASSERT_EQ(second->Dispatch(vst2::effEditOpen), 1);
  EXPECT_TRUE(render(*second) == picture);
  EXPECT_EQ(fwk::SharedTextures::Uploads() - uploads, 2);
  EXPECT_EQ(fwk::SharedTextures::LiveGroups(), 1);
  // The editor that uploaded the textures goes; the other still shows them.
  first->Dispatch(vst2::effEditClose);
  EXPECT_TRUE(render(*second) == picture);
  second->Dispatch(vst2::effEditClose);
  EXPECT_EQ(fwk::SharedTextures::LiveGroups(), 0);
  // The textures went with the last context: a new editor uploads them again.
  ASSERT_EQ(first->Dispatch(vst2::effEditOpen), 1);
  EXPECT_TRUE(render(*first) == picture);
  EXPECT_EQ(fwk::SharedTextures::Uploads() - uploads, 4);
  first->Dispatch(vst2::effEditClose);
  TestPlugin::sLayout = nullptr;
}

// Editors open, draw and close on several threads at once, each joining the
// share group of contexts that others are closing meanwhile: every picture is
// whole, and no group outlives its editors.
TEST(ArtworkCacheTest, EditorsOpenAndCloseOnSeveralThreadsAtOnce) {
  ASSERT_EQ(fwk::SharedTextures::LiveGroups(), 0) << "another editor is open in this process";
  TestPlugin::sLayout = BackdropAndKnob;
  auto openDrawClose = [](TestHost& host, std::vector<uint8_t>& rgba) {
    if (host.Dispatch(vst2::effEditOpen) != 1) return false;
    auto editor = fwk::MakeHeadlessEditor(host.Base());
    int w = 0, h = 0;
    const bool drawn = editor->Render(rgba, w, h, true) && editor->Errors().empty();
    host.Dispatch(vst2::effEditClose);
    return drawn;
  };
  std::vector<uint8_t> picture;
  {
    auto host = TestHost::Make<TestPlugin>();
    ASSERT_TRUE(openDrawClose(*host, picture));
  }
  std::atomic<int> bad{0};
  std::vector<std::thread> threads;
  for (int t = 0; t < 4; ++t)
    threads.emplace_back([&] {
      auto host = TestHost::Make<TestPlugin>();
      for (int i = 0; i < 15; ++i) {
        std::vector<uint8_t> rgba;
        if (!openDrawClose(*host, rgba) || rgba != picture) ++bad;
      }
    });
  for (auto& t : threads) t.join();
  EXPECT_EQ(bad, 0);
  EXPECT_EQ(fwk::SharedTextures::LiveGroups(), 0);
  TestPlugin::sLayout = nullptr;
}

// Hosts make and destroy instances on several threads while editors load
// artwork: every thread sees whole bitmaps, and the last instance to go
// leaves the cache empty.
TEST(ArtworkCacheTest, InstancesComeAndGoOnSeveralThreadsWhileArtworkLoads) {
  ASSERT_EQ(fwk::ArtworkCache::Entries(), 0u) << "another instance is alive in this process";
  const fwk::EmbeddedResource* knob = TestResources().Find("knob.png");
  const fwk::EmbeddedResource* font = TestResources().Find("Roboto-Regular.ttf");
  ASSERT_TRUE(knob && font);
  std::atomic<int> bad{0};
  std::vector<std::thread> threads;
  for (int t = 0; t < 4; ++t)
    threads.emplace_back([&] {
      for (int i = 0; i < 50; ++i) {
        auto host = TestHost::Make<TestPlugin>();
        std::string error;
        auto bitmap = fwk::ArtworkCache::Bitmap(*knob, error);
        auto bytes = fwk::ArtworkCache::Font(*font);
        if (!bitmap || bitmap->width != 20 || bitmap->height != 100 || bitmap->rgba.size() != 20u * 100u * 4u ||
            bytes->size() != font->size)
          ++bad;
      }
    });
  for (auto& t : threads) t.join();
  EXPECT_EQ(bad, 0);
  EXPECT_EQ(fwk::ArtworkCache::Entries(), 0u);
}

TEST_F(ResourceTest, MissingOrBrokenFilesAreReportedNotBlank) {
  Open(nullptr);
  struct Case {
    const char* file;
    bool font;
    const char* errorPart;
  };
  const Case cases[] = {
      {"nothere.png", false, "bitmap resource not found: nothere.png"},
      {"broken.png", false, "bitmap could not be decoded: broken.png"},
      {"nothere.ttf", true, "font resource not found: nothere.ttf"},
      {"knob.png", true, "not a TrueType font: knob.png"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    const std::size_t before = G().GetResourceErrors().size();
    if (c.font)
      EXPECT_FALSE(G().LoadFont("X", c.file));
    else
      EXPECT_FALSE(G().LoadBitmap(c.file).IsValid());
    ASSERT_EQ(G().GetResourceErrors().size(), before + 1);
    EXPECT_NE(G().GetResourceErrors().back().find(c.errorPart), std::string::npos) << G().GetResourceErrors().back();
  }
  EXPECT_EQ(editor->Errors().size(), G().GetResourceErrors().size());
}

TEST_F(ResourceTest, FontsLoadUnderTheirNamesAndUnloadedFontsAreReported) {
  Open([](IGraphics* g) {
    g->LoadFont("Roboto-Regular", "Roboto-Regular.ttf");
    g->LoadFont("Calibri", "calibri.ttf");
    g->AttachControl(new ITextControl(IRECT(0, 0, 100, 20), "Hello", IText(12, COLOR_BLACK, "Calibri")));
    g->AttachControl(new ITextControl(IRECT(0, 20, 100, 40), "Hello", IText(12, COLOR_BLACK, "Nope")));
  });
  EXPECT_TRUE(G().HasFont("Roboto-Regular"));
  EXPECT_TRUE(G().HasFont("Calibri"));
  editor->Tick();
  ASSERT_EQ(G().GetResourceErrors().size(), 1u);
  EXPECT_NE(G().GetResourceErrors()[0].find("Nope"), std::string::npos);
  // Reported once, not on every frame.
  G().SetAllControlsDirty();
  editor->Tick();
  EXPECT_EQ(G().GetResourceErrors().size(), 1u);
}

TEST_F(ResourceTest, NoResourceTableIsAnError) {
  Open([](IGraphics* g) { g->SetResources(nullptr); });
  EXPECT_FALSE(G().LoadBitmap("knob.png").IsValid());
  EXPECT_FALSE(G().LoadFont("Roboto-Regular", "Roboto-Regular.ttf"));
  EXPECT_EQ(G().GetResourceErrors().size(), 2u);
}

}  // namespace
}  // namespace gfxtest

// What the editor draws, and that a frame redraws only what changed.
#include "framework/headless/PngWriter.h"
#include "tests/graphics/GraphicsTestSupport.h"

namespace gfxtest {
namespace {

// Adds nothing to EditorFixture; Open, G, PixelAt, pixels and editor all come from it.
class DrawingTest : public EditorFixture {};

// A vertical strip and a horizontal one (the third LoadBitmap argument true) must pick the same
// frame for the same value.
TEST_F(DrawingTest, BitmapControlsShowTheFrameTheirValueSelects) {
  IControl* knob = nullptr;
  IControl* hknob = nullptr;
  Open([&](IGraphics* g) {
    g->AttachControl(new IBitmapControl(0, 0, g->LoadBitmap("bg.png")));
    knob = g->AttachControl(new IBKnobControl(10, 10, g->LoadBitmap("knob.png", 5), kGain));
    hknob = g->AttachControl(new IBKnobControl(50, 10, g->LoadBitmap("hknob.png", 5, true), kNoParameter));
  });
  EXPECT_TRUE(Near(PixelAt(5, 5, true), kBgColor));
  // 1 + trunc(v * 4 + 0.5): 0 -> 1, 0.12 -> 1, 0.13 -> 2, 0.5 -> 3, 1 -> 5.
  const std::pair<double, int> cases[] = {{0.0, 1}, {0.12, 1}, {0.13, 2}, {0.5, 3}, {0.87, 4}, {1.0, 5}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.first);
    knob->SetValue(c.first);
    // Marks each knob dirty so the new value is drawn before its pixel is read.
    knob->SetDirty(false);
    hknob->SetValue(c.first);
    hknob->SetDirty(false);
    EXPECT_TRUE(Near(PixelAt(20, 20), FrameColor(c.second)));
    EXPECT_TRUE(Near(PixelAt(60, 20), FrameColor(c.second)));
  }
}

TEST_F(DrawingTest, HiddenControlsAreNotDrawnAndDisabledOnesAreGreyed) {
  IControl* panel = nullptr;
  Open([&](IGraphics* g) {
    g->AttachPanelBackground(COLOR_BLACK);
    panel = g->AttachControl(new IPanelControl(IRECT(10, 10, 50, 50), COLOR_WHITE));
  });
  EXPECT_TRUE(Near(PixelAt(30, 30, true), COLOR_WHITE));
  panel->Hide(true);
  EXPECT_TRUE(Near(PixelAt(30, 30), COLOR_BLACK));
  panel->Hide(false);
  // The bounds rule out both plain white and black, so any greying of the white panel passes
  // without fixing its exact amount.
  panel->SetDisabled(true);
  const IColor grey = PixelAt(30, 30);
  EXPECT_GT(grey.R, 40);
  EXPECT_LT(grey.R, 140);
}

TEST_F(DrawingTest, AFrameRedrawsOnlyTheAreasOfDirtyControls) {
  CountingControl* back = nullptr;
  CountingControl* left = nullptr;
  CountingControl* right = nullptr;
  CountingControl* onLeft = nullptr;
  Open([&](IGraphics* g) {
    // back covers the whole window; onLeft overlaps left in 40..60, while right shares no pixels
    // with either.
    back = static_cast<CountingControl*>(g->AttachControl(new CountingControl(g->GetBounds(), COLOR_BLACK)));
    left = static_cast<CountingControl*>(g->AttachControl(new CountingControl(IRECT(10, 10, 60, 60), COLOR_RED)));
    right = static_cast<CountingControl*>(g->AttachControl(new CountingControl(IRECT(200, 10, 250, 60), COLOR_BLUE)));
    onLeft = static_cast<CountingControl*>(g->AttachControl(new CountingControl(IRECT(40, 40, 80, 80), COLOR_GREEN)));
  });
  editor->Tick();
  // The first tick draws everything; right having drawn once shows that frame happened before the
  // baseline is taken.
  ASSERT_EQ(right->draws, 1);
  const int frames = editor->FramesDrawn();
  auto reset = [&] { back->draws = left->draws = right->draws = onLeft->draws = 0; };

  // Nothing changed: no frame at all.
  reset();
  editor->Tick(3);
  EXPECT_EQ(editor->FramesDrawn(), frames);
  EXPECT_EQ(back->draws + left->draws + right->draws + onLeft->draws, 0);

  // One control changed: it, what lies under it and what overlaps it redraw.
  reset();
  // left's area takes in back below it and onLeft, which overlaps its corner, but not right.
  left->SetDirty(false);
  editor->Tick();
  EXPECT_EQ(left->draws, 1);
  EXPECT_EQ(back->draws, 1);
  EXPECT_EQ(onLeft->draws, 1);
  EXPECT_EQ(right->draws, 0);

  // Two far apart: two areas, each control drawn once.
  reset();
  left->SetDirty(false);
  right->SetDirty(false);
  // 10..60 and 200..250 do not meet, so the dirty areas stay separate; back lies under both and is
  // drawn once in each.
  EXPECT_EQ(G().GetDirtyRegions().size(), 2u);
  editor->Tick();
  EXPECT_EQ(left->draws, 1);
  EXPECT_EQ(right->draws, 1);
  EXPECT_EQ(back->draws, 2);

  // A control that stays hidden changes nothing on screen.
  right->Hide(true);
  // This tick draws the hide itself, so after reset only the later change is counted.
  editor->Tick();
  reset();
  right->SetDirty(false);
  EXPECT_FALSE(G().IsDirty());
  editor->Tick();
  EXPECT_EQ(back->draws, 0);

  // Showing it again redraws its area.
  right->Hide(false);
  // Only right's area redraws: left at 10..60 lies outside it.
  editor->Tick();
  EXPECT_EQ(right->draws, 1);
  EXPECT_EQ(left->draws, 0);
}

TEST_F(DrawingTest, MovingOneKnobDrawsOnlyItsRectangle) {
  IControl* knob = nullptr;
  Open([&](IGraphics* g) {
    g->AttachControl(new IBitmapControl(0, 0, g->LoadBitmap("bg.png")));
    knob = g->AttachControl(new IBKnobControl(10, 10, g->LoadBitmap("knob.png", 5), kGain));
    g->AttachControl(new IBKnobControl(200, 100, g->LoadBitmap("knob.png", 5), kMode));
    g->AttachControl(new IPanelControl(IRECT(100, 150, 290, 190), COLOR_WHITE));
  });
  // Filled-pixel counting is turned on before the first frame so that frame's stats include it.
  G().SetCountFilledPixels(true);
  editor->Tick();
  // The first frame fills the whole window at least once.
  EXPECT_GE(G().GetLastFrameStats().filledPixels, kWidth * kHeight);
  // No clipping on the first frame: every window pixel is reachable.
  EXPECT_EQ(G().GetLastFrameStats().scissorPixels, kWidth * kHeight);

  knob->SetValue(1.0);
  knob->SetDirty(false);
  ASSERT_EQ(G().GetDirtyRegions().size(), 1u);
  editor->Tick();
  const IGraphics::FrameStats& s = G().GetLastFrameStats();
  // The knob's frame is 20 by 20 pixels at (10, 10).
  constexpr long long kKnobArea = 20 * 20;
  EXPECT_EQ(s.areas, 1);
  // The backdrop and the knob; nothing else is asked to draw.
  EXPECT_EQ(s.controlDraws, 2);
  // Drawing could reach the knob's pixels only...
  EXPECT_EQ(s.scissorPixels, kKnobArea);
  // ...and filled each of them no more than once per layer: the area's
  // black, the backdrop, the knob's frame.
  ASSERT_GE(s.filledPixels, 0) << "the renderer cannot count the pixels it fills";
  EXPECT_GE(s.filledPixels, kKnobArea);
  EXPECT_LE(s.filledPixels, 3 * kKnobArea);
  // And the picture is the one a full redraw gives.
  EXPECT_TRUE(Near(PixelAt(20, 20), FrameColor(5)));
  EXPECT_TRUE(Near(PixelAt(5, 5), kBgColor));
  // pixels holds the frame built by the partial redraw; a forced full render must match it byte
  // for byte.
  std::vector<uint8_t> partial = pixels;
  std::vector<uint8_t> full;
  int w = 0, h = 0;
  ASSERT_TRUE(editor->Render(full, w, h, true));
  EXPECT_TRUE(partial == full);
}

TEST_F(DrawingTest, MovedControlsRedrawTheirOldArea) {
  CountingControl* box = nullptr;
  Open([&](IGraphics* g) {
    g->AttachPanelBackground(COLOR_BLACK);
    box = static_cast<CountingControl*>(g->AttachControl(new CountingControl(IRECT(10, 10, 30, 30), COLOR_WHITE)));
  });
  EXPECT_TRUE(Near(PixelAt(20, 20, true), COLOR_WHITE));
  // Moving must redraw both the old rectangle, now black, and the new one.
  box->SetRECT(IRECT(100, 100, 120, 120));
  EXPECT_TRUE(Near(PixelAt(20, 20), COLOR_BLACK));
  EXPECT_TRUE(Near(PixelAt(110, 110), COLOR_WHITE));
}

TEST_F(DrawingTest, TextAndVectorControlsDrawSomething) {
  Open([](IGraphics* g) {
    g->LoadFont("Roboto-Regular", "Roboto-Regular.ttf");
    g->AttachPanelBackground(COLOR_WHITE);
    g->AttachControl(new ITextControl(IRECT(0, 0, 150, 40), "Fennelwick", IText(24)));
    g->AttachControl(new IVSliderControl(IRECT(200, 20, 230, 180), kGain, "", DEFAULT_STYLE));
  });
  std::vector<uint8_t> rgba;
  int w = 0, h = 0;
  ASSERT_TRUE(editor->Render(rgba, w, h, true));
  // Counts pixels in [x0, x1) by [y0, y1) whose red byte is below 128, that is, dark against the
  // white background.
  auto darkPixels = [&](int x0, int y0, int x1, int y1) {
    int n = 0;
    for (int y = y0; y < y1; ++y)
      for (int x = x0; x < x1; ++x)
        if (rgba[static_cast<std::size_t>((y * w + x) * 4)] < 128) ++n;
    return n;
  };
  EXPECT_GT(darkPixels(0, 0, 150, 40), 50);       // the text's glyphs
  EXPECT_GT(darkPixels(200, 20, 230, 180), 100);  // the slider's track and handle
  EXPECT_EQ(darkPixels(0, 60, 150, 200), 0);      // nothing elsewhere
  EXPECT_TRUE(G().GetResourceErrors().empty());
}

TEST_F(DrawingTest, DrawScaleScalesTheWindow) {
  Open([](IGraphics* g) {
    g->AttachPanelBackground(COLOR_BLACK);
    g->AttachControl(new IPanelControl(IRECT(10, 10, 20, 20), COLOR_WHITE));
  });
  // Same panel size at scale 2, so the window's pixels double in each direction.
  G().Resize(kWidth, kHeight, 2.f);
  std::vector<uint8_t> rgba;
  int w = 0, h = 0;
  ASSERT_TRUE(editor->Render(rgba, w, h));
  EXPECT_EQ(w, 2 * kWidth);
  EXPECT_EQ(h, 2 * kHeight);
  EXPECT_EQ(rgba[static_cast<std::size_t>((30 * w + 30) * 4)], 255);  // (15, 15) in panel units
  // Window (45, 45) is panel (22.5, 22.5), outside the 10..20 panel, so black.
  EXPECT_EQ(rgba[static_cast<std::size_t>((45 * w + 45) * 4)], 0);
}

// Many controls in one area are drawn in several batches: each batch keeps
// the draw scale and the area's clipping, and the pixel count spans them all.
TEST_F(DrawingTest, AFrameDrawnInBatchesShowsEveryControlInPlace) {
  // 160 squares on a 12-pixel pitch, each 10 pixels wide, leaving 2 black pixels between
  // neighbours.
  constexpr int kCols = 16, kRows = 10, kSide = 12;
  // Channel values depend on the index so neighbouring squares differ; red stays in 40..239 and
  // green in 51..250.
  auto colorOf = [](int i) { return IColor(255, 40 + (i * 7) % 200, 250 - (i * 13) % 200, (i * 29) % 256); };
  Open([&](IGraphics* g) {
    g->AttachPanelBackground(COLOR_BLACK);
    for (int i = 0; i < kCols * kRows; ++i) {
      const float x = static_cast<float>(4 + (i % kCols) * kSide), y = static_cast<float>(4 + (i / kCols) * kSide);
      g->AttachControl(new CountingControl(IRECT(x, y, x + kSide - 2, y + kSide - 2), colorOf(i)));
    }
  });
  G().Resize(kWidth, kHeight, 2.f);
  G().SetCountFilledPixels(true);
  std::vector<uint8_t> rgba;
  int w = 0, h = 0;
  ASSERT_TRUE(editor->Render(rgba, w, h, true));
  const IGraphics::FrameStats& s = G().GetLastFrameStats();
  EXPECT_GT(s.batches, s.pieces);
  // The count spans every batch, so the window's w * h pixels are filled at least once.
  EXPECT_GE(s.filledPixels, static_cast<long long>(w) * h);
  for (int i = 0; i < kCols * kRows; ++i) {
    SCOPED_TRACE(i);
    // Centre and just inside the bottom-right corner, in window pixels.
    for (const int at : {kSide / 2 - 1, kSide - 3}) {
      // Panel coordinates doubled plus one land inside the doubled pixel: square 0 spans panel
      // 4..14, window 8..28, and the corner probe at 13 maps to 27.
      const int x = 2 * (4 + (i % kCols) * kSide + at) + 1, y = 2 * (4 + (i / kCols) * kSide + at) + 1;
      const uint8_t* p = &rgba[static_cast<std::size_t>((y * w + x) * 4)];
      EXPECT_TRUE(Near(IColor(255, p[0], p[1], p[2]), colorOf(i)));
    }
  }
}

TEST_F(DrawingTest, RendersAPanelToPng) {
  Open([](IGraphics* g) {
    g->LoadFont("Roboto-Regular", "Roboto-Regular.ttf");
    g->AttachControl(new IBitmapControl(0, 0, g->LoadBitmap("bg.png")));
    g->AttachControl(new IBKnobControl(20, 20, g->LoadBitmap("knob.png", 5), kGain));
    g->AttachControl(new IBSwitchControl(60, 25, g->LoadBitmap("switch2.png", 2), kLink));
    g->AttachControl(new ICaptionControl(IRECT(100, 20, 180, 40), kMode, DEFAULT_TEXT, COLOR_LIGHT_GRAY));
    g->AttachControl(new ITextControl(IRECT(100, 50, 180, 70), "Text", IText(14, COLOR_WHITE)));
    g->AttachControl(new IVSliderControl(IRECT(200, 10, 230, 120), kGain, "Gain"));
    g->AttachControl(new IVKeyboardControl(IRECT(0, 130, 300, 200), 36, 60));
  });
  const std::string path = std::string(FWK_TEST_OUTPUT_DIR) + "/test_layout.png";
  // Removes any file from an earlier run so the checks below pass only on what this run wrote.
  std::remove(path.c_str());
  ASSERT_TRUE(editor->WritePng(path));
  FILE* f = std::fopen(path.c_str(), "rb");
  ASSERT_NE(f, nullptr);
  unsigned char sig[8] = {};
  EXPECT_EQ(std::fread(sig, 1, 8, f), 8u);
  std::fclose(f);
  // Bytes 1 to 3 of a PNG signature spell PNG.
  EXPECT_EQ(sig[1], 'P');
  EXPECT_EQ(sig[2], 'N');
  EXPECT_EQ(sig[3], 'G');
  // Every bitmap and font the layout names was found.
  EXPECT_TRUE(G().GetResourceErrors().empty());
}

}  // namespace
}  // namespace gfxtest

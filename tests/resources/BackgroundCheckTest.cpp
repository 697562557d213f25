// What the backgrounds print: every product's pages, strips and monitor
// panel are free of collisions, and the check that says so finds labels
// running into each other, into controls and over frames.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "resources/artgen/PainterKit.h"
#include "resources/artwork/Artwork.h"

namespace {

using fwk::art::Bitmap;
using fwk::art::Item;
using fwk::art::Mark;
using fwk::art::Side;

// The fonts load once for the suite and are shared by every test through the static pointers.
class Backgrounds : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    regular_ = new artgen::Font;
    bold_ = new artgen::Font;
    ASSERT_TRUE(regular_->Load(FWK_FONT_REGULAR)) << FWK_FONT_REGULAR;
    ASSERT_TRUE(bold_->Load(FWK_FONT_BOLD)) << FWK_FONT_BOLD;
  }
  static void TearDownTestSuite() {
    delete regular_;
    delete bold_;
  }
  // Usable only between SetUpTestSuite and TearDownTestSuite.
  static artgen::Fonts Fonts() { return {*regular_, *bold_}; }

  // Problems the check finds on a page of the given marks.
  static std::vector<std::string> Check(const std::vector<Item>& items) {
    // Builds a 300 × 200 page checked against veradon::kProduct. b.items points into the caller's
    // vector, which must outlive the call.
    Bitmap b = fwk::art::One("test.png", 300, 200, fwk::art::Style::Page);
    b.items = items.data();
    b.itemCount = items.size();
    return artgen::CheckBackground(b, fwk::art::veradon::kProduct, Fonts());
  }

  // Matches a substring, so each expectation names only a few words of the message.
  static bool Mentions(const std::vector<std::string>& problems, const std::string& words) {
    for (const std::string& p : problems)
      if (p.find(words) != std::string::npos) return true;
    return false;
  }

  static artgen::Font* regular_;
  static artgen::Font* bold_;
};

artgen::Font* Backgrounds::regular_ = nullptr;
artgen::Font* Backgrounds::bold_ = nullptr;

TEST_F(Backgrounds, OfEveryProductPrintWithoutCollisions) {
  for (const fwk::art::Product* p : fwk::art::kProducts) {
    // Each bitmap is checked against the owning product that ForEachBitmap reports.
    fwk::art::ForEachBitmap(*p, [&](const Bitmap& b, const fwk::art::Product& owner) {
      for (const std::string& problem : artgen::CheckBackground(b, owner, Fonts()))
        ADD_FAILURE() << p->name << ": " << problem;
    });
  }
}

TEST_F(Backgrounds, CheckFindsCollisions) {
  using fwk::art::Mk;
  using fwk::art::Notch;
  using fwk::art::Section;
  struct Case {
    const char* what;
    std::vector<Item> items;
    const char* expected;  // words of the problem, or "" for a clean page
  };
  // The knob at x 280 is 37 wide and ends at 317, past the 300-pixel page. The switch at 90 is 34
  // wide and crosses the frame at 100, unless a notch spanning 80 to 140 makes room for it.
  const Case cases[] = {
      {"two knobs with room between them",
       {Section(0, 0, 300, 200, "A"), Mk(Mark::Knob, 40, 40, 37, 37, "First Knob"),
        Mk(Mark::Knob, 120, 40, 37, 37, "Second Knob")},
       ""},
      {"a control across a section frame",
       {Section(0, 0, 100, 200, "A"), Mk(Mark::Switch, 90, 40, 34, 12, "Across")},
       "lies across the frame"},
      {"a notch makes room for it",
       {Section(0, 0, 100, 200, "A"), Notch(80, 30, 60, 30), Mk(Mark::Button, 90, 40, 34, 12, "")},
       ""},
      {"a control over a section title",
       {Section(0, 0, 300, 200, "TITLE"), Mk(Mark::Switch, 10, 4, 34, 12, "")},
       "covers a section title"},
      {"a label with no room but over another control",
       {Section(0, 0, 300, 200, "A"), Mk(Mark::Knob, 40, 40, 37, 37, "Long Knob Name Here"),
        Mk(Mark::Switch, 40, 80, 37, 12, "")},
       "covers the control"},
      {"free text over a control",
       {Section(0, 0, 300, 200, "A"), fwk::art::Text(40, 40, 60, 20, "Words"), Mk(Mark::Switch, 50, 45, 34, 12, "")},
       "covers the control"},
      {"a control off the bitmap", {Mk(Mark::Knob, 280, 40, 37, 37, "")}, "cut off"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::vector<std::string> problems = Check(c.items);
    // An empty expectation means any reported problem fails the row.
    if (*c.expected) {
      EXPECT_TRUE(Mentions(problems, c.expected)) << problems.size() << " problems";
    } else {
      for (const std::string& p : problems) ADD_FAILURE() << p;
    }
  }
}

// Labels that would run into each other or over a frame are fitted instead:
// narrowed, wrapped or shrunk, never below 7 pixels.
TEST_F(Backgrounds, CrowdedLabelsAreFittedBetweenNeighboursAndFrames) {
  using fwk::art::Mk;
  using fwk::art::Section;
  // The first two faders sit 26 pixels apart. The third sits just past the frames at 150 and 152.
  // Their labels must be fitted for the check to pass.
  std::vector<Item> items = {
      Section(0, 0, 150, 200, "A"),
      Section(152, 0, 148, 200, "B"),
      Mk(Mark::Fader, 100, 40, 20, 89, "VCO1 PW LFO Lev", Side::Below, 38),
      Mk(Mark::Fader, 126, 40, 20, 89, "VCO1 PW Mod Src", Side::Below, 38),
      Mk(Mark::Fader, 156, 40, 20, 89, "VCF KYB Level", Side::Below, 38),
  };
  EXPECT_TRUE(Check(items).empty());
  // Rebuilt here because Check keeps its bitmap local.
  Bitmap b = fwk::art::One("test.png", 300, 200, fwk::art::Style::Page);
  b.items = items.data();
  b.itemCount = items.size();
  for (const artgen::PlacedLabel& l : artgen::PlaceLabels(b, Fonts(), artgen::PaletteOf(fwk::art::veradon::kProduct))) {
    // l.item indexes items, the vector the bitmap points into.
    SCOPED_TRACE(items[l.item].text);
    EXPECT_GE(l.layout.px, 7.0f);
    // The label's ink must end inside the page's 200-pixel height.
    EXPECT_LE(l.layout.inkB, 200);
  }
}

}  // namespace

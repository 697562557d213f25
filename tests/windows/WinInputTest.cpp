// The parts of the Windows editor backend that need no Windows: wheel
// notches from message deltas, button bookkeeping for capture and drags, and
// the file dialogs' extension rules.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/platform/FileNames.h"
#include "framework/platform/win/WinInput.h"

namespace {

// Each case starts a fresh accumulator, so no rest carries between cases. Tracing {100, -30, -90}:
// 100 gives no notch and keeps 100. The turn to -30 drops that 100 and keeps -30. Adding -90
// reaches -120, which is one notch back. In {200, 40}, 200 gives one notch and leaves 80, and
// 80+40 makes a second.
TEST(WheelAccumulator, DeliversWholeNotchesAndKeepsTheRest) {
  struct Case {
    const char* what;
    std::vector<int> deltas;
    std::vector<int> notches;
  };
  const Case cases[] = {
      {"one notch", {120}, {1}},
      {"two notches at once, towards the user", {-240}, {-2}},
      {"half notches add up", {60, 60, 60}, {0, 1, 0}},
      {"a fine wheel", {40, 40, 40, 40}, {0, 0, 1, 0}},
      {"a turn back drops the old direction's rest", {100, -30, -90}, {0, 0, -1}},
      {"more than a notch keeps the rest", {200, 40}, {1, 1}},
  };
  for (const Case& c : cases) {
    fwk::WheelAccumulator wheel;
    std::vector<int> got;
    for (int d : c.deltas) got.push_back(wheel.Add(d));
    EXPECT_EQ(got, c.notches) << c.what;
  }
}

// Press is expected to answer true only when no button was held before, and Release only when the
// last held button goes. The capture therefore spans left-down to right-up.
TEST(ButtonState, CaptureSpansFromTheFirstPressToTheLastRelease) {
  fwk::ButtonState b;
  EXPECT_TRUE(b.Press(fwk::ButtonState::kLeft));
  EXPECT_FALSE(b.Press(fwk::ButtonState::kRight));
  EXPECT_FALSE(b.Release(fwk::ButtonState::kLeft));
  EXPECT_TRUE(b.Held(fwk::ButtonState::kRight));
  EXPECT_TRUE(b.Release(fwk::ButtonState::kRight));
  EXPECT_FALSE(b.AnyHeld());
}

// Each move reports the new position minus the last one, here (15-10, 12-20) = (5, -8). The first
// move, and the first one after ForgetPosition, reports zero.
TEST(ButtonState, MovesReportTheDistanceFromTheLastPosition) {
  fwk::ButtonState b;
  float dX = 1.f, dY = 1.f;
  b.MoveTo(10.f, 20.f, dX, dY);
  EXPECT_EQ(dX, 0.f);  // no earlier position
  EXPECT_EQ(dY, 0.f);
  b.MoveTo(15.f, 12.f, dX, dY);
  EXPECT_EQ(dX, 5.f);
  EXPECT_EQ(dY, -8.f);
  b.ForgetPosition();
  b.MoveTo(100.f, 100.f, dX, dY);
  EXPECT_EQ(dX, 0.f);
}

// The expectations say a few things. Matching ignores case and looks only at the last path
// component. A bare ".fwkpreset" name counts as having no extension. WithExtension appends rather
// than replaces, and leaves an empty path empty.
TEST(FileNames, ExtensionRulesOfTheDialogs) {
  struct Case {
    std::string path;
    bool has;
    std::string with;
  };
  const Case cases[] = {
      {"C:\\presets\\bass.fwkpreset", true, "C:\\presets\\bass.fwkpreset"},
      {"C:\\presets\\BASS.FwkPreset", true, "C:\\presets\\BASS.FwkPreset"},
      {"C:\\presets\\bass", false, "C:\\presets\\bass.fwkpreset"},
      {"C:\\presets\\bass.txt", false, "C:\\presets\\bass.txt.fwkpreset"},
      {"C:\\presets.fwkpreset\\bass", false, "C:\\presets.fwkpreset\\bass.fwkpreset"},
      {"C:\\presets\\.fwkpreset", false, "C:\\presets\\.fwkpreset.fwkpreset"},
      {"/home/u/lead.fwkpreset", true, "/home/u/lead.fwkpreset"},
      {"", false, ""},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(fwk::HasExtension(c.path, "fwkpreset"), c.has) << c.path;
    EXPECT_EQ(fwk::WithExtension(c.path, "fwkpreset"), c.with) << c.path;
  }
  // An empty extension leaves any path as it is.
  EXPECT_EQ(fwk::WithExtension("C:\\x\\any.name", ""), "C:\\x\\any.name");
}

// Both '\\' and '/' split folder from name, and a bare name has an empty folder.
TEST(FileNames, SplitsFolderAndName) {
  EXPECT_EQ(fwk::FileNamePart("C:\\presets\\bass.fwkpreset"), "bass.fwkpreset");
  EXPECT_EQ(fwk::FolderPart("C:\\presets\\bass.fwkpreset"), "C:\\presets");
  EXPECT_EQ(fwk::FileNamePart("Z:/tmp/a/b"), "b");
  EXPECT_EQ(fwk::FolderPart("Z:/tmp/a/b"), "Z:/tmp/a");
  EXPECT_EQ(fwk::FileNamePart("bass"), "bass");
  EXPECT_EQ(fwk::FolderPart("bass"), "");
}

}  // namespace

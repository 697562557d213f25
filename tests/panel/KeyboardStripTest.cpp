// Playing the instrument from Veradon's on-screen keyboard: the note under
// the pointer, the velocity from the click height, drags across keys, the
// octave setting, the MIDI gate, and the instrument's notes lighting keys.
#include <algorithm>

#include "framework/graphics/IVKeyboardControl.h"
#include "tests/panel/ProductPanelFixture.h"

namespace paneltest {
using namespace veradon;
namespace {

class KeyboardStripTest : public VeradonPanelTest {
 protected:
  void SetUp() override {
    VeradonPanelTest::SetUp();
    Click(KeyboardToggle());
    keys = Tagged(kCtrlTagKeyboard)->GetRECT();
    white = keys.W() / 33.f;  // notes 36 to 91: 33 white keys
    Sent();
  }
  // The velocity byte of a press at height y on a key whose length is h.
  int Velocity(float y, float h) const {
    const float v = std::clamp((y - keys.T) / (0.95f * h), 1.f / 127.f, 1.f);
    return std::clamp(static_cast<int>(v * 127.f), 1, 127);
  }
  float WhiteX(int whiteIndex) const { return keys.L + white * (static_cast<float>(whiteIndex) + 0.5f); }
  static Midi On(int note, int velocity) { return Out(0x90, note, velocity); }
  static Midi Off(int note) { return Out(0x80, note, 0); }

  IRECT keys;
  float white = 0;
};

TEST_F(KeyboardStripTest, AClickPlaysTheKeyUnderThePointerLouderFurtherDown) {
  const float h = keys.H();
  const float blackH = 0.6f * h;
  const float blackX = keys.L + white;  // C#: on the border of the first two white keys
  struct Case {
    const char* what;
    float x, y;
    int note;
    int velocity;
  };
  const Case cases[] = {
      {"near the bottom of the first white key", WhiteX(0), keys.B - 2, 36, 127},
      {"two pixels below the top", WhiteX(0), keys.T + 2, 36, Velocity(keys.T + 2, h)},
      {"at the top edge: the softest", WhiteX(0), keys.T, 36, 1},
      {"half way down", WhiteX(2), keys.T + h / 2, 40, Velocity(keys.T + h / 2, h)},
      {"the bottom of a black key", blackX, keys.T + blackH - 1, 37, 127},
      {"half way down a black key", blackX, keys.T + blackH / 2, 37, Velocity(keys.T + blackH / 2, blackH)},
      {"the last key", keys.R - 3, keys.B - 10, 91, Velocity(keys.B - 10, h)},
  };
  EXPECT_EQ(Velocity(keys.T + 2, h), 1) << "2 / (0.95 * 134) * 127 = 1.99";
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Click(Pt{c.x, c.y});
    EXPECT_EQ(Sent(), (std::vector<Midi>{On(c.note, c.velocity), Off(c.note)}));
  }
}

TEST_F(KeyboardStripTest, DraggingAcrossKeysMovesTheNote) {
  const float y = keys.B - 14;  // below the black keys
  const int v = Velocity(y, keys.H());
  editor->Drag(WhiteX(0), y, WhiteX(2), y, 20);  // from 36 over 38 to 40
  EXPECT_EQ(Sent(), (std::vector<Midi>{On(36, v), On(38, v), Off(36), On(40, v), Off(38), Off(40)}));

  editor->Drag(keys.R - 10, y, keys.R + 200, y, 10);  // beyond the right end
  EXPECT_EQ(Sent(), (std::vector<Midi>{On(91, v), Off(91)})) << "the highest key keeps playing";

  editor->Drag(WhiteX(0), keys.B - 40, WhiteX(0), keys.B - 5, 5);  // down within one key
  EXPECT_EQ(Sent(), (std::vector<Midi>{On(36, Velocity(keys.B - 40, keys.H())), Off(36)}));
}

TEST_F(KeyboardStripTest, TheOctaveSettingMovesTheNotes) {
  struct Case {
    int octave;  // "Keyb Oct" index, shown -3 to +3
    int first;
  };
  for (const Case c : {Case{6, 72}, Case{0, 0}, Case{3, 36}}) {
    SCOPED_TRACE(c.octave);
    Automate(kParamKeybOct, c.octave);
    Sent();
    Click(Pt{WhiteX(0), keys.B - 2});
    EXPECT_EQ(Sent(), (std::vector<Midi>{On(c.first, 127), Off(c.first)}));
    Click(Pt{keys.R - 3, keys.B - 2});
    EXPECT_EQ(Sent(), (std::vector<Midi>{On(c.first + 55, 127), Off(c.first + 55)}));
  }
}

TEST_F(KeyboardStripTest, WithTheLinkOffAKeyLightsButNothingGoesOut) {
  FromInstrument({In(0xB0, 0, 9)});
  editor->MouseDown(WhiteX(1), keys.B - 2);
  EXPECT_TRUE(Panel().mKeyboard->IsKeyPressed(2));
  editor->MouseUp(WhiteX(1), keys.B - 2);
  EXPECT_TRUE(Sent().empty());
}

TEST_F(KeyboardStripTest, ClosingTheEditorWithAKeyHeldEndsTheNote) {
  editor->MouseDown(WhiteX(4), keys.B - 2);  // 43
  CloseEditor();
  EXPECT_EQ(Sent(), (std::vector<Midi>{On(43, 127), Off(43)})) << "no note is left sounding";
}

TEST_F(KeyboardStripTest, TheInstrumentsNotesLightKeysAndPassThrough) {
  IVKeyboardControl& kb = *Panel().mKeyboard;
  FromInstrument({In(0x93, 60, 100), In(0x90, 64, 90)});
  EXPECT_TRUE(kb.IsKeyPressed(60 - 36));
  EXPECT_TRUE(kb.IsKeyPressed(64 - 36));
  EXPECT_EQ(Sent(), (std::vector<Midi>{Out(0x93, 60, 100), Out(0x90, 64, 90)})) << "passed on unchanged";
  FromInstrument({In(0x83, 60, 0)});
  EXPECT_FALSE(kb.IsKeyPressed(60 - 36));
  FromInstrument({In(0xB5, 123, 0)});
  EXPECT_FALSE(kb.IsKeyPressed(64 - 36)) << "all notes off clears every key";
}

}  // namespace
}  // namespace paneltest

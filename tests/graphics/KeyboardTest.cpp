// The on-screen keyboard: keys under the pointer, velocity from the height,
// notes while dragging, incoming notes lighting keys.
#include "tests/graphics/GraphicsTestSupport.h"

namespace gfxtest {
namespace {

constexpr float kTop = 100.f;  // keyboard (0, 100) to (280, 200): 100 high

class KeyboardTest : public EditorFixture {
 protected:
  // Notes 36 to 91: 33 white keys.
  void OpenKeyboard(int lo = 36, int hi = 91) {
    Open([this, lo, hi](IGraphics* g) {
      g->AttachPanelBackground(COLOR_GRAY);
      kb = static_cast<IVKeyboardControl*>(g->AttachControl(new IVKeyboardControl(IRECT(0, kTop, 280, 200), lo, hi)));
    });
    white = kb->GetWhiteKeyWidth();
  }
  // Centre x of the white key with the given white-key number.
  float WhiteX(int n) const { return (static_cast<float>(n) + 0.5f) * white; }
  static IMidiMsg On(int note, int vel) { return IMidiMsg(IVKeyboardControl::kOwnMsgOffset, 0x90, note, vel); }
  static IMidiMsg Off(int note) { return IMidiMsg(IVKeyboardControl::kOwnMsgOffset, 0x80, note, 0); }
  static void ExpectMsgs(const std::vector<IMidiMsg>& got, const std::vector<IMidiMsg>& expected) {
    ASSERT_EQ(got.size(), expected.size());
    for (std::size_t i = 0; i < got.size(); ++i) {
      SCOPED_TRACE(i);
      EXPECT_EQ(got[i].mOffset, expected[i].mOffset);
      EXPECT_EQ(got[i].mStatus, expected[i].mStatus);
      EXPECT_EQ(got[i].mData1, expected[i].mData1);
      EXPECT_EQ(got[i].mData2, expected[i].mData2);
    }
  }
  IVKeyboardControl* kb = nullptr;
  float white = 0.f;
};

TEST_F(KeyboardTest, GeometryFollowsTheRange) {
  OpenKeyboard();
  EXPECT_EQ(kb->NumKeys(), 56);
  EXPECT_FLOAT_EQ(white, 280.f / 33.f);
  EXPECT_FALSE(kb->IsBlackKey(0));
  EXPECT_TRUE(kb->IsBlackKey(1));
  const IRECT black = kb->GetKeyBounds(1);  // C#, centred on the C/D border
  EXPECT_FLOAT_EQ(black.L, white - 0.3f * white);
  EXPECT_FLOAT_EQ(black.W(), 0.6f * white);
  EXPECT_FLOAT_EQ(black.H(), 60.f);
}

TEST_F(KeyboardTest, PressPlaysTheKeyUnderThePointerWithVelocityFromItsHeight) {
  struct Case {
    const char* name;
    float x, y;
    int note, velocity;
  };
  OpenKeyboard();
  const Case cases[] = {
      {"bottom of the first white key", WhiteX(0), 199.f, 36, 127},
      {"2 px below the top of a white key (lower than the black keys)", 1.f, kTop + 2.f, 36, 2},
      {"exactly at the top edge", 1.f, kTop, 36, 1},
      {"bottom of a black key", white, kTop + 59.9f, 37, 127},
      {"white key beside the black key's tip", white, kTop + 61.f, 38, static_cast<int>(61.f / 95.f * 127.f)},
      {"last key, at the right edge", 279.5f, 150.f, 91, 66},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    editor->MouseDown(c.x, c.y);
    EXPECT_TRUE(kb->IsKeyPressed(c.note - 36));
    editor->MouseUp(c.x, c.y);
    EXPECT_FALSE(kb->IsKeyPressed(c.note - 36));
    ExpectMsgs(TakeEditorMidi(), {On(c.note, c.velocity), Off(c.note)});
  }
}

TEST_F(KeyboardTest, DraggingMovesTheNoteFromKeyToKey) {
  OpenKeyboard();
  const float y = 190.f;  // below the black keys
  editor->MouseDown(WhiteX(0), y);
  editor->MouseMove(WhiteX(0) - 2.f, 120.f);  // within the key, any height: nothing
  editor->MouseMove(WhiteX(1), y);
  editor->MouseMove(WhiteX(2), y);
  EXPECT_FALSE(kb->IsKeyPressed(0));
  EXPECT_TRUE(kb->IsKeyPressed(4));
  editor->MouseMove(1000.f, y);  // beyond the end: the highest key
  editor->MouseUp(1000.f, y);
  const int v = static_cast<int>((y - kTop) / (0.95f * 100.f) * 127.f);
  ExpectMsgs(TakeEditorMidi(), {On(36, v), On(38, v), Off(36), On(40, v), Off(38), On(91, v), Off(40), Off(91)});
  for (int k = 0; k < kb->NumKeys(); ++k) EXPECT_FALSE(kb->IsKeyPressed(k)) << k;
}

TEST_F(KeyboardTest, DoubleClickIsTwoClicksAndLeavingForgetsTheTouch) {
  OpenKeyboard();
  editor->DoubleClick(WhiteX(0), 199.f);
  ExpectMsgs(TakeEditorMidi(), {On(36, 127), Off(36), On(36, 127), Off(36)});

  // The pointer leaving the keyboard with no button held forgets the touch
  // without a note off; pressed marks stay.
  kb->OnMouseDown(WhiteX(3), 199.f, IMouseMod(true));
  EXPECT_EQ(kb->GetTouchedKey(), 5);
  kb->OnMouseOut();
  EXPECT_EQ(kb->GetTouchedKey(), -1);
  EXPECT_FLOAT_EQ(kb->GetVelocity(), 0.f);
  EXPECT_TRUE(kb->IsKeyPressed(5));
  kb->OnMouseUp(WhiteX(3), 199.f, IMouseMod(true));
  ExpectMsgs(TakeEditorMidi(), {On(41, 127)});
}

TEST_F(KeyboardTest, IncomingNotesLightKeysOnAnyChannel) {
  OpenKeyboard();
  const IColor keyColor = PixelAt(static_cast<int>(WhiteX(2)), 190, true);
  host->Receive(IMidiMsg(0, 0x95, 40, 100));  // E2, channel 6
  host->Receive(IMidiMsg(0, 0x90, 20, 100));  // below the range: ignored
  editor->Tick();
  EXPECT_TRUE(kb->IsKeyPressed(4));
  EXPECT_FALSE(Near(PixelAt(static_cast<int>(WhiteX(2)), 190), keyColor, 20));
  host->Receive(IMidiMsg(0, 0x90, 40, 0));  // note on, velocity 0
  editor->Tick();
  EXPECT_FALSE(kb->IsKeyPressed(4));
  EXPECT_TRUE(Near(PixelAt(static_cast<int>(WhiteX(2)), 190), keyColor));
  host->Receive(IMidiMsg(0, 0x90, 40, 1));
  host->Receive(IMidiMsg(0, 0x9F, 43, 1));
  editor->Tick();
  EXPECT_TRUE(kb->IsKeyPressed(7));
  host->Receive(IMidiMsg(0, 0x8F, 43, 0));
  editor->Tick();
  EXPECT_FALSE(kb->IsKeyPressed(7));
  host->Receive(IMidiMsg(0, 0xB3, 123, 0));  // all notes off clears every key
  editor->Tick();
  EXPECT_FALSE(kb->IsKeyPressed(4));
}

TEST_F(KeyboardTest, SetNoteRangeMovesTheNotes) {
  OpenKeyboard();
  kb->SetKeyPressed(0, true);
  kb->SetNoteRange(72, 127);
  EXPECT_EQ(kb->GetMinNote(), 72);
  EXPECT_EQ(kb->GetMaxNote(), 127);
  EXPECT_FALSE(kb->IsKeyPressed(0));
  EXPECT_FLOAT_EQ(kb->GetRECT().W(), 280.f);  // keeps its width
  editor->Click(1.f, 199.f);
  ExpectMsgs(TakeEditorMidi(), {On(72, 127), Off(72)});

  kb->SetNoteRange(60, 48);  // given high to low
  EXPECT_EQ(kb->GetMinNote(), 48);
  const float keyWidth = kb->GetWhiteKeyWidth();
  kb->SetNoteRange(48, 59, false);  // one octave, keys keep their width
  EXPECT_FLOAT_EQ(kb->GetWhiteKeyWidth(), keyWidth);
  EXPECT_FLOAT_EQ(kb->GetRECT().W(), 7.f * keyWidth);
}

}  // namespace
}  // namespace gfxtest

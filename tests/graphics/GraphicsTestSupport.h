#pragma once
// A small test plug-in with a few parameters whose editor runs a layout the
// test chooses, the resources those layouts load (bitmaps made here, fonts
// from the system's font packages), and a fixture that opens the editor
// headless through the host's editor-open call.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

#include "framework/graphics/IControls.h"
#include "framework/graphics/IGraphics.h"
#include "framework/headless/HeadlessEditor.h"
#include "framework/vst2/IPlugVST2.h"
#include "tests/support/TestHost.h"

namespace gfxtest {

enum EParams { kGain = 0, kMode, kProgram, kLink, kNumParams };
constexpr int kWidth = 300;
constexpr int kHeight = 200;

// Solid colours of the test bitmaps' frames, so a pixel tells the frame.
IColor FrameColor(int frame);
// "knob.png": 5 frames of 20 x 20 one above the other, frame f in FrameColor(f).
// "hknob.png": the same 5 frames side by side.
// "switch2.png", "switch3.png", "switch1.png": 2, 3 and 1 frames of 20 x 10.
// "button.png": 2 frames of 30 x 12. "handle.png": one 10 x 10 frame.
// "bg.png": 300 x 200 in (255, 60, 90, 120). "broken.png": not a PNG.
// "Roboto-Regular.ttf", "calibri.ttf": the system's Roboto and Carlito.
const fwk::ResourceTable& TestResources();
constexpr IColor kBgColor(255, 60, 90, 120);

class TestPlugin : public IPlugVST2 {
 public:
  explicit TestPlugin(const InstanceInfo& info);
  void OnParamChange(int paramIdx) override { paramChanges.push_back(paramIdx); }
  void ProcessMidiMsg(const IMidiMsg& msg) override { processed.push_back(msg); }

  std::vector<int> paramChanges;
  std::vector<IMidiMsg> processed;  // from the editor's queue and the host
  // The layout the next editor opening runs.
  static std::function<void(IGraphics*)> sLayout;
};

// A control that counts its drawings and fills its bounds in one colour.
class CountingControl : public IControl {
 public:
  CountingControl(const IRECT& r, const IColor& c, int paramIdx = kNoParameter) : IControl(r, paramIdx), color(c) {}
  void Draw(IGraphics& g) override {
    ++draws;
    g.FillRect(color, mRECT, &mBlend);
  }
  IColor color;
  int draws = 0;
};

class EditorFixture : public ::testing::Test {
 protected:
  void TearDown() override;
  // Makes the plug-in, then opens its editor with the layout through effEditOpen.
  void Open(std::function<void(IGraphics*)> layout);
  IGraphics& G() const { return *editor->Graphics(); }
  TestPlugin& Plug() const { return host->Plug<TestPlugin>(); }
  // Normalised value of a parameter as the plug-in holds it.
  double ParamValue(int idx) const { return Plug().GetParam(idx)->GetNormalized(); }
  // Renders and returns the pixel at panel point (x, y) (draw scale 1).
  IColor PixelAt(int x, int y, bool full = false);
  // MIDI the editor queued, as the processing side receives it.
  std::vector<IMidiMsg> TakeEditorMidi();

  std::unique_ptr<TestHost> host;
  std::unique_ptr<fwk::IHeadlessEditor> editor;
  std::vector<uint8_t> pixels;
  int pixelsW = 0, pixelsH = 0;
};

// Colours within a small tolerance (blending and filtering round).
::testing::AssertionResult Near(const IColor& a, const IColor& b, int tolerance = 3);

}  // namespace gfxtest

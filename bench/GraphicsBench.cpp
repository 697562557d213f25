// Editor costs that grow with the panel: a frame after one knob moved, a full
// frame, and one incoming MIDI message offered to every control; and, on a
// panel the size of the largest product view (1202 x 634, 120 controls):
// opening the editor to its first frame, a full redraw, an idle tick, and a
// tick that offers 1,000 queued MIDI messages to every control.
#include <benchmark/benchmark.h>

#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "framework/graphics/FwkGL.h"
#include "framework/graphics/IControls.h"
#include "framework/graphics/IGraphics.h"
#include "framework/headless/HeadlessEditor.h"
#include "framework/headless/PngWriter.h"
#include "framework/vst2/IPlugVST2.h"

namespace {

constexpr int kW = 960, kH = 500, kKnobs = 100;

std::vector<uint8_t> KnobStrip() {
  const int fw = 32, n = 64;
  std::vector<uint8_t> rgba(static_cast<std::size_t>(fw * fw * n * 4));
  for (std::size_t i = 0; i < rgba.size(); i += 4) {
    rgba[i] = static_cast<uint8_t>(i / 4 % 251);
    rgba[i + 1] = 90;
    rgba[i + 2] = 160;
    rgba[i + 3] = 255;
  }
  return fwk::EncodePng(rgba.data(), fw, fw * n);
}

const fwk::ResourceTable& Resources() {
  static const std::vector<uint8_t> knob = KnobStrip();
  static const fwk::EmbeddedResource items[] = {{"knob.png", knob.data(), knob.size()}};
  static const fwk::ResourceTable table{items, 1};
  return table;
}

class BenchPlugin : public IPlugVST2 {
 public:
  explicit BenchPlugin(const InstanceInfo& info) : IPlugVST2(info, MakeConfig()) {
    for (int i = 0; i < kKnobs; ++i) GetParam(i)->InitDouble("Knob", 0.5, 0.0, 1.0, 0.001);
    SetResources(&Resources());
    mMakeGraphicsFunc = [this] { return MakeGraphics(*this, kW, kH); };
    mLayoutFunc = [](IGraphics* g) {
      g->AttachPanelBackground(COLOR_GRAY);
      const IBitmap knob = g->LoadBitmap("knob.png", 64);
      for (int i = 0; i < kKnobs; ++i) {
        IControl* c = g->AttachControl(
            new IBKnobControl(static_cast<float>(10 + (i % 20) * 46), static_cast<float>(20 + (i / 20) * 90), knob, i));
        c->mWantsMidi = true;
      }
    };
  }
  bool SendMidiMsg(const IMidiMsg&) override { return true; }

 private:
  static Config MakeConfig() {
    Config c;
    c.nParams = kKnobs;
    c.plugHasUI = true;
    c.plugWidth = kW;
    c.plugHeight = kH;
    return c;
  }
};

// Waits until the software renderer has finished the frame's pixels: the
// clock of a frame benchmark stops only then.
void FinishFrame() { glFinish(); }

struct Editor {
  Editor() : plug(InstanceInfo()), editor(fwk::MakeHeadlessEditor(plug)) { editor->Open(); }
  ~Editor() { editor->Close(); }
  IGraphics& G() { return *editor->Graphics(); }
  BenchPlugin plug;
  std::unique_ptr<fwk::IHeadlessEditor> editor;
};

void BM_FrameAfterOneKnobMoved(benchmark::State& state) {
  Editor e;
  e.G().DrawFrame();
  IControl* knob = e.G().GetControl(50);
  double v = 0.0;
  for (auto _ : state) {
    v = v > 0.99 ? 0.0 : v + 0.01;
    knob->SetValue(v);
    knob->SetDirty(false);
    benchmark::DoNotOptimize(e.G().DrawFrame());
    FinishFrame();
  }
}
BENCHMARK(BM_FrameAfterOneKnobMoved)->Unit(benchmark::kMicrosecond)->UseRealTime();

void BM_FullFrame(benchmark::State& state) {
  Editor e;
  for (auto _ : state) {
    e.G().SetAllControlsDirty();
    benchmark::DoNotOptimize(e.G().DrawFrame());
    FinishFrame();
  }
}
BENCHMARK(BM_FullFrame)->Unit(benchmark::kMicrosecond)->UseRealTime();

void BM_MidiOfferedToEveryControl(benchmark::State& state) {
  Editor e;
  const IMidiMsg msg(0, 0xB0, 7, 64);
  for (auto _ : state) e.G().DeliverMidi(msg);
}
BENCHMARK(BM_MidiOfferedToEveryControl);

// ---- A product-sized panel ----------------------------------------------------

constexpr int kViewW = 1202, kViewH = 634, kViewControls = 120;

std::vector<uint8_t> Backdrop() {
  std::vector<uint8_t> rgba(static_cast<std::size_t>(kViewW * kViewH * 4));
  for (int y = 0; y < kViewH; ++y)
    for (int x = 0; x < kViewW; ++x) {
      uint8_t* p = &rgba[static_cast<std::size_t>((y * kViewW + x) * 4)];
      p[0] = static_cast<uint8_t>(40 + (x / 8 + y / 8) % 2 * 12);
      p[1] = static_cast<uint8_t>(44 + y * 40 / kViewH);
      p[2] = static_cast<uint8_t>(52 + x * 40 / kViewW);
      p[3] = 255;
    }
  return fwk::EncodePng(rgba.data(), kViewW, kViewH);
}

std::vector<uint8_t> SwitchStrip() {
  const int w = 17, h = 30, n = 2;
  std::vector<uint8_t> rgba(static_cast<std::size_t>(w * h * n * 4));
  for (std::size_t i = 0; i < rgba.size(); i += 4) {
    const bool lower = i / 4 >= static_cast<std::size_t>(w * h);
    rgba[i] = lower ? 230 : 90;
    rgba[i + 1] = 120;
    rgba[i + 2] = 40;
    rgba[i + 3] = 255;
  }
  return fwk::EncodePng(rgba.data(), w, h * n);
}

std::vector<uint8_t> ReadFile(const char* path) {
  std::ifstream f(path, std::ios::binary);
  return std::vector<uint8_t>(std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>());
}

const fwk::ResourceTable& ViewResources() {
  static const std::vector<uint8_t> back = Backdrop(), knob = KnobStrip(), sw = SwitchStrip();
  static const std::vector<uint8_t> font =
      ReadFile("/usr/share/fonts/truetype/roboto/unhinted/RobotoTTF/Roboto-Regular.ttf");
  static const fwk::EmbeddedResource items[] = {{"back.png", back.data(), back.size()},
                                                {"knob.png", knob.data(), knob.size()},
                                                {"switch.png", sw.data(), sw.size()},
                                                {"Roboto-Regular.ttf", font.data(), font.size()}};
  static const fwk::ResourceTable table{items, 4};
  return table;
}

// A knob that follows its own controller number, as the products' knobs do.
class CcKnob : public IBKnobControl {
 public:
  CcKnob(float x, float y, const IBitmap& b, int paramIdx, int cc) : IBKnobControl(x, y, b, paramIdx), mCC(cc) {
    mWantsMidi = true;
  }
  EMidiInterest GetMidiInterest(int& number) const override {
    number = mCC;
    return EMidiInterest::kControlChange;
  }
  void OnMidi(const IMidiMsg& m) override {
    if (m.StatusMsg() != IMidiMsg::kControlChange || m.mData1 != mCC) return;
    SetValue(m.mData2 / 127.0);
    SetDirty(false);
  }

 private:
  int mCC;
};

// 120 controls on a 1202 x 634 backdrop: 84 knobs, 20 switches, 8 captions,
// 6 vector sliders, a keyboard strip, and the backdrop itself; every one
// takes MIDI.
class ViewPlugin : public IPlugVST2 {
 public:
  static constexpr int kParams = 100;
  explicit ViewPlugin(const InstanceInfo& info) : IPlugVST2(info, MakeConfig()) {
    for (int i = 0; i < kParams; ++i) GetParam(i)->InitDouble("Value", 0.5, 0.0, 1.0, 0.001);
    SetResources(&ViewResources());
    mMakeGraphicsFunc = [this] { return MakeGraphics(*this, kViewW, kViewH); };
    mLayoutFunc = [](IGraphics* g) {
      g->LoadFont("Roboto-Regular", "Roboto-Regular.ttf");
      g->AttachControl(new IBitmapControl(0, 0, g->LoadBitmap("back.png")));
      const IBitmap knob = g->LoadBitmap("knob.png", 64);
      const IBitmap sw = g->LoadBitmap("switch.png", 2);
      for (int i = 0; i < 84; ++i)
        g->AttachControl(new CcKnob(static_cast<float>(12 + (i % 21) * 46), static_cast<float>(40 + (i / 21) * 70),
                                    knob, i, i % 120));
      for (int i = 0; i < 20; ++i)
        g->AttachControl(
            new IBSwitchControl(static_cast<float>(14 + i * 46), 330.f, sw, i < 16 ? 84 + i : kNoParameter));
      for (int i = 0; i < 8; ++i)
        g->AttachControl(new ICaptionControl(
            IRECT(static_cast<float>(980), static_cast<float>(40 + i * 30), 1190.f, static_cast<float>(62 + i * 30)), i,
            IText(13, COLOR_WHITE), IColor(255, 30, 30, 30)));
      for (int i = 0; i < 6; ++i)
        g->AttachControl(new IVSliderControl(
            IRECT(static_cast<float>(980 + i * 36), 300.f, static_cast<float>(1010 + i * 36), 440.f), 90 + i, "Lvl"));
      g->AttachControl(new IVKeyboardControl(IRECT(10, 470, 1190, 624), 36, 96));
      g->ForAllControls([](IControl& c) { c.mWantsMidi = true; });
    };
  }
  bool SendMidiMsg(const IMidiMsg&) override { return true; }

 private:
  static Config MakeConfig() {
    Config c;
    c.nParams = kParams;
    c.plugHasUI = true;
    c.plugWidth = kViewW;
    c.plugHeight = kViewH;
    return c;
  }
};

void BM_View_OpenToFirstFrame(benchmark::State& state) {
  ViewPlugin plug{InstanceInfo()};
  auto editor = fwk::MakeHeadlessEditor(plug);
  for (auto _ : state) {
    editor->Open();
    editor->Graphics()->DrawFrame();
    FinishFrame();
    state.PauseTiming();
    if (editor->Graphics()->NControls() != kViewControls) state.SkipWithError("the layout is not the one measured");
    editor->Close();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_View_OpenToFirstFrame)->Unit(benchmark::kMillisecond)->UseRealTime();

struct ViewEditor {
  ViewEditor() : plug(InstanceInfo()), editor(fwk::MakeHeadlessEditor(plug)) {
    editor->Open();
    editor->Tick();
    FinishFrame();
  }
  ~ViewEditor() { editor->Close(); }
  IGraphics& G() { return *editor->Graphics(); }
  ViewPlugin plug;
  std::unique_ptr<fwk::IHeadlessEditor> editor;
};

void BM_View_FullRedraw(benchmark::State& state) {
  ViewEditor e;
  for (auto _ : state) {
    e.G().SetAllControlsDirty();
    benchmark::DoNotOptimize(e.G().DrawFrame());
    FinishFrame();
  }
}
BENCHMARK(BM_View_FullRedraw)->Unit(benchmark::kMillisecond)->UseRealTime();

// The plug-in's 20 ms tick and the editor's frame timer with nothing to do.
void BM_View_IdleTick(benchmark::State& state) {
  ViewEditor e;
  const int frames = e.editor->FramesDrawn();
  for (auto _ : state) e.editor->Tick();
  state.counters["frames"] = e.editor->FramesDrawn() - frames;
  if (e.editor->FramesDrawn() != frames) state.SkipWithError("a tick with nothing changed drew a frame");
}
BENCHMARK(BM_View_IdleTick)->Unit(benchmark::kMicrosecond);

// 1,000 messages from the instrument, queued for the editor, then one tick of
// the plug-in's timer hands each to all 120 controls (the frame is not part
// of it). A mix of controllers that some knobs follow, notes that light
// keys, and messages that no control uses.
void BM_View_TickWith1000QueuedMidiMessages(benchmark::State& state) {
  ViewEditor e;
  std::vector<IMidiMsg> burst;
  for (int i = 0; i < 1000; ++i) {
    IMidiMsg m;
    switch (i % 4) {
      case 0:
        m.MakeControlChangeMsg(i % 120, i % 128, 0);
        break;
      case 1:
        m.MakeNoteOnMsg(36 + i % 61, 100, 0);
        break;
      case 2:
        m.MakeNoteOffMsg(36 + (i + 60) % 61, 0);
        break;
      default:
        m = IMidiMsg(0, 0xE0, i % 128, 64);  // pitch bend: nobody follows it
        break;
    }
    burst.push_back(m);
  }
  for (auto _ : state) {
    state.PauseTiming();
    for (const IMidiMsg& m : burst) e.plug.QueueMidiForEditor(m);
    state.ResumeTiming();
    e.plug.OnTimer();
  }
  state.SetItemsProcessed(state.iterations() * 1000);
}
BENCHMARK(BM_View_TickWith1000QueuedMidiMessages)->Unit(benchmark::kMicrosecond);

// 1,000 control changes (controllers 0 to 119) handed to the panel, with arg
// controls on it: the view's 120, then more knobs following other
// controllers (120 to 127) and bitmaps that take no MIDI. The time stays
// flat as the panel grows: each message reaches only the controls that
// follow its controller.
void BM_ControlChangesAsThePanelGrows(benchmark::State& state) {
  ViewEditor e;
  IGraphics& g = e.G();
  const IBitmap knob = g.LoadBitmap("knob.png", 64);
  for (int i = g.NControls(); i < state.range(0); ++i) {
    const float x = static_cast<float>(i % 20) * 50.f, y = static_cast<float>(i / 20 % 8) * 60.f;
    if (i % 2)
      g.AttachControl(new CcKnob(x, y, knob, i % ViewPlugin::kParams, 120 + i % 8));
    else
      g.AttachControl(new IBitmapControl(x, y, knob));
  }
  g.ForAllControls([](IControl& c) { c.mWantsMidi = true; });
  std::vector<IMidiMsg> burst;
  for (int i = 0; i < 1000; ++i)
    burst.emplace_back(0, 0xB0, static_cast<uint8_t>(i % 120), static_cast<uint8_t>(i % 128));
  for (auto _ : state)
    for (const IMidiMsg& m : burst) g.DeliverMidi(m);
  state.SetItemsProcessed(state.iterations() * 1000);
  state.counters["controls"] = g.NControls();
}
BENCHMARK(BM_ControlChangesAsThePanelGrows)->Arg(120)->Arg(1200)->Arg(12000)->Unit(benchmark::kMicrosecond);

}  // namespace

// Editor costs that grow with the panel: a frame after one knob moved, a full
// frame, and one incoming MIDI message offered to every control.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "HeadlessEditor.h"
#include "IControls.h"
#include "IGraphics.h"
#include "IPlugVST2.h"
#include "PngWriter.h"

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
  }
}
BENCHMARK(BM_FrameAfterOneKnobMoved)->Unit(benchmark::kMicrosecond);

void BM_FullFrame(benchmark::State& state) {
  Editor e;
  for (auto _ : state) {
    e.G().SetAllControlsDirty();
    benchmark::DoNotOptimize(e.G().DrawFrame());
  }
}
BENCHMARK(BM_FullFrame)->Unit(benchmark::kMicrosecond);

void BM_MidiOfferedToEveryControl(benchmark::State& state) {
  Editor e;
  const IMidiMsg msg(0, 0xB0, 7, 64);
  for (auto _ : state) e.G().DeliverMidi(msg);
}
BENCHMARK(BM_MidiOfferedToEveryControl);

}  // namespace

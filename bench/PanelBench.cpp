// The products' editors: opening each at its largest view (Veradon 1202 x
// 634, Quobric 1209 x 516, Halvorn 1039 x 548: layout, OnUIOpen and the first frame, as the
// host's editor-open call and the first paint do); on Veradon, opening again,
// what each further editor keeps, frames after a knob moved, a full redraw
// and a page switch, the memory of 100 offscreen page switches, and a burst
// of 1,000 control changes from the instrument applied in one timer tick.
#include <benchmark/benchmark.h>

#include <cstddef>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "core/ProductCore.h"
#include "framework/graphics/FwkGL.h"
#include "framework/graphics/IControls.h"
#include "framework/graphics/IGraphics.h"
#include "framework/vst2/vst2_abi.h"
#include "panel/ProductPanel.h"
#include "products/halvorn/HalvornDefinition.h"
#include "products/quobric/QuobricDefinition.h"
#include "products/veradon/VeradonDefinition.h"

namespace {

intptr_t FWK_VST2_CALL HostCallback(vst2::AEffect*, int32_t opcode, int32_t, intptr_t, void*, float) {
  if (opcode == vst2::audioMasterVersion) return 2400;
  return opcode == vst2::audioMasterProcessEvents ? 1 : 0;
}

// One plug-in of a product in a silent host.
class Instance {
 public:
  explicit Instance(const ProductDefinition& def = kVeradon)
      : mEffect(static_cast<vst2::AEffect*>(
            MakeVST2Plugin(reinterpret_cast<void*>(&HostCallback),
                           [&def](const InstanceInfo& info) { return new ProductCore(info, def); }))) {
    Dispatch(vst2::effOpen);
    Dispatch(vst2::effSetBlockSize, 0, 64);
    Plug().SetMidiActive(true);
    Process();
  }
  ~Instance() {
    Dispatch(vst2::effEditClose);
    Dispatch(vst2::effClose);
  }
  Instance(const Instance&) = delete;
  Instance& operator=(const Instance&) = delete;

  intptr_t Dispatch(int32_t opcode, int32_t index = 0, intptr_t value = 0, void* ptr = nullptr) {
    return mEffect->dispatcher(mEffect, opcode, index, value, ptr, 0.f);
  }
  ProductCore& Plug() { return *static_cast<ProductCore*>(static_cast<IPlugVST2*>(mEffect->object)); }
  // One block: the editor's MIDI goes to the switchboard and out.
  void Process() {
    float* outs[2] = {mOut[0], mOut[1]};
    mEffect->processReplacing(mEffect, nullptr, outs, 64);
  }
  // The instrument's messages as one event list.
  void Deliver(const std::vector<vst2::MidiEvent>& events) {
    std::vector<unsigned char> list(offsetof(vst2::Events, events) + events.size() * sizeof(vst2::Event*));
    auto* head = reinterpret_cast<vst2::Events*>(list.data());
    head->numEvents = static_cast<int32_t>(events.size());
    auto** slots = reinterpret_cast<const vst2::MidiEvent**>(list.data() + offsetof(vst2::Events, events));
    for (std::size_t i = 0; i < events.size(); ++i) slots[i] = &events[i];
    Dispatch(vst2::effProcessEvents, 0, 0, head);
  }

 private:
  vst2::AEffect* mEffect;
  float mOut[2][64] = {};
};

// Waits until the software renderer has finished the frame's pixels: the
// clock of a frame benchmark stops only then.
void FinishFrame() { glFinish(); }

// Resident and peak resident memory of this process, in kB.
long StatusKb(const char* field) {
  std::ifstream f("/proc/self/status");
  std::string line;
  const std::size_t n = std::strlen(field);
  while (std::getline(f, line))
    if (line.compare(0, n, field) == 0) return std::stol(line.substr(n + 1));
  return -1;
}
long RssKb() { return StatusKb("VmRSS"); }
long PeakRssKb() { return StatusKb("VmHWM"); }
// Makes the peak start again from the present resident size.
void ResetPeakRss() {
  std::ofstream f("/proc/self/clear_refs");
  f << "5";
}

// The first shown knob bound to a parameter, or null.
IControl* ShownKnob(IGraphics& g) {
  for (int i = 0; i < g.NControls(); ++i) {
    IControl* c = g.GetControl(i);
    if (dynamic_cast<IBKnobControl*>(c) && !c->IsHidden() && c->GetParamIdx() >= 0) return c;
  }
  return nullptr;
}

// Presses and releases the control, as a click on it does.
void ClickOn(IGraphics& g, const IControl& c) {
  const IRECT r = c.GetRECT();
  g.OnMouseDown(r.MW(), r.MH(), IMouseMod(true));
  g.OnMouseUp(r.MW(), r.MH(), IMouseMod(true));
}

void BM_EditorOpenAtTheLargestView(benchmark::State& state, const ProductDefinition& def) {
  Instance instance(def);
  ProductCore& core = instance.Plug();
  PanelOf(core).mShowMonitor = 1;
  PanelOf(core).mShowMixer = 1;
  const int width = def.editorWidth + kMonitorPanelWidth;
  const int height = def.editorHeight + kBottomStripHeight;
  for (auto _ : state) {
    instance.Dispatch(vst2::effEditOpen);
    IGraphics* g = instance.Plug().GetUI();
    if (!g || g->Width() != width || g->Height() != height) {
      state.SkipWithError("the editor did not open at its largest view");
      break;
    }
    benchmark::DoNotOptimize(g->DrawFrame());
    FinishFrame();
    state.PauseTiming();
    instance.Dispatch(vst2::effEditClose);
    state.ResumeTiming();
  }
}
BENCHMARK_CAPTURE(BM_EditorOpenAtTheLargestView, Veradon, kVeradon)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_CAPTURE(BM_EditorOpenAtTheLargestView, Quobric, kQuobric)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_CAPTURE(BM_EditorOpenAtTheLargestView, Halvorn, kHalvorn)->Unit(benchmark::kMillisecond)->UseRealTime();

// The editor opened again at the default view (962 x 500), as a musician
// does many times a session: the host's open call, then (arg 1) the first
// frame, finished.
void BM_EditorOpenAfterTheFirst(benchmark::State& state) {
  Instance instance;
  instance.Dispatch(vst2::effEditOpen);
  instance.Dispatch(vst2::effEditClose);
  const bool frame = state.range(0) != 0;
  for (auto _ : state) {
    instance.Dispatch(vst2::effEditOpen);
    IGraphics* g = instance.Plug().GetUI();
    if (!g) {
      state.SkipWithError("the editor did not open");
      break;
    }
    if (frame) {
      benchmark::DoNotOptimize(g->DrawFrame());
      FinishFrame();
    }
    state.PauseTiming();
    instance.Dispatch(vst2::effEditClose);
    state.ResumeTiming();
  }
}
BENCHMARK(BM_EditorOpenAfterTheFirst)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime();

// What each further open editor of the product keeps resident: 20 instances,
// each with its editor open and drawn.
void BM_MemoryPerOpenEditor(benchmark::State& state) {
  constexpr int kEditors = 20;
  for (auto _ : state) {
    std::vector<std::unique_ptr<Instance>> instances;
    for (int i = 0; i < kEditors; ++i) instances.push_back(std::make_unique<Instance>());
    // The first editor pays for what every later one shares.
    instances[0]->Dispatch(vst2::effEditOpen);
    instances[0]->Plug().GetUI()->DrawFrame();
    FinishFrame();
    const long before = RssKb();
    long opened = 0;
    for (int i = 1; i < kEditors; ++i) {
      const long start = RssKb();
      instances[static_cast<std::size_t>(i)]->Dispatch(vst2::effEditOpen);
      opened += RssKb() - start;
      instances[static_cast<std::size_t>(i)]->Plug().GetUI()->DrawFrame();
      FinishFrame();
    }
    const long after = RssKb();
    const double n = static_cast<double>(kEditors - 1);
    state.counters["MB_per_further_editor"] = static_cast<double>(after - before) / 1024.0 / n;
    // Of that, the opening (context, layout) before the first frame.
    state.counters["MB_of_it_before_drawing"] = static_cast<double>(opened) / 1024.0 / n;
  }
}
BENCHMARK(BM_MemoryPerOpenEditor)->Unit(benchmark::kMillisecond)->Iterations(1);

// One knob of the main page moved (as the instrument or the mouse moves it),
// then the frame that shows it, at the default view (962 x 500).
void BM_FrameAfterOneKnobMoved(benchmark::State& state) {
  Instance instance;
  instance.Dispatch(vst2::effEditOpen);
  IGraphics& g = *instance.Plug().GetUI();
  g.DrawFrame();
  FinishFrame();
  IControl* knob = ShownKnob(g);
  if (!knob) {
    state.SkipWithError("no knob shown");
    return;
  }
  double v = 0.0;
  for (auto _ : state) {
    v = v > 0.99 ? 0.0 : v + 0.01;
    knob->SetValue(v);
    knob->SetDirty(false);
    benchmark::DoNotOptimize(g.DrawFrame());
    FinishFrame();
  }
}
BENCHMARK(BM_FrameAfterOneKnobMoved)->Unit(benchmark::kMicrosecond)->UseRealTime();

// The pixels the last frame filled, in window areas.
double LastFrameWindowsFilled(const IGraphics& g) {
  return static_cast<double>(g.GetLastFrameStats().filledPixels) /
         (static_cast<double>(g.WindowWidth()) * static_cast<double>(g.WindowHeight()));
}

// The pixels a full frame fills, in window areas (outside the clock).
double WindowsFilled(IGraphics& g) {
  g.SetCountFilledPixels(true);
  g.SetAllControlsDirty();
  g.DrawFrame();
  g.SetCountFilledPixels(false);
  return LastFrameWindowsFilled(g);
}

// The open editor's "add" and "main" page buttons; false, the benchmark
// skipped, when the product has none.
bool FindPageButtons(Instance& instance, benchmark::State& state, IControl* (&pages)[2]) {
  IGraphics& g = *instance.Plug().GetUI();
  const ProductDefinition& def = instance.Plug().Def();
  pages[0] = g.GetControlWithTag(def.pageAddTag);
  pages[1] = g.GetControlWithTag(def.pageMainTag);
  if (pages[0] && pages[1]) return true;
  state.SkipWithError("no page buttons");
  return false;
}

// Everything redrawn, at the default view. Counter: how many times the frame
// fills the window's area.
void BM_FullRedraw(benchmark::State& state) {
  Instance instance;
  instance.Dispatch(vst2::effEditOpen);
  IGraphics& g = *instance.Plug().GetUI();
  state.counters["windows_filled"] = WindowsFilled(g);
  for (auto _ : state) {
    g.SetAllControlsDirty();
    benchmark::DoNotOptimize(g.DrawFrame());
    FinishFrame();
  }
}
BENCHMARK(BM_FullRedraw)->Unit(benchmark::kMillisecond)->UseRealTime();

// A click on the other page's button and the frame that shows that page.
void BM_PageSwitch(benchmark::State& state) {
  Instance instance;
  instance.Dispatch(vst2::effEditOpen);
  IGraphics& g = *instance.Plug().GetUI();
  IControl* pages[2] = {};
  if (!FindPageButtons(instance, state, pages)) return;
  g.DrawFrame();
  FinishFrame();
  // Counters, outside the clock: the areas a switch redraws and how many
  // times it fills the window's area.
  g.SetCountFilledPixels(true);
  ClickOn(g, *pages[0]);
  g.DrawFrame();
  state.counters["areas"] = g.GetLastFrameStats().areas;
  state.counters["control_draws"] = g.GetLastFrameStats().controlDraws;
  state.counters["windows_filled"] = LastFrameWindowsFilled(g);
  g.SetCountFilledPixels(false);
  int i = 1;
  for (auto _ : state) {
    ClickOn(g, *pages[i++ % 2]);
    benchmark::DoNotOptimize(g.DrawFrame());
    FinishFrame();
  }
}
BENCHMARK(BM_PageSwitch)->Unit(benchmark::kMillisecond)->UseRealTime();

// 100 page switches in an offscreen editor, each drawn as the frame timer
// draws it (nobody reads the pixels back): how far the resident memory
// climbs above where it started.
void BM_HundredOffscreenPageSwitches(benchmark::State& state) {
  Instance instance;
  instance.Dispatch(vst2::effEditOpen);
  IGraphics& g = *instance.Plug().GetUI();
  IControl* pages[2] = {};
  if (!FindPageButtons(instance, state, pages)) return;
  // Two switches first, so that both pages' first drawing is behind us.
  for (int i = 0; i < 2; ++i) {
    ClickOn(g, *pages[i % 2]);
    g.DrawFrame();
  }
  FinishFrame();
  for (auto _ : state) {
    ResetPeakRss();
    const long before = RssKb();
    for (int i = 0; i < 100; ++i) {
      ClickOn(g, *pages[i % 2]);
      g.DrawFrame();
    }
    const long peak = PeakRssKb();
    FinishFrame();
    state.counters["peak_RSS_growth_MB"] = static_cast<double>(peak - before) / 1024.0;
  }
}
BENCHMARK(BM_HundredOffscreenPageSwitches)->Unit(benchmark::kMillisecond)->Iterations(1);

void BM_ThousandControlChangesInOneTick(benchmark::State& state) {
  Instance instance;
  instance.Dispatch(vst2::effEditOpen);
  // Every controller a Veradon control follows, in turn, on channel 1.
  std::vector<int> numbers;
  for (int p = 0; p < kVeradon.numParams; ++p)
    if (kVeradon.midiCCKind[p] == kMidiKindCC && kVeradon.midiCCNumber[p] >= 0)
      numbers.push_back(kVeradon.midiCCNumber[p]);
  std::vector<vst2::MidiEvent> burst(1000);
  int round = 0;
  for (auto _ : state) {
    state.PauseTiming();
    ++round;
    for (std::size_t i = 0; i < burst.size(); ++i) {
      vst2::MidiEvent& e = burst[i];
      e = vst2::MidiEvent{};
      e.type = vst2::kEventTypeMidi;
      e.byteSize = sizeof(vst2::MidiEvent);
      e.midiData[0] = static_cast<char>(0xB0);
      e.midiData[1] = static_cast<char>(numbers[i % numbers.size()]);
      e.midiData[2] = static_cast<char>((i + static_cast<std::size_t>(round)) % 128);
    }
    instance.Deliver(burst);
    state.ResumeTiming();
    instance.Plug().OnTimer();
    state.PauseTiming();
    instance.Process();
    state.ResumeTiming();
  }
  state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(burst.size()));
}
BENCHMARK(BM_ThousandControlChangesInOneTick)->Unit(benchmark::kMillisecond);

}  // namespace

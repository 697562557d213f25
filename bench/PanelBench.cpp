// The products' editors: opening each at its largest view (Veradon 1202 x
// 634, Quobric 1209 x 516, Halvorn 1039 x 548: layout, OnUIOpen and the first frame, as the
// host's editor-open call and the first paint do), and on Veradon a burst of
// 1,000 control changes from the instrument applied to the panel in one timer
// tick.
#include <benchmark/benchmark.h>

#include <cstddef>
#include <memory>
#include <vector>

#include "core/ProductCore.h"
#include "framework/graphics/FwkGL.h"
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
  explicit Instance(const ProductDefinition& def)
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
    glFinish();  // the clock stops when the software renderer has the pixels
    state.PauseTiming();
    instance.Dispatch(vst2::effEditClose);
    state.ResumeTiming();
  }
}
BENCHMARK_CAPTURE(BM_EditorOpenAtTheLargestView, Veradon, kVeradon)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_EditorOpenAtTheLargestView, Quobric, kQuobric)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_EditorOpenAtTheLargestView, Halvorn, kHalvorn)->Unit(benchmark::kMillisecond);

void BM_ThousandControlChangesInOneTick(benchmark::State& state) {
  Instance instance(kVeradon);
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

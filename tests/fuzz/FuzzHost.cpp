#include "tests/fuzz/FuzzHost.h"

#include "FuzzProducts.h"  // generated: includes and FWK_FUZZ_PRODUCTS(X)
#include "core/ProductCore.h"

using namespace vst2;

namespace {

// The fuzz targets drive one plug-in at a time on one thread.
FuzzHost* gCurrent = nullptr;

template <const ProductDefinition& Def>
void* Make(void* hostCallback) {
  return MakeVST2Plugin(hostCallback, [](const InstanceInfo& info) { return new ProductCore(info, Def); });
}

}  // namespace

const std::vector<FuzzProduct>& FuzzProducts() {
#define FWK_FUZZ_ROW(Name, definition) FuzzProduct{#Name, &Make<definition>},
  static const std::vector<FuzzProduct> products = {FWK_FUZZ_PRODUCTS(FWK_FUZZ_ROW)};
#undef FWK_FUZZ_ROW
  return products;
}

FuzzHost::FuzzHost(const FuzzProduct& product) {
  gCurrent = this;
  mEffect = static_cast<AEffect*>(product.make(reinterpret_cast<void*>(&FuzzHost::Callback)));
  FUZZ_CHECK(mEffect != nullptr);
  FUZZ_CHECK(mEffect->magic == kMagic);
}

FuzzHost::~FuzzHost() {
  Dispatch(effClose);
  gCurrent = nullptr;
}

intptr_t FWK_VST2_CALL FuzzHost::Callback(AEffect* /*e*/, int32_t opcode, int32_t /*index*/, intptr_t /*value*/,
                                          void* ptr, float /*opt*/) {
  if (opcode == audioMasterVersion) return 2400;
  if (opcode != audioMasterProcessEvents || !gCurrent || !ptr) return 0;
  const auto* list = static_cast<const Events*>(ptr);
  // The pointer array runs past the two entries the declaration shows.
  const auto* slots = reinterpret_cast<const Event* const*>(static_cast<const char*>(ptr) + offsetof(Events, events));
  for (int32_t i = 0; i < list->numEvents; ++i) {
    const Event* ev = slots[i];
    FUZZ_CHECK(ev != nullptr);
    FUZZ_CHECK(ev->type == kEventTypeMidi);
    FUZZ_CHECK(ev->byteSize == static_cast<int32_t>(sizeof(MidiEvent)));
    const auto* me = reinterpret_cast<const MidiEvent*>(ev);
    HostMidi m;
    m.delta = me->deltaFrames;
    for (int b = 0; b < 3; ++b) m.bytes[b] = static_cast<uint8_t>(me->midiData[b]);
    gCurrent->mReceived.push_back(m);
  }
  return 1;
}

void FuzzHost::Open() {
  Dispatch(effOpen);
  Dispatch(effSetSampleRate, 0, 0, nullptr, 48000.f);
  Dispatch(effSetBlockSize, 0, 256);
  Dispatch(effMainsChanged, 0, 1);
}

void FuzzHost::Process(int frames, bool useDouble) {
  const int outs = mEffect->numOutputs;
  FUZZ_CHECK(outs >= 0 && outs <= 2);
  const auto n = static_cast<std::size_t>(frames > 0 ? frames : 0);
  if (useDouble) {
    double* ptrs[2] = {nullptr, nullptr};
    for (int c = 0; c < outs; ++c) {
      mDouble[c].assign(n + 1, 1.0);
      ptrs[c] = mDouble[c].data();
    }
    mEffect->processDoubleReplacing(mEffect, nullptr, ptrs, frames);
    for (int c = 0; c < outs; ++c)
      for (std::size_t i = 0; i < n; ++i) FUZZ_CHECK(mDouble[c][i] == 0.0);
  } else {
    float* ptrs[2] = {nullptr, nullptr};
    for (int c = 0; c < outs; ++c) {
      mFloat[c].assign(n + 1, 1.f);
      ptrs[c] = mFloat[c].data();
    }
    mEffect->processReplacing(mEffect, nullptr, ptrs, frames);
    for (int c = 0; c < outs; ++c)
      for (std::size_t i = 0; i < n; ++i) FUZZ_CHECK(mFloat[c][i] == 0.f);
  }
  // The sample past the block is the host's: the plug-in must not write it.
  for (int c = 0; c < outs; ++c) FUZZ_CHECK(useDouble ? mDouble[c][n] == 1.0 : mFloat[c][n] == 1.f);
}

intptr_t FuzzHost::Deliver(const std::vector<HostMidi>& events) {
  std::vector<MidiEvent> storage(events.size());
  // A count, a reserved field, then one pointer per event.
  std::vector<unsigned char> listBytes(offsetof(Events, events) + (events.size() + 1) * sizeof(Event*), 0);
  auto* list = reinterpret_cast<Events*>(listBytes.data());
  list->numEvents = static_cast<int32_t>(events.size());
  auto** slots = reinterpret_cast<Event**>(listBytes.data() + offsetof(Events, events));
  for (std::size_t i = 0; i < events.size(); ++i) {
    MidiEvent& me = storage[i];
    me.type = events[i].type;
    me.byteSize = static_cast<int32_t>(sizeof(MidiEvent));
    me.deltaFrames = events[i].delta;
    for (int b = 0; b < 3; ++b) me.midiData[b] = static_cast<char>(events[i].bytes[b]);
    slots[i] = reinterpret_cast<Event*>(&me);
  }
  return Dispatch(effProcessEvents, 0, 0, list);
}

std::vector<HostMidi> FuzzHost::Take() {
  std::vector<HostMidi> out;
  out.swap(mReceived);
  return out;
}

void FuzzHost::CheckOwnMessages(const std::vector<HostMidi>& events) {
  for (const HostMidi& m : events) {
    FUZZ_CHECK(m.delta == 0);  // own messages go out at the start of the block
    FUZZ_CHECK(m.bytes[0] == 0xB0 || m.bytes[0] == 0xC0);
    FUZZ_CHECK(m.bytes[1] < 0x80);
    FUZZ_CHECK(m.bytes[2] < 0x80);
  }
}

/*
 * Makes each linked product's plug-in inside the shared Host, through MakeVST2Plugin with a
 * ProductCore factory. It wraps the host's calls in FUZZ_CHECK, which aborts on any failure.
 * FuzzProducts expands the generated product list into a fixed static table. A FuzzHost is built
 * from one table row, and Open must run before Process or Dispatch. Deliver turns HostMidi into
 * host events, and Take turns what the plug-in handed back into HostMidi after checking each
 * event.
 */
#include "tests/fuzz/FuzzHost.h"

#include <string>

#include "FuzzProducts.h"  // generated: includes and FWK_FUZZ_PRODUCTS(X)
#include "core/ProductCore.h"

using namespace vst2;

const std::vector<FuzzProduct>& FuzzProducts() {
// For a row named Foo, this expands to FuzzProduct{"Foo", &kFoo}, pairing the product's name
// string with its definition.
#define FWK_FUZZ_ROW(Name) FuzzProduct{#Name, &k##Name},
  static const std::vector<FuzzProduct> products = {FWK_FUZZ_PRODUCTS(FWK_FUZZ_ROW)};
#undef FWK_FUZZ_ROW
  return products;
}

FuzzHost::FuzzHost(const FuzzProduct& product) {
  std::string error;
  mHost = Host::Create(
      [&product](HostCallback callback) {
        const ProductDefinition* def = product.def;
        return static_cast<AEffect*>(MakeVST2Plugin(reinterpret_cast<void*>(callback), [def](const InstanceInfo& info) {
          return new ProductCore(info, *def);
        }));
      },
      error, product.name);
  // Prints the product's name and the host's error before the check aborts.
  if (!mHost) std::fprintf(stderr, "%s: %s\n", product.name, error.c_str());
  FUZZ_CHECK(mHost != nullptr);
}

FuzzHost::~FuzzHost() = default;

void FuzzHost::Open() {
  mHost->SetSampleRate(48000.0);
  mHost->SetBlockSize(256);
  mHost->Open();
}

void FuzzHost::Process(int frames, bool useDouble) {
  FUZZ_CHECK(Effect()->numOutputs >= 0 && Effect()->numOutputs <= 2);
  FUZZ_CHECK(mHost->ProcessFrames(frames, useDouble) == 0.0);
  FUZZ_CHECK(!mHost->WrotePastBlock());
}

intptr_t FuzzHost::Deliver(const std::vector<HostMidi>& events) {
  std::vector<Host::OutEvent> list;
  for (const HostMidi& m : events) {
    Host::OutEvent e;
    e.type = m.type;
    e.deltaFrames = m.delta;
    for (int b = 0; b < 3; ++b) e.midi[b] = m.bytes[b];
    list.push_back(e);
  }
  return mHost->SendEvents(list);
}

std::vector<HostMidi> FuzzHost::Take() {
  // Null slots are checked before the events are read, so a list that had one fails even if its
  // other events are valid.
  FUZZ_CHECK(mHost->TakeNullEvents() == 0);
  std::vector<HostMidi> out;
  for (const Host::OutEvent& e : mHost->TakeEvents()) {
    FUZZ_CHECK(e.type == kEventTypeMidi);
    FUZZ_CHECK(e.byteSize == static_cast<int32_t>(sizeof(MidiEvent)));
    HostMidi m;
    m.delta = e.deltaFrames;
    for (int b = 0; b < 3; ++b) m.bytes[b] = e.midi[b];
    out.push_back(m);
  }
  return out;
}

void FuzzHost::CheckOwnMessages(const std::vector<HostMidi>& events) {
  for (const HostMidi& m : events) {
    FUZZ_CHECK(m.delta == 0);  // own messages go out at the start of the block
    // Status 0xB0 or 0xC0 is a control or program change on channel 1. Both data bytes must be
    // 7-bit.
    FUZZ_CHECK(m.bytes[0] == 0xB0 || m.bytes[0] == 0xC0);
    FUZZ_CHECK(m.bytes[1] < 0x80);
    FUZZ_CHECK(m.bytes[2] < 0x80);
  }
}

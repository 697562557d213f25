#pragma once
// The fuzz targets' view of a product in the shared VST2 host
// (tools/fwkhost/Host): makes it through the same entry as its binary, drives
// it through the plug-in record, and checks what the plug-in hands the host.
// A failed check aborts, which libFuzzer reports with the input that caused it.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "framework/vst2/IPlugVST2.h"
#include "framework/vst2/vst2_abi.h"
#include "tools/fwkhost/Host.h"

#define FUZZ_CHECK(cond)                                                                  \
  do {                                                                                    \
    if (!(cond)) {                                                                        \
      std::fprintf(stderr, "fuzz check failed: %s (%s:%d)\n", #cond, __FILE__, __LINE__); \
      std::abort();                                                                       \
    }                                                                                     \
  } while (0)

struct ProductDefinition;

struct FuzzProduct {
  const char* name;
  const ProductDefinition* def;  // built as its binary's entry builds it
};

// Every product linked into the fuzz targets, in a fixed order.
const std::vector<FuzzProduct>& FuzzProducts();

// One short MIDI event as the host hands it over or receives it.
struct HostMidi {
  int32_t type = vst2::kEventTypeMidi;
  int32_t delta = 0;
  uint8_t bytes[3] = {0, 0, 0};

  bool operator==(const HostMidi& o) const {
    return type == o.type && delta == o.delta && bytes[0] == o.bytes[0] && bytes[1] == o.bytes[1] &&
           bytes[2] == o.bytes[2];
  }
};

class FuzzHost {
 public:
  explicit FuzzHost(const FuzzProduct& product);
  ~FuzzHost();
  FuzzHost(const FuzzHost&) = delete;
  FuzzHost& operator=(const FuzzHost&) = delete;

  vst2::AEffect* Effect() const { return mHost->Effect(); }
  IPlugVST2& Plug() const { return *static_cast<IPlugVST2*>(Effect()->object); }
  intptr_t Dispatch(int32_t opcode, int32_t index = 0, intptr_t value = 0, void* ptr = nullptr, float opt = 0.f) {
    return mHost->Dispatch(opcode, index, value, ptr, opt);
  }

  // effOpen, sample rate, block size, mains on, start processing.
  void Open();
  // One block through processReplacing (or processDoubleReplacing); checks
  // that the plug-in silenced every output sample and wrote nothing past them.
  void Process(int frames, bool useDouble);
  // effProcessEvents with these events in one list; returns its answer.
  intptr_t Deliver(const std::vector<HostMidi>& events);
  // What the plug-in handed the host since the last call; checks that every
  // event is a whole MIDI event.
  std::vector<HostMidi> Take();

  // The plug-in's own messages: channel 1 control or program changes with
  // delta -2 and 7-bit data.
  static void CheckOwnMessages(const std::vector<HostMidi>& events);

 private:
  std::unique_ptr<Host> mHost;
};

// libFuzzer's start-up hook: with FWK_FUZZ_SEEDS set to a folder, the target
// writes its seed corpus there and stops (run_fuzz.sh uses this).
#define FWK_FUZZ_SEED_HOOK(writeSeeds)                     \
  extern "C" int LLVMFuzzerInitialize(int*, char***) {     \
    if (const char* dir = std::getenv("FWK_FUZZ_SEEDS")) { \
      writeSeeds(dir);                                     \
      std::exit(0);                                        \
    }                                                      \
    return 0;                                              \
  }

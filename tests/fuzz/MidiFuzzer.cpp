// Fuzz target: what a host hands a product at run time. Arbitrary event
// lists through effProcessEvents, interleaved with host parameter changes,
// program selection, text queries and process calls of any length.
//
// Input: one byte choosing the product, then operations until the input
// ends, each an opcode byte and its operands (see the switch below).
// FWK_FUZZ_SEEDS=<dir> writes a seed corpus there and exits.
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "tests/fuzz/FuzzHost.h"
#include "tests/fuzz/FuzzInput.h"

using namespace vst2;

namespace {

enum Op : uint8_t {
  kOpEvents,         // count (0-16), then per event: flags, [type], [delta], 3 bytes
  kOpSetParameter,   // index (u16), value kind (u8), value (u16 or float bits)
  kOpProcess,        // frames (u16, 0-2048)
  kOpProcessDouble,  // frames (u16, 0-2048)
  kOpSetProgram,     // program (u8, 0-2)
  kOpQueryText,      // what (u8), index (u16)
  kOpBlockSize,      // frames (u16, 0-4096)
  kOpTextToValue,    // index (u16), up to 16 characters (u8 length)
  kNumOps
};

// Event flags: bit 7 an arbitrary event type follows; bits 0-1 the delta:
// 0, -2 (the mark the plug-in once gave its own messages), one byte, or 32 bits.
constexpr uint8_t kFlagType = 0x80;

int ParamIndex(FuzzInput& in, int numParams) { return static_cast<int>(in.U16() % (numParams + 4)) - 2; }

// The instrument's events that go out again with the next block:
// well-formed notes (a status byte, then two data bytes) that are not before
// the block. Nothing from the host counts as the plug-in's own.
std::vector<HostMidi> Passed(const std::vector<HostMidi>& in) {
  std::vector<HostMidi> out;
  for (const HostMidi& e : in) {
    if (e.type != kEventTypeMidi || e.delta < 0) continue;
    const uint8_t s = e.bytes[0];
    if (s >= 0x80 && s < 0xA0 && e.bytes[1] < 0x80 && e.bytes[2] < 0x80) out.push_back(e);
  }
  return out;
}

void CheckText(FuzzHost& host, int32_t opcode, int index) {
  // Hosts give at least 64 bytes; nothing may be written past them.
  unsigned char text[256];
  std::memset(text, 0x5A, sizeof text);
  host.Dispatch(opcode, index, 0, text);
  FUZZ_CHECK(std::memchr(text, 0, 64) != nullptr || text[0] == 0x5A);
  for (std::size_t i = 64; i < sizeof text; ++i) FUZZ_CHECK(text[i] == 0x5A);
}

void WriteSeeds(const std::string& dir) {
  const auto& products = FuzzProducts();
  for (std::size_t k = 0; k < products.size(); ++k) {
    const std::string p = products[k].name;
    const auto product = static_cast<unsigned>(k);
    // clang-format off
    // A knob, then the instrument: a note with an offset, its link signal, a program.
    SeedWriter()
        .U8(product)
        .U8(kOpSetParameter).U16(4).U8(0).U16(0x8000)
        .U8(kOpProcess).U16(256)
        .U8(kOpEvents).U8(3)
        .U8(2).U8(5).U8(0x90).U8(60).U8(100)
        .U8(0).U8(0xB0).U8(0).U8(2)
        .U8(0).U8(0xC0).U8(7).U8(0)
        .U8(kOpProcess).U16(256)
        .Save(dir, p + "-knob-and-notes");
    // An event carrying the plug-in's own mark, a program restore, a double block.
    SeedWriter()
        .U8(product)
        .U8(kOpEvents).U8(2)
        .U8(1).U8(0xB0).U8(7).U8(100)
        .U8(kFlagType | 3).U8(6).U32(0xFFFFFFFF).U8(0xF0).U8(1).U8(2)
        .U8(kOpSetProgram).U8(0)
        .U8(kOpProcessDouble).U16(512)
        .Save(dir, p + "-own-mark-and-program");
    // Text both ways, a block size change and a long block.
    SeedWriter()
        .U8(product)
        .U8(kOpQueryText).U8(2).U16(2)
        .U8(kOpTextToValue).U16(6).U8(3).Bytes("0.5", 3)
        .U8(kOpBlockSize).U16(32)
        .U8(kOpProcess).U16(2048)
        .Save(dir, p + "-text-and-blocks");
    // clang-format on
  }
}

}  // namespace

FWK_FUZZ_SEED_HOOK(WriteSeeds)

// One opened plug-in per product, made once: each input's work is the
// operations it names, not making and opening a plug-in. An input starts where
// the one before left the plug-in, after its program was selected again.
FuzzHost& HostFor(std::size_t product) {
  // Never freed, so that they stay reachable for the leak check at exit.
  static auto* hosts = new std::vector<FuzzHost*>(FuzzProducts().size(), nullptr);
  FuzzHost*& host = (*hosts)[product];
  if (!host) {
    host = new FuzzHost(FuzzProducts()[product]);
    host->Open();
  }
  return *host;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  if (size < 1) return 0;
  FuzzInput in(data, size);
  FuzzHost& host = HostFor(in.U8() % FuzzProducts().size());
  AEffect* e = host.Effect();
  const int numParams = e->numParams;

  host.Dispatch(effSetBlockSize, 0, 256);
  host.Dispatch(effSetProgram, 0, 0);
  host.Process(64, false);
  FuzzHost::CheckOwnMessages(host.Take());

  while (!in.Empty()) {
    const uint8_t op = in.U8() % kNumOps;
    switch (op) {
      case kOpEvents: {
        std::vector<HostMidi> events(in.U8() % 17);
        for (HostMidi& ev : events) {
          const uint8_t flags = in.U8();
          ev.type = (flags & kFlagType) ? static_cast<int32_t>(in.U8()) : kEventTypeMidi;
          switch (flags & 3) {
            case 0:
              ev.delta = 0;
              break;
            case 1:
              ev.delta = -2;
              break;
            case 2:
              ev.delta = in.U8();
              break;
            default:
              ev.delta = static_cast<int32_t>(in.U32());
              break;
          }
          for (uint8_t& b : ev.bytes) b = in.U8();
        }
        host.Deliver(events);
        FUZZ_CHECK(host.Take().empty());  // nothing before the block
        host.Process(16, false);
        // One list in time order: the notes by their deltas, those of one
        // delta as delivered, and those at or past the block's end on its
        // last frame; the own messages the block drained at its start.
        const std::vector<HostMidi> out = host.Take();
        auto byDelta = [](const HostMidi& a, const HostMidi& b) { return a.delta < b.delta; };
        std::vector<HostMidi> want = Passed(events);
        std::stable_sort(want.begin(), want.end(), byDelta);
        for (HostMidi& n : want) n.delta = std::min(n.delta, 15);
        std::vector<HostMidi> notes, own;
        for (const HostMidi& m : out) (m.bytes[0] >= 0x80 && m.bytes[0] < 0xA0 ? notes : own).push_back(m);
        FUZZ_CHECK(notes == want);
        FUZZ_CHECK(std::is_sorted(out.begin(), out.end(), byDelta));
        FuzzHost::CheckOwnMessages(own);
        break;
      }
      case kOpSetParameter: {
        const int index = ParamIndex(in, numParams);
        float value = 0.f;
        if (in.U8() < 0xF0) {
          value = static_cast<float>(in.U16()) / 65535.f * 1.2f - 0.1f;
        } else {
          const uint32_t bits = in.U32();
          std::memcpy(&value, &bits, sizeof value);
        }
        e->setParameter(e, index, value);
        if (index >= 0 && index < numParams) {
          const float now = e->getParameter(e, index);
          FUZZ_CHECK(now >= 0.f && now <= 1.f);
        }
        FUZZ_CHECK(host.Take().empty());
        break;
      }
      case kOpProcess:
      case kOpProcessDouble:
        host.Process(in.U16() % 2049, op == kOpProcessDouble);
        FuzzHost::CheckOwnMessages(host.Take());
        break;
      case kOpSetProgram:
        host.Dispatch(effSetProgram, 0, in.U8() % 3);
        FUZZ_CHECK(host.Dispatch(effGetProgram) == 0);
        FUZZ_CHECK(host.Take().empty());
        break;
      case kOpQueryText: {
        static const int32_t kQueries[] = {effGetParamName, effGetParamLabel, effGetParamDisplay,
                                           effGetProgramNameIndexed};
        const int32_t opcode = kQueries[in.U8() % 4];
        CheckText(host, opcode, ParamIndex(in, numParams));
        break;
      }
      case kOpBlockSize:
        host.Dispatch(effSetBlockSize, 0, in.U16() % 4097);
        break;
      case kOpTextToValue: {
        const int index = ParamIndex(in, numParams);
        char text[17] = {};
        const std::size_t len = in.U8() % 17;
        for (std::size_t i = 0; i < len; ++i) text[i] = static_cast<char>(in.U8());
        host.Dispatch(effString2Parameter, index, 0, text);
        if (index >= 0 && index < numParams) {
          const float now = e->getParameter(e, index);
          FUZZ_CHECK(now >= 0.f && now <= 1.f);
        }
        FUZZ_CHECK(host.Take().empty());
        break;
      }
      default:
        break;
    }
  }
  host.Process(64, true);
  FuzzHost::CheckOwnMessages(host.Take());
  return 0;
}

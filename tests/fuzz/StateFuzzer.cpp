// Fuzz target: a product's serialised state from arbitrary bytes, restored
// as the framework restores its program (UnserializeState, then the values go
// to the editor and, through OnParamChange, to the instrument).
//
// Input: one byte choosing the product, one byte choosing the start position
// (below 0xC0: 0; otherwise the byte less 0xE0, so -32 to 31), then the state.
// FWK_FUZZ_SEEDS=<dir> writes a seed corpus there and exits.
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "framework/plugin/IByteChunk.h"
#include "tests/fuzz/FuzzHost.h"
#include "tests/fuzz/FuzzInput.h"

namespace {

int StartPosition(uint8_t b) { return b < 0xC0 ? 0 : static_cast<int>(b) - 0xE0; }

// What restoring these bytes from this start position must do, by the rules
// of the serialised state: a 32-bit name length and the name, then one
// 8-byte value per parameter; the first value that is not all there makes
// that parameter 0.0 and ends reading.
struct Expected {
  int64_t result = -1;
  std::string name;
  std::vector<double> values;  // read, in index order
  int zeroed = -1;             // the parameter set to 0.0, if any
};

Expected Predict(const uint8_t* d, int64_t size, int64_t start, int numParams) {
  Expected e;
  int64_t pos = -1;
  if (start >= 0 && start + 4 <= size) {
    int32_t n = 0;
    std::memcpy(&n, d + start, 4);
    const int64_t end = start + 4 + n;
    if (n > 0 && end <= size) {
      e.name.assign(reinterpret_cast<const char*>(d + start + 4), static_cast<std::size_t>(n));
      e.name = e.name.c_str();  // the state name is text: it ends at a zero byte
    }
    pos = end;
  }
  if (pos < 0) {
    e.result = pos;
    return e;
  }
  for (int i = 0; i < numParams; ++i) {
    if (pos + 8 > size) {
      e.zeroed = i;
      pos = -1;
      break;
    }
    double v = 0.0;
    std::memcpy(&v, d + pos, 8);
    e.values.push_back(v);
    pos += 8;
  }
  e.result = pos;
  return e;
}

std::vector<float> Normalized(FuzzHost& host) {
  std::vector<float> out;
  for (int i = 0; i < host.Effect()->numParams; ++i) out.push_back(host.Effect()->getParameter(host.Effect(), i));
  return out;
}

void WriteSeeds(const std::string& dir) {
  const auto& products = FuzzProducts();
  for (std::size_t k = 0; k < products.size(); ++k) {
    FuzzHost host(products[k]);
    IByteChunk fresh;
    host.Plug().SerializeState(fresh);
    const std::string p = products[k].name;
    const auto* bytes = fresh.GetData();
    const auto size = static_cast<std::size_t>(fresh.Size());
    SeedWriter().U8(static_cast<unsigned>(k)).U8(0).Bytes(bytes, size).Save(dir, p + "-fresh");
    SeedWriter().U8(static_cast<unsigned>(k)).U8(0).Bytes(bytes, size / 2).Save(dir, p + "-short");
    SeedWriter().U8(static_cast<unsigned>(k)).U8(0xE4).U32(0xDEADBEEF).Bytes(bytes, size).Save(dir, p + "-at4");
    SeedWriter s50;
    s50.U8(static_cast<unsigned>(k)).U8(0).U32(1000);
    for (int i = 0; i < 46; ++i) s50.U8(static_cast<unsigned>(i));
    s50.Save(dir, p + "-long-name");
    SeedWriter huge;
    huge.U8(static_cast<unsigned>(k)).U8(0).U32(0x7FFFFFFF).Bytes(bytes + 4, size - 4);
    huge.Save(dir, p + "-huge-name");
    SeedWriter neg;
    neg.U8(static_cast<unsigned>(k)).U8(0).U32(static_cast<uint32_t>(-2)).Bytes(bytes + 4, size - 4);
    neg.Save(dir, p + "-negative-name");
    SeedWriter nan;
    const double values[] = {NAN, INFINITY, -INFINITY, 1e300, -1e300, 0.5};
    nan.U8(static_cast<unsigned>(k)).U8(0).U32(0);
    for (const double v : values) nan.Bytes(&v, 8);
    nan.Save(dir, p + "-odd-values");
  }
}

}  // namespace

FWK_FUZZ_SEED_HOOK(WriteSeeds)

// One opened plug-in per product, made once, with what its open call sent
// and its fresh values: each input's work is the restore it tests. Every
// input ends by selecting the program again, so the next starts fresh.
struct Session {
  explicit Session(const FuzzProduct& product) : host(product) {
    host.Open();
    host.Process(64, false);
    burst = host.Take();
    FuzzHost::CheckOwnMessages(burst);
    fresh = Normalized(host);
  }
  FuzzHost host;
  std::vector<HostMidi> burst;
  std::vector<float> fresh;
};

Session& SessionFor(std::size_t product) {
  // Never freed, so that they stay reachable for the leak check at exit.
  static auto* sessions = new std::vector<Session*>(FuzzProducts().size(), nullptr);
  Session*& session = (*sessions)[product];
  if (!session) session = new Session(FuzzProducts()[product]);
  return *session;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  if (size < 2) return 0;
  Session& session = SessionFor(data[0] % FuzzProducts().size());
  FuzzHost& host = session.host;
  const std::vector<HostMidi>& burst = session.burst;
  const std::vector<float>& fresh = session.fresh;
  const int start = StartPosition(data[1]);
  const uint8_t* state = data + 2;
  const auto stateSize = static_cast<int64_t>(size - 2);
  IByteChunk chunk;
  chunk.PutBytes(state, static_cast<int>(stateSize));

  IPlugVST2& plug = host.Plug();
  const int n = plug.NParams();

  // Every parameter away from its default, so that a value kept, read or
  // zeroed can be told apart. Set directly: what the restore sends is checked
  // below, this is only its starting point.
  for (int i = 0; i < n; ++i) plug.GetParam(i)->SetNormalized(0.37);
  std::vector<double> before;
  for (int i = 0; i < n; ++i) before.push_back(plug.GetParam(i)->Value());

  const Expected expected = Predict(state, stateSize, start, n);
  const int result = plug.UnserializeState(chunk, start);
  plug.OnRestoreState();
  if (expected.result >= 0)
    FUZZ_CHECK(result == expected.result);
  else
    FUZZ_CHECK(result < 0);

  for (int i = 0; i < n; ++i) {
    const IParam& p = *plug.GetParam(i);
    const double v = p.Value();
    FUZZ_CHECK(!std::isnan(v) && v >= p.GetMin() && v <= p.GetMax());
    if (i < static_cast<int>(expected.values.size()))
      FUZZ_CHECK(v == p.Constrain(expected.values[static_cast<std::size_t>(i)]));
    else if (i == expected.zeroed)
      FUZZ_CHECK(v == p.Constrain(0.0));
    else
      FUZZ_CHECK(v == before[static_cast<std::size_t>(i)]);
  }

  // The name went in first; it comes out first, then every value.
  IByteChunk out;
  FUZZ_CHECK(plug.SerializeState(out));
  int32_t nameLen = -1;
  FUZZ_CHECK(out.Get(&nameLen, 0) == 4);
  FUZZ_CHECK(nameLen == static_cast<int32_t>(expected.name.size()));
  FUZZ_CHECK(std::memcmp(out.GetData() + 4, expected.name.data(), expected.name.size()) == 0);
  FUZZ_CHECK(out.Size() == 4 + nameLen + 8 * n);

  // The restored set goes to the instrument whole, once.
  host.Process(64, false);
  const std::vector<HostMidi> restored = host.Take();
  FuzzHost::CheckOwnMessages(restored);
  FUZZ_CHECK(restored.size() == burst.size());

  // What was written restores to itself.
  FUZZ_CHECK(plug.UnserializeState(out, 0) == out.Size());
  IByteChunk again;
  plug.SerializeState(again);
  FUZZ_CHECK(again.Size() == out.Size() && std::memcmp(again.GetData(), out.GetData(), out.Size()) == 0);
  host.Process(64, false);
  FuzzHost::CheckOwnMessages(host.Take());

  // None of it touched the host's program: selecting it brings back the
  // fresh state and sends it as the open call did.
  host.Dispatch(vst2::effSetProgram, 0, 0);
  FUZZ_CHECK(Normalized(host) == fresh);
  host.Process(64, false);
  FUZZ_CHECK(host.Take() == burst);
  return 0;
}

#include "tests/support/TestHost.h"

#include <map>
#include <mutex>

namespace {
std::mutex gHostsLock;
std::map<const vst2::AEffect*, TestHost*>& Hosts() {
  static std::map<const vst2::AEffect*, TestHost*> hosts;
  return hosts;
}
}  // namespace

void TestHost::Attach(vst2::AEffect* effect) {
  mEffect = effect;
  std::lock_guard<std::mutex> lock(gHostsLock);
  Hosts()[effect] = this;
}

TestHost::~TestHost() {
  if (!mEffect) return;
  {
    std::lock_guard<std::mutex> lock(gHostsLock);
    Hosts().erase(mEffect);
  }
  mEffect->dispatcher(mEffect, vst2::effClose, 0, 0, nullptr, 0.f);
}

intptr_t TestHost::Callback(vst2::AEffect* e, int32_t opcode, int32_t index, intptr_t /*value*/, void* ptr, float opt) {
  if (opcode == vst2::audioMasterVersion) return 2400;
  TestHost* host = nullptr;
  {
    std::lock_guard<std::mutex> lock(gHostsLock);
    auto it = Hosts().find(e);
    if (it != Hosts().end()) host = it->second;
  }
  if (!host) return 0;
  if (opcode == vst2::audioMasterProcessEvents && ptr) {
    const auto* list = static_cast<const vst2::Events*>(ptr);
    for (int32_t i = 0; i < list->numEvents; ++i) {
      const auto* ev = reinterpret_cast<const vst2::MidiEvent*>(list->events[i]);
      if (ev->type != vst2::kEventTypeMidi) continue;
      host->mMidi.emplace_back(ev->deltaFrames, static_cast<uint8_t>(ev->midiData[0]),
                               static_cast<uint8_t>(ev->midiData[1]), static_cast<uint8_t>(ev->midiData[2]));
    }
    return 1;
  }
  if (opcode == vst2::audioMasterAutomate) {
    host->mAutomation.push_back(Automation{index, opt});
    return 1;
  }
  return 0;
}

intptr_t TestHost::Dispatch(int32_t opcode, int32_t index, intptr_t value, void* ptr, float opt) {
  return mEffect->dispatcher(mEffect, opcode, index, value, ptr, opt);
}

void TestHost::Open() {
  Dispatch(vst2::effOpen);
  Process();
}

void TestHost::SetPlain(int index, double plain) {
  const IParam* p = Base().GetParam(index);
  SetParameter(index, static_cast<float>(p->ToNormalized(plain)));
}

void TestHost::Receive(const IMidiMsg& msg) {
  vst2::MidiEvent ev{};
  ev.type = vst2::kEventTypeMidi;
  ev.byteSize = sizeof(ev);
  ev.deltaFrames = msg.mOffset;
  ev.midiData[0] = static_cast<char>(msg.mStatus);
  ev.midiData[1] = static_cast<char>(msg.mData1);
  ev.midiData[2] = static_cast<char>(msg.mData2);
  vst2::Events list{};
  list.numEvents = 1;
  list.events[0] = reinterpret_cast<vst2::Event*>(&ev);
  Dispatch(vst2::effProcessEvents, 0, 0, &list);
}

void TestHost::Process(int frames) {
  for (auto& o : mOut) o.assign(static_cast<std::size_t>(frames), 1.f);
  float* outs[2] = {mOut[0].data(), mOut[1].data()};
  mEffect->processReplacing(mEffect, nullptr, outs, frames);
}

std::vector<IMidiMsg> TestHost::TakeMidi() {
  std::vector<IMidiMsg> out;
  out.swap(mMidi);
  return out;
}

std::vector<TestHost::Automation> TestHost::TakeAutomation() {
  std::vector<Automation> out;
  out.swap(mAutomation);
  return out;
}

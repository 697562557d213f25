#include "tools/fwkhost/Host.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <map>
#include <utility>

using namespace vst2;

namespace {

// Which host each living plug-in belongs to, by its record.
std::mutex gHostsLock;
std::map<const AEffect*, Host*>& Hosts() {
  static std::map<const AEffect*, Host*> hosts;
  return hosts;
}
// A plug-in may call back before its entry has returned the record, when no
// host knows it yet: such calls reach the host whose entry is running. One
// entry runs at a time.
std::mutex gCreateLock;
Host* gCreating = nullptr;  // guarded by gHostsLock

// Larger than any text a plug-in may write for a name, label, display or
// vendor string, so a plug-in that ignores the limits still writes into our
// memory.
constexpr std::size_t kTextBuffer = 512;

constexpr float kOutputMark = 1.f;

// One block through `process`: silent inputs, outputs filled with the mark
// and each followed by one guard sample that belongs to the host. Returns the
// largest absolute sample left in the outputs; `wrotePast` tells whether the
// plug-in changed a guard sample.
template <typename T, typename Process>
double RunBlock(AEffect* effect, Process process, std::vector<std::vector<T>>& buffers, std::size_t frames,
                bool& wrotePast) {
  const auto nIn = static_cast<std::size_t>(std::max(effect->numInputs, 0));
  const auto nOut = static_cast<std::size_t>(std::max(effect->numOutputs, 0));
  buffers.assign(nIn + nOut, std::vector<T>(frames + 1, T(0)));
  std::vector<T*> ptrs;
  for (auto& b : buffers) ptrs.push_back(b.data());
  ptrs.push_back(nullptr);  // never empty, so data() is a valid array
  for (std::size_t c = nIn; c < nIn + nOut; ++c) std::fill(buffers[c].begin(), buffers[c].end(), T(kOutputMark));
  process(effect, ptrs.data(), ptrs.data() + nIn, static_cast<int32_t>(frames));
  double peak = 0.0;
  wrotePast = false;
  for (std::size_t c = nIn; c < nIn + nOut; ++c) {
    for (std::size_t i = 0; i < frames; ++i) peak = std::max(peak, std::fabs(static_cast<double>(buffers[c][i])));
    if (buffers[c][frames] != T(kOutputMark)) wrotePast = true;
  }
  return peak;
}

}  // namespace

std::unique_ptr<Host> Host::Load(const std::string& path, std::string& error) {
  std::unique_ptr<PluginModule> module = PluginModule::Load(path, error);
  if (!module) return nullptr;
  using ModuleEntry = AEffect*(FWK_VST2_CALL*)(HostCallback);
  const char* name = "VSTPluginMain";
  void* entry = module->Symbol(name);
  if (!entry) {
    name = "main";
    entry = module->Symbol(name);
  }
  if (!entry) {
    error = "no VSTPluginMain or main export in " + path;
    return nullptr;
  }
  std::unique_ptr<Host> host = Create(reinterpret_cast<ModuleEntry>(entry), error, name);
  // The module outlives the plug-in: members go after the destructor's Close.
  if (host) host->mModule = std::move(module);
  return host;
}

std::unique_ptr<Host> Host::Create(const Entry& entry, std::string& error, const char* entryName) {
  std::unique_ptr<Host> host(new Host());
  host->mEntryName = entryName;
  AEffect* effect = nullptr;
  {
    std::lock_guard<std::mutex> creating(gCreateLock);
    // Empties the slot however the entry ends, a throw included.
    struct Slot {
      explicit Slot(Host* h) { Set(h); }
      ~Slot() { Set(nullptr); }
      static void Set(Host* h) {
        std::lock_guard<std::mutex> lock(gHostsLock);
        gCreating = h;
      }
    } slot(host.get());
    effect = entry(&Host::Callback);
    std::lock_guard<std::mutex> lock(gHostsLock);
    if (effect && effect->magic == kMagic) Hosts()[effect] = host.get();
  }
  if (!effect) {
    error = "the entry returned no plug-in";
    return nullptr;
  }
  if (effect->magic != kMagic) {
    error = "the entry returned a record without the 'VstP' magic";
    return nullptr;
  }
  host->mEffect = effect;
  return host;
}

Host::~Host() {
  const AEffect* effect = mEffect;
  Close();
  // Only now: the plug-in may call back while it closes.
  std::lock_guard<std::mutex> lock(gHostsLock);
  if (effect) Hosts().erase(effect);
}

intptr_t FWK_VST2_CALL Host::Callback(AEffect* effect, int32_t opcode, int32_t index, intptr_t value, void* ptr,
                                      float opt) {
  if (opcode == audioMasterVersion) return 2400;
  Host* host = nullptr;
  {
    std::lock_guard<std::mutex> lock(gHostsLock);
    auto it = Hosts().find(effect);
    host = it != Hosts().end() ? it->second : gCreating;
  }
  return host ? host->OnCallback(opcode, index, value, ptr, opt) : 0;
}

intptr_t Host::OnCallback(int32_t opcode, int32_t index, intptr_t value, void* ptr, float opt) {
  switch (opcode) {
    case audioMasterProcessEvents: {
      const auto* list = static_cast<const vst2::Events*>(ptr);
      if (!list) return 0;
      // The pointer array runs past the two entries the declaration shows.
      const auto* slots =
          reinterpret_cast<const Event* const*>(static_cast<const char*>(ptr) + offsetof(vst2::Events, events));
      std::lock_guard<std::mutex> lock(mLogLock);
      ++mEventLists;
      for (int32_t i = 0; i < list->numEvents; ++i) {
        const Event* ev = slots[i];
        if (!ev) {
          ++mNullEvents;
          continue;
        }
        OutEvent out;
        out.type = ev->type;
        out.byteSize = ev->byteSize;
        out.deltaFrames = ev->deltaFrames;
        if (ev->type == kEventTypeMidi) {
          const auto* me = reinterpret_cast<const MidiEvent*>(ev);
          for (int b = 0; b < 3; ++b) out.midi[b] = static_cast<uint8_t>(me->midiData[b]);
        }
        mEvents.push_back(out);
      }
      return 1;
    }
    case audioMasterGetSampleRate:
      return static_cast<intptr_t>(mSampleRate);
    case audioMasterGetBlockSize:
      return mBlockSize;
    case audioMasterIdle:
    case audioMasterGetTime:
      return 0;
    default: {
      std::lock_guard<std::mutex> lock(mLogLock);
      mCalls.push_back(HostCall{opcode, index, value, opt});
      return (opcode == audioMasterAutomate || opcode == audioMasterBeginEdit || opcode == audioMasterEndEdit) ? 1 : 0;
    }
  }
}

intptr_t Host::Dispatch(int32_t opcode, int32_t index, intptr_t value, void* ptr, float opt) {
  if (!mEffect) return 0;
  return mEffect->dispatcher(mEffect, opcode, index, value, ptr, opt);
}

std::string Host::DispatchText(int32_t opcode, int32_t index) {
  char text[kTextBuffer] = {};
  Dispatch(opcode, index, 0, text, 0.f);
  text[kTextBuffer - 1] = '\0';
  return text;
}

intptr_t Host::CanDo(const std::string& what) {
  std::vector<char> text(what.begin(), what.end());
  text.push_back('\0');
  return Dispatch(effCanDo, 0, 0, text.data(), 0.f);
}

float Host::GetParameter(int index) const { return mEffect ? mEffect->getParameter(mEffect, index) : 0.f; }

void Host::SetParameter(int index, float normalized) {
  if (mEffect) mEffect->setParameter(mEffect, index, normalized);
}

void Host::Open() {
  if (!mEffect || mOpen) return;
  Dispatch(effOpen);
  Dispatch(effSetSampleRate, 0, 0, nullptr, static_cast<float>(mSampleRate));
  Dispatch(effSetBlockSize, 0, mBlockSize);
  Dispatch(effMainsChanged, 0, 1);
  Dispatch(effStartProcess);
  mOpen = true;
}

void Host::Close() {
  if (!mEffect) return;
  if (mOpen) {
    Dispatch(effStopProcess);
    Dispatch(effMainsChanged, 0, 0);
  }
  Dispatch(effClose);
  mEffect = nullptr;
  mOpen = false;
}

double Host::ProcessFrames(int frames, bool useDouble) {
  if (!mEffect) return 0.0;
  mFrames = static_cast<std::size_t>(std::max(frames, 0));
  if (useDouble) return RunBlock(mEffect, mEffect->processDoubleReplacing, mDoubleBuffers, mFrames, mWrotePastBlock);
  return RunBlock(mEffect, mEffect->processReplacing, mFloatBuffers, mFrames, mWrotePastBlock);
}

intptr_t Host::SendEvents(const std::vector<OutEvent>& events) {
  if (!mEffect) return 0;
  std::vector<MidiEvent> storage(events.size());
  // The list is a count, a reserved field and then as many pointers as events.
  const std::size_t header = offsetof(vst2::Events, events);
  std::vector<unsigned char> listBytes(header + events.size() * sizeof(Event*) + sizeof(Event*), 0);
  auto* list = reinterpret_cast<vst2::Events*>(listBytes.data());
  list->numEvents = static_cast<int32_t>(events.size());
  auto** slots = reinterpret_cast<Event**>(listBytes.data() + header);
  for (std::size_t i = 0; i < events.size(); ++i) {
    MidiEvent& me = storage[i];
    me = MidiEvent{};
    me.type = events[i].type;
    me.byteSize = static_cast<int32_t>(sizeof(MidiEvent));
    me.deltaFrames = events[i].deltaFrames;
    for (int b = 0; b < 3; ++b) me.midiData[b] = static_cast<char>(events[i].midi[b]);
    slots[i] = reinterpret_cast<Event*>(&me);
  }
  return Dispatch(effProcessEvents, 0, 0, list, 0.f);
}

std::vector<float> Host::FloatOutput(int ch) const {
  const int at = (mEffect ? std::max(mEffect->numInputs, 0) : 0) + ch;
  if (ch < 0 || at >= static_cast<int>(mFloatBuffers.size())) return {};
  const std::vector<float>& b = mFloatBuffers[static_cast<std::size_t>(at)];
  return std::vector<float>(b.begin(), b.begin() + static_cast<std::ptrdiff_t>(mFrames));
}

std::vector<Host::OutEvent> Host::TakeEvents() {
  std::lock_guard<std::mutex> lock(mLogLock);
  std::vector<OutEvent> out;
  out.swap(mEvents);
  return out;
}

std::vector<Host::OutEvent> Host::Events() const {
  std::lock_guard<std::mutex> lock(mLogLock);
  return mEvents;
}

int Host::TakeNullEvents() {
  std::lock_guard<std::mutex> lock(mLogLock);
  return std::exchange(mNullEvents, 0);
}

int Host::TakeEventListCount() {
  std::lock_guard<std::mutex> lock(mLogLock);
  return std::exchange(mEventLists, 0);
}

std::vector<Host::HostCall> Host::TakeCalls() {
  std::lock_guard<std::mutex> lock(mLogLock);
  std::vector<HostCall> out;
  out.swap(mCalls);
  return out;
}

#pragma once
// The tests' view of a plug-in in the shared VST2 host (tools/fwkhost/Host):
// makes the plug-in through the same entry as the binary, drives it through
// the plug-in record, and gives what the plug-in hands the host (MIDI events
// and automation) in the framework's own types.
#include <cstdint>
#include <memory>
#include <vector>

#include "framework/plugin/IMidiMsg.h"
#include "framework/vst2/IPlugVST2.h"
#include "framework/vst2/vst2_abi.h"
#include "tools/fwkhost/Host.h"

class TestHost {
 public:
  struct Automation {
    int index;
    float value;
  };

  // make(info) builds the plug-in, as a binary's entry does. A plug-in that
  // fails to build leaves a host without a record.
  template <typename MakeFn>
  static std::unique_ptr<TestHost> MakeWith(MakeFn make) {
    return std::unique_ptr<TestHost>(new TestHost([make](vst2::HostCallback callback) {
      return static_cast<vst2::AEffect*>(MakeVST2Plugin(reinterpret_cast<void*>(callback), make));
    }));
  }
  template <typename Plugin>
  static std::unique_ptr<TestHost> Make() {
    return MakeWith([](const InstanceInfo& info) { return new Plugin(info); });
  }

  vst2::AEffect* Effect() const { return mHost ? mHost->Effect() : nullptr; }
  template <typename Plugin>
  Plugin& Plug() const {
    return static_cast<Plugin&>(Base());
  }
  IPlugVST2& Base() const { return *static_cast<IPlugVST2*>(Effect()->object); }
  // The shared host underneath, for what this view does not cover.
  Host& Vst2() const { return *mHost; }

  intptr_t Dispatch(int32_t opcode, int32_t index = 0, intptr_t value = 0, void* ptr = nullptr, float opt = 0.f) {
    return mHost->Dispatch(opcode, index, value, ptr, opt);
  }
  // effOpen: the whole parameter set goes out. Processes a block so it reaches the host.
  void Open();
  // [any]
  void SetParameter(int index, float normalized) { mHost->SetParameter(index, normalized); }
  // [any] Sets a parameter to a plain value through the host interface.
  void SetPlain(int index, double plain);
  float GetParameter(int index) const { return mHost->GetParameter(index); }
  // Delivers one event from the "instrument" through effProcessEvents.
  void Receive(const IMidiMsg& msg);
  // [audio] One audio block (drains the editor's MIDI queue into the switchboard).
  void Process(int frames = 64) { mHost->ProcessFrames(frames, false); }
  // One timer tick of the framework.
  void Tick() { Base().OnTimer(); }

  // [any] MIDI handed to the host since the last Take.
  std::vector<IMidiMsg> TakeMidi();
  std::vector<Automation> TakeAutomation();
  std::vector<IMidiMsg> Midi() const;
  // What the last Process wrote to output channel ch (filled with 1 before).
  std::vector<float> Output(int ch) const { return mHost->FloatOutput(ch); }

 private:
  explicit TestHost(const Host::Entry& entry);

  std::unique_ptr<Host> mHost;
};

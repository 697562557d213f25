#pragma once
// An in-process VST2 host for tests: makes a plug-in through the same entry
// as the binary, drives it through the plug-in record, and records what the
// plug-in hands the host (MIDI events and automation).
#include <cstdint>
#include <memory>
#include <vector>

#include "framework/plugin/IMidiMsg.h"
#include "framework/vst2/IPlugVST2.h"
#include "framework/vst2/vst2_abi.h"

class TestHost {
 public:
  struct Automation {
    int index;
    float value;
  };

  // make(info) builds the plug-in, as a binary's entry does.
  template <typename MakeFn>
  static std::unique_ptr<TestHost> MakeWith(MakeFn make) {
    auto host = std::unique_ptr<TestHost>(new TestHost());
    host->Attach(static_cast<vst2::AEffect*>(MakeVST2Plugin(reinterpret_cast<void*>(&TestHost::Callback), make)));
    return host;
  }
  template <typename Plugin>
  static std::unique_ptr<TestHost> Make() {
    return MakeWith([](const InstanceInfo& info) { return new Plugin(info); });
  }
  ~TestHost();

  vst2::AEffect* Effect() const { return mEffect; }
  template <typename Plugin>
  Plugin& Plug() const {
    return *static_cast<Plugin*>(static_cast<IPlugVST2*>(mEffect->object));
  }
  IPlugVST2& Base() const { return *static_cast<IPlugVST2*>(mEffect->object); }

  intptr_t Dispatch(int32_t opcode, int32_t index = 0, intptr_t value = 0, void* ptr = nullptr, float opt = 0.f);
  // effOpen: the whole parameter set goes out. Processes a block so it reaches the host.
  void Open();
  void SetParameter(int index, float normalized) { mEffect->setParameter(mEffect, index, normalized); }
  // Sets a parameter to a plain value through the host interface.
  void SetPlain(int index, double plain);
  float GetParameter(int index) const { return mEffect->getParameter(mEffect, index); }
  // Delivers one event from the "instrument" through effProcessEvents.
  void Receive(const IMidiMsg& msg);
  // One audio block (drains the editor's MIDI queue into the switchboard).
  void Process(int frames = 64);
  // One timer tick of the framework.
  void Tick() { Base().OnTimer(); }

  // MIDI handed to the host since the last Take.
  std::vector<IMidiMsg> TakeMidi();
  std::vector<Automation> TakeAutomation();
  std::vector<IMidiMsg> Midi() const { return mMidi; }
  // What the last Process wrote to output channel ch (filled with 1 before).
  const std::vector<float>& Output(int ch) const { return mOut[ch]; }

 private:
  TestHost() = default;
  void Attach(vst2::AEffect* effect);
  static intptr_t Callback(vst2::AEffect* e, int32_t opcode, int32_t index, intptr_t value, void* ptr, float opt);

  vst2::AEffect* mEffect = nullptr;
  std::vector<IMidiMsg> mMidi;
  std::vector<Automation> mAutomation;
  std::vector<float> mOut[2];
};

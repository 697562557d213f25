#pragma once
// The host side of the VST2 interface for one plug-in: its record, the host
// callback and a log of what the plug-in hands the host. A plug-in comes
// from a loaded file's entry (fwkhost) or from an entry function linked into
// the same program (the tests); any number of plug-ins may be alive at once,
// each with its own Host.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "framework/vst2/vst2_abi.h"
#include "tools/fwkhost/PluginModule.h"

class Host {
 public:
  // One event of an event list the plug-in handed the host.
  struct OutEvent {
    int32_t type = 0;
    int32_t byteSize = 0;
    int32_t deltaFrames = 0;
    uint8_t midi[3] = {0, 0, 0};
  };
  // Any other call the plug-in made to the host, in order.
  struct HostCall {
    int32_t opcode = 0;
    int32_t index = 0;
    intptr_t value = 0;
    float opt = 0.f;
  };

  // A plug-in's entry: takes the host callback, returns the record or null.
  using Entry = std::function<vst2::AEffect*(vst2::HostCallback)>;

  // Loads the file, calls VSTPluginMain (else main) and checks the record.
  static std::unique_ptr<Host> Load(const std::string& path, std::string& error);
  // Calls the entry and checks the record; `entryName` names it in messages.
  static std::unique_ptr<Host> Create(const Entry& entry, std::string& error, const char* entryName = "entry");
  ~Host();
  Host(const Host&) = delete;
  Host& operator=(const Host&) = delete;

  // The record while the plug-in exists; null after Close.
  vst2::AEffect* Effect() const { return mEffect; }
  const char* EntryName() const { return mEntryName; }

  intptr_t Dispatch(int32_t opcode, int32_t index = 0, intptr_t value = 0, void* ptr = nullptr, float opt = 0.f);
  // A dispatcher call that fills a text buffer (names, displays, labels).
  std::string DispatchText(int32_t opcode, int32_t index = 0);
  intptr_t CanDo(const std::string& what);

  // [any]
  float GetParameter(int index) const;
  // [any]
  void SetParameter(int index, float normalized);
  int NumParams() const { return mEffect ? mEffect->numParams : 0; }

  // effOpen, sample rate, block size, mains on, start processing.
  void Open();
  bool IsOpen() const { return mOpen; }
  // Stop processing and mains off (if opened), then effClose.
  void Close();

  // One block of BlockSize() frames through processReplacing (or
  // processDoubleReplacing). The outputs start filled with a non-zero mark;
  // returns the largest absolute sample the plug-in left in them.
  double ProcessBlock(bool useDouble) { return ProcessFrames(std::max(mBlockSize, 1), useDouble); }
  // [audio] The same with a block of `frames` frames (0 is a block too).
  double ProcessFrames(int frames, bool useDouble);
  // Whether the last block wrote past its end into the host's memory.
  bool WrotePastBlock() const { return mWrotePastBlock; }
  // What the last float block left in output channel ch (empty when none).
  std::vector<float> FloatOutput(int ch) const;

  // [any] Delivers events to the plug-in as one event list: each of its own
  // type, in the shape of a MIDI event carrying its three bytes.
  intptr_t SendEvents(const std::vector<OutEvent>& events);

  void SetSampleRate(double rate) { mSampleRate = rate; }
  void SetBlockSize(int frames) { mBlockSize = frames; }
  double SampleRate() const { return mSampleRate; }
  int BlockSize() const { return mBlockSize; }

  // [any] What the plug-in handed the host since the last Take, in order.
  std::vector<OutEvent> TakeEvents();
  std::vector<HostCall> TakeCalls();
  // [any] The events since the last TakeEvents, which stay.
  std::vector<OutEvent> Events() const;
  // [any] How many null pointers the plug-in's event lists held since the last call.
  int TakeNullEvents();
  // [any] How many event lists the plug-in handed over since the last call.
  int TakeEventListCount();

 private:
  Host() = default;
  static intptr_t FWK_VST2_CALL Callback(vst2::AEffect* effect, int32_t opcode, int32_t index, intptr_t value,
                                         void* ptr, float opt);
  intptr_t OnCallback(int32_t opcode, int32_t index, intptr_t value, void* ptr, float opt);

  std::unique_ptr<PluginModule> mModule;
  vst2::AEffect* mEffect = nullptr;
  const char* mEntryName = "";
  bool mOpen = false;
  double mSampleRate = 44100.0;
  int mBlockSize = 512;
  // The plug-in may call back from any thread.
  mutable std::mutex mLogLock;
  std::vector<OutEvent> mEvents;
  std::vector<HostCall> mCalls;
  int mNullEvents = 0;
  int mEventLists = 0;
  std::vector<std::vector<float>> mFloatBuffers;
  std::vector<std::vector<double>> mDoubleBuffers;
  std::size_t mFrames = 0;
  bool mWrotePastBlock = false;
};

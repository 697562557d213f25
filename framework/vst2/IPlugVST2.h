#pragma once
#include <memory>
#include <vector>

#include "framework/plugin/IPlugAPIBase.h"
#include "framework/plugin/IPlugProcessor.h"

// A plug-in as the VST2 host sees it. The binary interface lives in
// IPlugVST2.cpp alone; this class only holds the record opaquely.
class IPlugVST2 : public IPlugAPIBase, public IPlugProcessor {
 public:
  IPlugVST2(const InstanceInfo& info, const Config& config);
  ~IPlugVST2() override;

  // Events one call hands the host. Ample for a block: Veradon's open burst
  // is 207 messages. A block that makes more hands over early what the next
  // events cannot precede (all of it when that leaves too little room) and
  // goes on collecting, so nothing is lost; what it collects after goes no
  // earlier in the block than the last event handed over, so the host's
  // lists of one block follow each other in time.
  static constexpr int kOutEventCapacity = 224;

  // [audio][host] One VST MIDI event for the host, delta frames = the message's
  // offset (0 for a negative one). Collected in a preallocated buffer and handed
  // over with the rest of the block in one call at the block's end (partly
  // early only when the buffer is full), sorted by delta frames (messages of
  // one delta in the order they were made) and none past the block's last
  // frame, where a later one goes. Hosts make effProcessEvents and process calls on one
  // thread, so the buffer has one writer.
  bool SendMidiMsg(const IMidiMsg& msg) override;
  // [audio][host] Messages that belong together (an NRPN's four control
  // changes, a bank select and its program change): they go to the host in
  // one list, one after the other.
  void SendMidiMsgs(const IMidiMsg* msgs, int count);
  // [any] Automation report to the host.
  void InformHostOfParamChange(int paramIdx, double normalizedValue) override;
  void ProcessMidiMsgFromQueue(const IMidiMsg& msg) override { ProcessMidiMsg(msg); }

  // The plug-in record handed to the host.
  void* GetAEffect();

  // [audio] One host block: editor MIDI first, then the processor, then the
  // block's events to the host.
  void ProcessHostFloat(float** inputs, float** outputs, int nFrames);
  void ProcessHostDouble(double** inputs, double** outputs, int nFrames);
  // [host] Received events, in order: the switchboard, then the editor's queue.
  void ProcessHostMidi(const IMidiMsg& msg);

  // [ui] Editor lifetime from the host's editor calls.
  bool EditorOpen(void* parent);
  void EditorClose();
  void EditorIdle();
  // [ui] The editor resized its window: remember the size and ask the host
  // to resize its frame.
  bool EditorResizeFromUI(int width, int height) override;
  // [ui] A key the host forwarded to the editor; true when a control took it.
  bool EditorKey(bool down, int character, int vstKey, int modifiers);

  struct Impl;

 private:
  std::unique_ptr<Impl> mImpl;
};

// Builds a plug-in for a host callback and returns its record, or null.
// The entry names the single program "Empty" and fills it from the fresh state.
// make(info) returns the new plug-in.
template <typename Make>
void* MakeVST2Plugin(void* hostCallback, Make make) {
  InstanceInfo info;
  info.hostCallback = hostCallback;
  IPlugVST2* plug = nullptr;
  try {
    plug = make(info);
  } catch (...) {
    return nullptr;
  }
  plug->EnsurePresetCount(1);
  plug->MakePresetFromState(0, "Empty");
  return plug->GetAEffect();
}

#if defined(_WIN32)
#define FWK_VST2_EXPORT extern "C" __declspec(dllexport)
#define FWK_VST2_MAIN_ALIAS
#else
#define FWK_VST2_EXPORT extern "C" __attribute__((visibility("default")))
// Exports the same function under the symbol "main" too, which some hosts look for.
#define FWK_VST2_MAIN_ALIAS                                           \
  FWK_VST2_EXPORT void* VSTPluginMainAlias(void* cb) __asm__("main"); \
  void* VSTPluginMainAlias(void* cb) { return VSTPluginMain(cb); }
#endif

template <typename Plugin>
void* MakeVST2Plugin(void* hostCallback) {
  return MakeVST2Plugin(hostCallback, [](const InstanceInfo& info) { return new Plugin(info); });
}

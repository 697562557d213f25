#pragma once
// The one product class. Every product is this class driven by its constant
// ProductDefinition: the parameter-to-MIDI road, the MIDI switchboard and the
// host state live here. The editor is the panel layer's business: when the
// definition has a panel, its installer gives the plug-in an editor and the
// IPanelHooks through which this class reaches the open panel.
#include <atomic>
#include <cstdint>
#include <memory>
#include <thread>

#include "core/OutgoingMidi.h"
#include "core/PanelEffects.h"
#include "core/PanelHooks.h"
#include "core/ProductDefinition.h"
#include "framework/plugin/IMidiMsg.h"
#include "framework/plugin/MpscQueue.h"
#include "framework/plugin/WDL_String.h"
#include "framework/vst2/IPlugVST2.h"

constexpr int kMsgTagStateName = 5;
constexpr int kCtrlTagStateName = 5;

// The framework configuration of a product.
Config MakeConfig(const ProductDefinition& def);

class ProductCore final : public IPlugVST2 {
 public:
  // Initialises every parameter from the definition's table and installs the
  // product's panel, if it has one. Runs on the thread that creates the
  // plug-in, which is the user-interface thread.
  ProductCore(const InstanceInfo& info, const ProductDefinition& def);
  // The timer stops first (a tick in progress on another thread ends), then
  // the editor closes, while the panel and the parameters still live.
  ~ProductCore() override;

  // --- Parameter to MIDI ---------------------------------------------------
  // [any] The one place a parameter's value becomes MIDI.
  void OnParamChange(int paramIdx) override;
  // [any] Every other sender of the plug-in's own messages (buttons, the
  // on-screen keyboard) comes here, onto the same queue as the road. When the
  // queue is full the user-interface thread waits for room a bounded time;
  // after that, or on any other thread at once, the message is dropped and
  // counted (OwnMsgsDropped).
  void SendMidiMsgFromUI(const IMidiMsg& msg) override;
  // [audio] Before each block: the queued and pending own messages into the
  // switchboard (the framework's own queue is not made: MakeConfig).
  void DrainMidiFromEditor() override;
  // [any]
  uint32_t OwnMsgsDropped() const { return mOwnMsgsDropped.load(std::memory_order_relaxed); }
  // [any] Messages the full monitor queue could not take (the monitor misses them).
  uint32_t MonitorDropped() const { return mMonitorDropped.load(std::memory_order_relaxed); }
  const OutgoingMidi& Outgoing() const { return mOutgoing; }
  // The data byte a parameter sends for its current value.
  unsigned char DataByte(int paramIdx) const;

  // --- Switchboard ----------------------------------------------------------
  // [audio][host]
  void ProcessMidiMsg(const IMidiMsg& msg) override;
  // [ui] Start of a timer tick: panel effects decided elsewhere.
  void OnTimerBegin() override;
  // [ui] End of a timer tick: the monitor queue into the monitor.
  void OnIdle() override;

  // --- State and editor -----------------------------------------------------
  // [host]
  bool SerializeState(IByteChunk& chunk) const override;
  int UnserializeState(const IByteChunk& chunk, int startPos) override;
  // [ui]
  void OnUIOpen() override;
  void OnUIClose() override;
  // [any]
  bool OnMessage(int msgTag, int ctrlTag, int dataSize, const void* pData) override;

  // [any] The MIDI gate.
  bool MidiActive() const { return mMidiActive->load(std::memory_order_acquire) != 0; }
  void SetMidiActive(bool on) { mMidiActive->store(on ? 1 : 0, std::memory_order_release); }
  // [any] Whether an editor exists, as the processing side sees it.
  bool EditorOpen() const { return mEditorOpen.load(std::memory_order_acquire); }

  const ProductDefinition& Def() const { return mDef; }
  // The panel installed from the definition, or null for a product without one.
  IPanelHooks* Panel() const { return mPanel.get(); }

  // Protocol state the panel reads and writes.
  int mMonitorCtrlTag = kCtrlTagMidiMonitor;
  MpscQueue<IMidiMsg> mMonitorQueue{kMonitorQueueSize};
  WDL_String mStateName{"Default"};
  // The instrument listens on channel 1 and takes NRPNs as four control changes.
  const int mNrpnMode = 1;
  const uint8_t mMidiChannel = 0;

 private:
  bool OnUIThread() const { return std::this_thread::get_id() == mUIThread; }
  // [audio] One entry of the plug-in's own messages to the host and the
  // monitor, whole while the gate is open, else none of it.
  void SendOwnEntry(const IMidiMsg* msgs, int count);
  // [audio][host] A message passed to the host, for the monitor.
  void ToMonitor(const IMidiMsg& msg);
  // [any] Applies the effect now on the user-interface thread, else queues it.
  void PanelEffectFrom(const PanelEffect& e);
  static OutgoingMidi::Entry BuildEntry(void* self, int paramIdx);

  const ProductDefinition& mDef;
  std::atomic<uint8_t> mOwnMidiActive{1};
  std::atomic<uint8_t>* mMidiActive;
  std::atomic<bool> mEditorOpen{false};
  std::thread::id mUIThread;
  OutgoingMidi mOutgoing;
  std::atomic<uint32_t> mOwnMsgsDropped{0};
  std::atomic<uint32_t> mMonitorDropped{0};
  PanelEffectQueue mPanelEffects;
  std::unique_ptr<IPanelHooks> mPanel;
};

// The VST2 entry of a product's binary: one line per product.
#define FWK_PRODUCT_ENTRY(definition)                                                                                \
  FWK_VST2_EXPORT void* VSTPluginMain(void* hostCallback) {                                                          \
    return MakeVST2Plugin(hostCallback, [](const InstanceInfo& info) { return new ProductCore(info, definition); }); \
  }                                                                                                                  \
  FWK_VST2_MAIN_ALIAS

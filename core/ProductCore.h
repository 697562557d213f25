#pragma once
// The machinery every product shares: the parameter-to-MIDI road, the MIDI
// switchboard, state and editor bookkeeping. A product class derives from
// IPlugVST2 alone, holds one ProductCore built from its ProductDefinition and
// forwards its overrides here (FWK_PRODUCT_OVERRIDES).
#include <array>
#include <atomic>
#include <cstdint>
#include <thread>

#include "core/OutgoingMidi.h"
#include "core/PanelEffects.h"
#include "core/ProductDefinition.h"
#include "framework/plugin/IMidiMsg.h"
#include "framework/plugin/MpscQueue.h"
#include "framework/plugin/WDL_String.h"
#include "framework/vst2/IPlugVST2.h"

class MidiMonitor;
class PresetList;
class IVKeyboardControl;
class ICaptionControl;

// One monitor row: type name, data 1, data 2, channel (0-based).
struct MonitorRow {
  WDL_String mType;
  WDL_String mData1;
  WDL_String mData2;
  WDL_String mChannel;
};

constexpr int kMsgTagStateName = 5;
constexpr int kCtrlTagStateName = 5;

// The framework configuration of a product.
Config MakeConfig(const ProductDefinition& def);

class ProductCore {
 public:
  // Initialises every parameter from the definition's table. Runs on the
  // thread that creates the plug-in, which is the user-interface thread.
  ProductCore(IPlugVST2& plug, const ProductDefinition& def);
  ProductCore(const ProductCore&) = delete;
  ProductCore& operator=(const ProductCore&) = delete;

  // --- Parameter to MIDI ---------------------------------------------------
  // [any] The one place a parameter's value becomes MIDI.
  void OnParamChange(int paramIdx);
  // [any] Every other sender of the plug-in's own messages (buttons, the
  // on-screen keyboard) comes here, onto the same queue as the road. When the
  // queue is full the user-interface thread waits for room a bounded time;
  // after that, or on any other thread at once, the message is dropped and
  // counted (OwnMsgsDropped).
  void SendOwnMsg(const IMidiMsg& msg);
  // [audio] Before each block: the queued and pending own messages into the
  // switchboard.
  void DrainOwnMsgs();
  // [any]
  uint32_t OwnMsgsDropped() const { return mOwnMsgsDropped.load(std::memory_order_relaxed); }
  const OutgoingMidi& Outgoing() const { return mOutgoing; }
  // The data byte a parameter sends for its current value.
  unsigned char DataByte(int paramIdx) const;

  // --- Switchboard ----------------------------------------------------------
  // [audio][host]
  void ProcessMidiMsg(const IMidiMsg& msg);
  // [audio]
  void ProcessBlock(double** inputs, double** outputs, int nFrames);
  // [audio] The same on the host's float buffers, without converting.
  void ProcessBlock(float** inputs, float** outputs, int nFrames);
  // [ui] Start of a timer tick: panel effects decided elsewhere.
  void ApplyPanelEffects();
  // [ui] End of a timer tick: the monitor queue into the monitor.
  void OnIdle();

  // --- State and editor -----------------------------------------------------
  // [host]
  bool SerializeState(IByteChunk& chunk) const;
  int UnserializeState(const IByteChunk& chunk, int startPos);
  // [ui]
  void OnUIOpen();
  void OnUIClose();
  // [any]
  bool OnMessage(int msgTag, int ctrlTag, int dataSize, const void* pData);
  // [ui] Shows each side's millisecond or note-value delay controls by its
  // delay-unit parameter, as that parameter's follow-up does; the page switch
  // applies it when it shows the "add" page.
  void ApplyDelayUnitRule();
  // [ui] Fills the open editor's preset list with one bank's 50 names (0
  // factory, 1 user) and makes that bank's remembered row current, in view.
  void ListPresetBank(int bank);

  // [any] The MIDI gate.
  bool MidiActive() const { return mMidiActive->load(std::memory_order_acquire) != 0; }
  void SetMidiActive(bool on) { mMidiActive->store(on ? 1 : 0, std::memory_order_release); }
  // [any] Whether an editor exists, as the processing side sees it.
  bool EditorOpen() const { return mEditorOpen.load(std::memory_order_acquire); }

  const ProductDefinition& Def() const { return mDef; }
  IPlugVST2& Plug() { return mPlug; }

  // Fields read and written by the panel machinery.
  int mMonitorCtrlTag = kCtrlTagMidiMonitor;
  MpscQueue<IMidiMsg> mMonitorQueue{kMonitorQueueSize};
  MidiMonitor* mMidiMonitor = nullptr;
  PresetList* mPresetList = nullptr;
  IVKeyboardControl* mKeyboard = nullptr;
  ICaptionControl* mProgramCaption = nullptr;
  WDL_String mStateName{"Default"};
  int mNrpnMode = 1;
  int mShowMonitor = 0;
  int mShowKeyboard = 0;
  int mShowMixer = 0;
  uint8_t mMidiChannel = 0;
  int mUserPresetIndex = 0;
  int mFactoryPresetIndex = 0;
  std::array<MonitorRow, kMonitorHistorySize> mSavedMonitorRows{};
  int mSavedMonitorIndex = 0;
  std::array<WDL_String, kBankSize> mFactoryPresetNames{};
  // The bank whose names the open editor's preset list holds (0 factory, 1
  // user). The instrument's bank feedback moves the "Preset Bank" parameter
  // without refilling the list, so the parameter alone does not tell which
  // remembered row the list's current row belongs to.
  int mListedBank = 0;
  // While a preset file's values go through the controls, the mixer link's
  // mirrors keep still: each side takes its own value from the file.
  bool mApplyingPresetFile = false;

 private:
  bool OnUIThread() const { return std::this_thread::get_id() == mUIThread; }
  // [any] Applies the effect now on the user-interface thread, else queues it.
  void PanelEffectFrom(const PanelEffect& e);
  // [ui]
  void ApplyPanelEffect(const PanelEffect& e);
  static OutgoingMidi::Entry BuildEntry(void* self, int paramIdx);
  void DelayUnitFollowUp(const DelayUnitSide& side, double value);
  // [ui] Program feedback reached the caption: the preset list follows.
  void OnProgramFeedback(int row);
  // [ui] The keyboard octave setting k (0 to 6) moves the keyboard's range.
  void OnKeyboardOctave(int k);

  IPlugVST2& mPlug;
  const ProductDefinition& mDef;
  std::atomic<uint8_t> mOwnMidiActive{1};
  std::atomic<uint8_t>* mMidiActive;
  std::atomic<bool> mEditorOpen{false};
  std::thread::id mUIThread;
  OutgoingMidi mOutgoing;
  std::atomic<uint32_t> mOwnMsgsDropped{0};
  PanelEffectQueue mPanelEffects;
};

// The overrides every product class forwards to its ProductCore member.
#define FWK_PRODUCT_OVERRIDES(Class, core)                                                                       \
  ~Class() override { CloseEditor(); }                                                                           \
  void OnParamChange(int paramIdx) override { core.OnParamChange(paramIdx); }                                    \
  void SendMidiMsgFromUI(const IMidiMsg& msg) override { core.SendOwnMsg(msg); }                                 \
  void DrainMidiFromEditor() override {                                                                          \
    core.DrainOwnMsgs();                                                                                         \
    IPlugAPIBase::DrainMidiFromEditor();                                                                         \
  }                                                                                                              \
  void ProcessMidiMsg(const IMidiMsg& msg) override { core.ProcessMidiMsg(msg); }                                \
  void ProcessBlock(double** in, double** out, int nFrames) override { core.ProcessBlock(in, out, nFrames); }    \
  void ProcessFloatBlock(float** in, float** out, int nFrames) override { core.ProcessBlock(in, out, nFrames); } \
  void OnTimerBegin() override { core.ApplyPanelEffects(); }                                                     \
  void OnIdle() override { core.OnIdle(); }                                                                      \
  bool SerializeState(IByteChunk& chunk) const override { return core.SerializeState(chunk); }                   \
  int UnserializeState(const IByteChunk& chunk, int pos) override { return core.UnserializeState(chunk, pos); }  \
  void OnUIOpen() override { core.OnUIOpen(); }                                                                  \
  void OnUIClose() override { core.OnUIClose(); }                                                                \
  bool OnMessage(int msgTag, int ctrlTag, int size, const void* data) override {                                 \
    return core.OnMessage(msgTag, ctrlTag, size, data);                                                          \
  }

#pragma once
#include <atomic>
#include <cstdint>
#include <memory>

#include "framework/platform/PluginTimer.h"
#include "framework/plugin/IPluginBase.h"
#include "framework/plugin/MpscQueue.h"

// The plug-in side shared by plug-in APIs: parameter changes from host and
// editor, the queues between the processing side and the editor, and the timer.
class IPlugAPIBase : public IPluginBase {
 public:
  explicit IPlugAPIBase(const Config& config);
  ~IPlugAPIBase() override;

  // [host] The host set a parameter: store it, queue it for the editor, run OnParamChange.
  void SetParameterValue(int paramIdx, double normalizedValue);
  // [host] The host opened the plug-in: every parameter goes through OnParamChange, in order.
  void OnHostOpen();

  // [ui] A control set its parameter: store it, tell the host, run OnParamChange.
  void SendParameterValueFromUI(int paramIdx, double normalizedValue) override;
  // [any] Into the editor-to-processor queue, marked as the plug-in's own (a
  // full queue drops the message and counts it).
  void SendMidiMsgFromUI(const IMidiMsg& msg) override;

  // [audio] Drains the editor-to-processor queue into ProcessMidiMsg. A product
  // with its own outgoing queue drains that here too.
  virtual void DrainMidiFromEditor();
  // [audio][host] Queues a received message for the editor (a full queue
  // drops it and counts it). Before an editor first opens there is no queue
  // and the message is not kept: the tick would have dropped it.
  void QueueMidiForEditor(const IMidiMsg& msg);
  // [ui] Makes the queues to the editor when an editor first opens.
  void OnEditorOpening() override;

  // [any] Messages the full queues above had to drop since construction.
  uint32_t DroppedMidiFromEditor() const { return mDroppedFromEditor.load(std::memory_order_relaxed); }
  uint32_t DroppedMidiToEditor() const { return mDroppedToEditor.load(std::memory_order_relaxed); }

  // [ui][host] Stops the timer and waits for a tick in progress on another
  // thread. The most derived plug-in calls it first in its destructor, and
  // closing calls it before anything else, so no tick runs on a plug-in
  // that is being taken apart.
  void StopTimer() { mTimer.reset(); }

  // [ui] The 20 ms tick: drains the processor-to-editor queues into the
  // controls (dropped while no editor exists), then OnIdle.
  void OnTimer();

  void OnRestoreState() override;

  // The processing side's switchboard, reached through the API subclass.
  virtual void ProcessMidiMsgFromQueue(const IMidiMsg& msg) = 0;

 protected:
  struct ParamChange {
    int idx = 0;
    double normalized = 0.0;
  };

 private:
  // The processor-to-editor queues, each of which may be fed by several host
  // threads at once. Only an open editor takes anything from them, so they
  // are made when an editor first opens and kept until the plug-in goes.
  struct EditorQueues {
    explicit EditorQueues(int nParams);
    MpscQueue<ParamChange> paramChanges{kParamChangeToEditorQueueSize};
    MpscQueue<IMidiMsg> midi{kMidiToEditorQueueSize};
    // One flag per parameter whose change the full parameter queue refused.
    std::unique_ptr<std::atomic<uint8_t>[]> paramPending;
    std::atomic<bool> anyParamPending{false};
  };

  // [any] Into the parameter queue; when it is full the parameter is marked
  // instead, and the next tick gives the editor its value then. Before an
  // editor first opens nothing is kept: opening shows every current value.
  void QueueParamForEditor(int paramIdx, double normalized);

  std::unique_ptr<EditorQueues> mEditorQueuesStorage;  // user-interface thread only
  std::atomic<EditorQueues*> mEditorQueues{nullptr};   // published when made
  // The editor-to-processor queue; absent in a plug-in that replaces
  // SendMidiMsgFromUI and DrainMidiFromEditor with a queue of its own
  // (Config::ownMidiFromEditorQueue), where it would never be used.
  std::unique_ptr<MpscQueue<IMidiMsg>> mMidiFromEditor;
  std::atomic<uint32_t> mDroppedFromEditor{0};
  std::atomic<uint32_t> mDroppedToEditor{0};

  // Ticks OnTimer every kTimerPeriodMs on the thread that made the plug-in;
  // null where tests and tools tick it themselves.
  std::unique_ptr<fwk::PluginTimer> mTimer;
};

#pragma once
#include <memory>

#include "framework/platform/PluginTimer.h"
#include "framework/plugin/IPlugQueue.h"
#include "framework/plugin/IPluginBase.h"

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
  // [ui] Into the editor-to-processor queue (one producer at a time; a full queue drops).
  void SendMidiMsgFromUI(const IMidiMsg& msg) override;

  // [audio] Drains the editor-to-processor queue into ProcessMidiMsg.
  void DrainMidiFromEditor();
  // [audio][host] Queues a received message for the editor.
  void QueueMidiForEditor(const IMidiMsg& msg);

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
  IPlugQueue<ParamChange> mParamChangeToEditor{kParamChangeToEditorQueueSize};
  IPlugQueue<IMidiMsg> mMidiFromEditor{kMidiFromEditorQueueSize};
  IPlugQueue<IMidiMsg> mMidiToEditor{kMidiToEditorQueueSize};

 private:
  // Ticks OnTimer every kTimerPeriodMs on the thread that made the plug-in;
  // null where tests and tools tick it themselves.
  std::unique_ptr<fwk::PluginTimer> mTimer;
};

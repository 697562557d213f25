/*
 * Routes parameter values and MIDI between the host, the editor and the processing side. Host and
 * restore changes go into lock-free queues that exist only after OnEditorOpening, and the timer
 * tick drains them into the controls. Editor MIDI goes the other way, through mMidiFromEditor to
 * DrainMidiFromEditor. A full queue drops MIDI and counts it, while a parameter change falls back
 * to a per-parameter flag.
 */
#include "framework/plugin/IPlugAPIBase.h"

IPlugAPIBase::EditorQueues::EditorQueues(int nParams)
    : paramPending(new std::atomic<uint8_t>[static_cast<std::size_t>(nParams > 0 ? nParams : 0)]) {
  for (int i = 0; i < nParams; ++i) paramPending[i].store(0, std::memory_order_relaxed);
}

IPlugAPIBase::IPlugAPIBase(const Config& config) : IPluginBase(config) {
  if (!config.ownMidiFromEditorQueue) mMidiFromEditor = std::make_unique<MpscQueue<IMidiMsg>>(kMidiFromEditorQueueSize);
  mTimer = fwk::StartPluginTimer(kTimerPeriodMs, [this] { OnTimer(); });
}

IPlugAPIBase::~IPlugAPIBase() = default;

void IPlugAPIBase::SetParameterValue(int paramIdx, double normalizedValue) {
  IParam* p = GetParam(paramIdx);
  if (!p) return;
  p->SetNormalized(normalizedValue);
  // Reads the value back after SetNormalized, so the editor gets the constrained and stepped value
  // rather than the raw one the host sent.
  QueueParamForEditor(paramIdx, p->GetNormalized());
  OnParamChange(paramIdx, kHost, -1);
}

void IPlugAPIBase::OnHostOpen() {
  for (int i = 0; i < NParams(); ++i) OnParamChange(i, kReset, -1);
}

void IPlugAPIBase::SendParameterValueFromUI(int paramIdx, double normalizedValue) {
  IParam* p = GetParam(paramIdx);
  if (!p) return;
  p->SetNormalized(normalizedValue);
  InformHostOfParamChange(paramIdx, p->GetNormalized());
  OnParamChange(paramIdx, kUI, -1);
}

void IPlugAPIBase::OnEditorOpening() {
  // Only the first opening makes the queues; the release store lets threads that load with acquire
  // see them fully built.
  if (mEditorQueuesStorage) return;
  mEditorQueuesStorage = std::make_unique<EditorQueues>(NParams());
  mEditorQueues.store(mEditorQueuesStorage.get(), std::memory_order_release);
}

void IPlugAPIBase::QueueParamForEditor(int paramIdx, double normalized) {
  EditorQueues* q = mEditorQueues.load(std::memory_order_acquire);
  // Done when there are no queues or the push succeeds; paramIdx is not range-checked here.
  if (!q || q->paramChanges.Push(ParamChange{paramIdx, normalized})) return;
  q->paramPending[paramIdx].store(1);
  q->anyParamPending.store(true);
}

void IPlugAPIBase::SendMidiMsgFromUI(const IMidiMsg& msg) {
  if (!mMidiFromEditor || !mMidiFromEditor->Push(msg.AsOwn()))
    mDroppedFromEditor.fetch_add(1, std::memory_order_relaxed);
}

void IPlugAPIBase::DrainMidiFromEditor() {
  if (!mMidiFromEditor) return;
  IMidiMsg msg;
  while (mMidiFromEditor->Pop(msg)) ProcessMidiMsgFromQueue(msg);
}

void IPlugAPIBase::QueueMidiForEditor(const IMidiMsg& msg) {
  EditorQueues* q = mEditorQueues.load(std::memory_order_acquire);
  if (q && !q->midi.Push(msg)) mDroppedToEditor.fetch_add(1, std::memory_order_relaxed);
}

void IPlugAPIBase::OnTimer() {
  OnTimerBegin();
  // Reads the owning pointer directly, since the tick runs on the user-interface thread that made
  // the queues.
  if (EditorQueues* q = mEditorQueuesStorage.get()) {
    ParamChange pc;
    while (q->paramChanges.Pop(pc)) SendParameterValueFromDelegate(pc.idx, pc.normalized, true);
    // Changes the full queue refused: the editor gets each one's value now.
    if (q->anyParamPending.exchange(false)) {
      // Runs after the queued changes, sending each flagged parameter's current value; any values
      // it took in between are skipped.
      for (int i = 0; i < NParams(); ++i)
        if (q->paramPending[i].exchange(0)) SendParameterValueFromDelegate(i, GetParam(i)->GetNormalized(), true);
    }
    IMidiMsg msg;
    while (q->midi.Pop(msg)) SendMidiMsgFromDelegate(msg);
  }
  OnIdle();
}

void IPlugAPIBase::OnRestoreState() {
  // Does nothing before an editor first opens, and a full queue marks the parameters instead.
  for (int i = 0; i < NParams(); ++i) QueueParamForEditor(i, GetParam(i)->GetNormalized());
}

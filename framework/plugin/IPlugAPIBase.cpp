#include "framework/plugin/IPlugAPIBase.h"

IPlugAPIBase::IPlugAPIBase(const Config& config)
    : IPluginBase(config), mEditorParamPending(new std::atomic<uint8_t>[static_cast<std::size_t>(NParams())]) {
  for (int i = 0; i < NParams(); ++i) mEditorParamPending[i].store(0, std::memory_order_relaxed);
  mTimer = fwk::StartPluginTimer(kTimerPeriodMs, [this] { OnTimer(); });
}

IPlugAPIBase::~IPlugAPIBase() = default;

void IPlugAPIBase::SetParameterValue(int paramIdx, double normalizedValue) {
  IParam* p = GetParam(paramIdx);
  if (!p) return;
  p->SetNormalized(normalizedValue);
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

void IPlugAPIBase::QueueParamForEditor(int paramIdx, double normalized) {
  if (mParamChangeToEditor.Push(ParamChange{paramIdx, normalized})) return;
  mEditorParamPending[paramIdx].store(1);
  mAnyEditorParamPending.store(true);
}

void IPlugAPIBase::SendMidiMsgFromUI(const IMidiMsg& msg) {
  if (!mMidiFromEditor.Push(msg.AsOwn())) mDroppedFromEditor.fetch_add(1, std::memory_order_relaxed);
}

void IPlugAPIBase::DrainMidiFromEditor() {
  IMidiMsg msg;
  while (mMidiFromEditor.Pop(msg)) ProcessMidiMsgFromQueue(msg);
}

void IPlugAPIBase::QueueMidiForEditor(const IMidiMsg& msg) {
  if (!mMidiToEditor.Push(msg)) mDroppedToEditor.fetch_add(1, std::memory_order_relaxed);
}

void IPlugAPIBase::OnTimer() {
  OnTimerBegin();
  ParamChange pc;
  while (mParamChangeToEditor.Pop(pc)) SendParameterValueFromDelegate(pc.idx, pc.normalized, true);
  // Changes the full queue refused: the editor gets each one's value now.
  if (mAnyEditorParamPending.exchange(false)) {
    for (int i = 0; i < NParams(); ++i)
      if (mEditorParamPending[i].exchange(0)) SendParameterValueFromDelegate(i, GetParam(i)->GetNormalized(), true);
  }
  IMidiMsg msg;
  while (mMidiToEditor.Pop(msg)) SendMidiMsgFromDelegate(msg);
  OnIdle();
}

void IPlugAPIBase::OnRestoreState() {
  for (int i = 0; i < NParams(); ++i) QueueParamForEditor(i, GetParam(i)->GetNormalized());
}

#include "framework/plugin/IPlugAPIBase.h"

IPlugAPIBase::IPlugAPIBase(const Config& config) : IPluginBase(config) {
  mTimer = fwk::StartPluginTimer(kTimerPeriodMs, [this] { OnTimer(); });
}

IPlugAPIBase::~IPlugAPIBase() = default;

void IPlugAPIBase::SetParameterValue(int paramIdx, double normalizedValue) {
  IParam* p = GetParam(paramIdx);
  if (!p) return;
  p->SetNormalized(normalizedValue);
  mParamChangeToEditor.Push(ParamChange{paramIdx, p->GetNormalized()});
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

void IPlugAPIBase::SendMidiMsgFromUI(const IMidiMsg& msg) { mMidiFromEditor.Push(msg); }

void IPlugAPIBase::DrainMidiFromEditor() {
  IMidiMsg msg;
  while (mMidiFromEditor.Pop(msg)) ProcessMidiMsgFromQueue(msg);
}

void IPlugAPIBase::QueueMidiForEditor(const IMidiMsg& msg) { mMidiToEditor.Push(msg); }

void IPlugAPIBase::OnTimer() {
  OnTimerBegin();
  ParamChange pc;
  while (mParamChangeToEditor.Pop(pc)) SendParameterValueFromDelegate(pc.idx, pc.normalized, true);
  IMidiMsg msg;
  while (mMidiToEditor.Pop(msg)) SendMidiMsgFromDelegate(msg);
  OnIdle();
}

void IPlugAPIBase::OnRestoreState() {
  for (int i = 0; i < NParams(); ++i) mParamChangeToEditor.Push(ParamChange{i, GetParam(i)->GetNormalized()});
}

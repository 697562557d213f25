#include "framework/plugin/IEditorDelegate.h"

IEditorDelegate::IEditorDelegate(int nParams) {
  mParams.reserve(static_cast<std::size_t>(nParams > 0 ? nParams : 0));
  for (int i = 0; i < nParams; ++i) mParams.push_back(std::make_unique<IParam>());
}

IEditorDelegate::~IEditorDelegate() { mEditor.reset(); }

void IEditorDelegate::DirtyParametersFromUI() {
  for (int i = 0; i < NParams(); ++i) InformHostOfParamChange(i, GetParam(i)->GetNormalized());
}

void IEditorDelegate::SendCurrentParamValuesFromDelegate() {
  for (int i = 0; i < NParams(); ++i) SendParameterValueFromDelegate(i, GetParam(i)->GetNormalized(), true);
}

IEditorView* IEditorDelegate::OpenEditor(void* parentWindow) {
  if (mEditor) return mEditor.get();
  if (!mMakeGraphicsFunc) return nullptr;
  std::unique_ptr<IEditorView> view(mMakeGraphicsFunc());
  if (!view || !view->OpenEditorWindow(parentWindow, mResources)) return nullptr;
  mEditor = std::move(view);
  if (mLayoutFunc) mLayoutFunc(mEditor->AsGraphics());
  OnUIOpen();
  return mEditor.get();
}

void IEditorDelegate::CloseEditor() {
  if (!mEditor) return;
  OnUIClose();
  mEditor.reset();
}

void IEditorDelegate::SendControlMsgFromDelegate(int ctrlTag, int msgTag, int dataSize, const void* pData) {
  if (mEditor) mEditor->DeliverControlMsg(ctrlTag, msgTag, dataSize, pData);
}

void IEditorDelegate::SendParameterValueFromDelegate(int paramIdx, double value, bool normalized) {
  if (!mEditor) return;
  const IParam* p = GetParam(paramIdx);
  if (!p) return;
  mEditor->SetControlValueFromDelegate(paramIdx, normalized ? value : p->ToNormalized(value));
}

void IEditorDelegate::SendMidiMsgFromDelegate(const IMidiMsg& msg) {
  if (mEditor) mEditor->DeliverMidi(msg);
}

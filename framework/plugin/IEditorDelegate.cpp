/*
 * Keeps a process-wide count of live delegates under a mutex and, when the count drops to zero,
 * runs up to four registered functions outside the lock. Each delegate also owns its parameter
 * array and, while open, its editor view; the send-from-delegate calls forward to that view and do
 * nothing while none is open.
 */
#include "framework/plugin/IEditorDelegate.h"

#include <mutex>

namespace {

// Hosts make and destroy instances on any thread.
struct Instances {
  std::mutex mutex;
  int live = 0;
  void (*atLastGone[4])() = {nullptr, nullptr, nullptr, nullptr};
};

Instances& TheInstances() {
  static Instances instances;
  return instances;
}

}  // namespace

int IEditorDelegate::LiveInstances() {
  Instances& in = TheInstances();
  std::lock_guard<std::mutex> lock(in.mutex);
  return in.live;
}

void IEditorDelegate::AtLastInstanceGone(void (*func)()) {
  Instances& in = TheInstances();
  std::lock_guard<std::mutex> lock(in.mutex);
  // Slots fill front to back, so the first empty one ends the search; a function already present
  // is not added twice, and with all four slots full the call does nothing.
  for (auto& f : in.atLastGone) {
    if (f == func) return;
    if (!f) {
      f = func;
      return;
    }
  }
}

IEditorDelegate::IEditorDelegate(int nParams) {
  {
    Instances& in = TheInstances();
    std::lock_guard<std::mutex> lock(in.mutex);
    ++in.live;
  }
  // A negative count becomes zero, and a zero-length array is still a valid allocation.
  mNParams = nParams > 0 ? nParams : 0;
  mParams.reset(new IParam[static_cast<std::size_t>(mNParams)]);
}

IEditorDelegate::~IEditorDelegate() {
  // The editor goes before the count drops, so it is gone before the last-instance functions free
  // what instances share.
  mEditor.reset();
  void (*run[4])() = {nullptr, nullptr, nullptr, nullptr};
  {
    Instances& in = TheInstances();
    std::lock_guard<std::mutex> lock(in.mutex);
    // The slots are copied under the lock and run after it is released, so a function may call
    // LiveInstances without deadlocking. Slots are never cleared: with two instances, the first
    // destruction (2→1) runs nothing, and each later return to zero runs them again.
    if (--in.live == 0)
      for (int i = 0; i < 4; ++i) run[i] = in.atLastGone[i];
  }
  for (auto f : run)
    if (f) f();
}

void IEditorDelegate::DirtyParametersFromUI() {
  for (int i = 0; i < NParams(); ++i) InformHostOfParamChange(i, GetParam(i)->GetNormalized());
}

void IEditorDelegate::SendCurrentParamValuesFromDelegate() {
  for (int i = 0; i < NParams(); ++i) SendParameterValueFromDelegate(i, GetParam(i)->GetNormalized(), true);
}

IEditorView* IEditorDelegate::OpenEditor(void* parentWindow) {
  if (mEditor) return mEditor.get();
  if (!mMakeGraphicsFunc) return nullptr;
  OnEditorOpening();
  std::unique_ptr<IEditorView> view(mMakeGraphicsFunc());
  // On failure the view is destroyed here, but OnEditorOpening has already run.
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

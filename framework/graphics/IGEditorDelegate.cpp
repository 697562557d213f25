/*
 * Carries out the graphics editor's lifecycle and passes parameter values, control messages and
 * MIDI from the delegate to the open graphics context. Each of these sends is dropped while no
 * editor is open.
 */
#include "framework/graphics/IGEditorDelegate.h"

#include "framework/graphics/IGraphics.h"

IGEditorDelegate::IGEditorDelegate(int nParams) : IEditorDelegate(nParams) {}

IGEditorDelegate::~IGEditorDelegate() { mGraphics.reset(); }

// A second open returns the existing context. If making the context or its window fails, the new
// context is destroyed and null is returned, so OnUIOpen and the layout run only after a window
// has opened.
IGraphics* IGEditorDelegate::OpenEditor(void* parentWindow) {
  if (mGraphics) return mGraphics.get();
  if (!mMakeGraphicsFunc) return nullptr;
  std::unique_ptr<IGraphics> g(mMakeGraphicsFunc());
  if (!g) return nullptr;
  // A table the factory already set on the context is kept; the delegate's table only fills an
  // empty one.
  if (!g->GetResources()) g->SetResources(mResources);
  if (!g->OpenWindow(parentWindow)) return nullptr;
  mGraphics = std::move(g);
  if (mLayoutFunc) mLayoutFunc(mGraphics.get());
  OnUIOpen();
  return mGraphics.get();
}

void IGEditorDelegate::CloseEditor() {
  if (!mGraphics) return;
  OnUIClose();
  mGraphics.reset();
}

void IGEditorDelegate::SendControlMsgFromDelegate(int ctrlTag, int msgTag, int dataSize, const void* pData) {
  if (mGraphics) mGraphics->DeliverControlMsg(ctrlTag, msgTag, dataSize, pData);
}

void IGEditorDelegate::SendParameterValueFromDelegate(int paramIdx, double value, bool normalized) {
  if (!mGraphics) return;
  const IParam* p = GetParam(paramIdx);
  if (!p) return;
  // A plain value is normalized through its parameter before it reaches the controls; an index
  // with no parameter is dropped.
  mGraphics->SetControlValueFromDelegate(paramIdx, normalized ? value : p->ToNormalized(value));
}

void IGEditorDelegate::SendMidiMsgFromDelegate(const IMidiMsg& msg) {
  if (mGraphics) mGraphics->DeliverMidi(msg);
}

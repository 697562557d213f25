// Host state and the state-name message.
#include <algorithm>
#include <cstdint>

#include "core/ProductCore.h"

bool ProductCore::SerializeState(IByteChunk& chunk) const {
  chunk.PutStr(mStateName.Get());
  return SerializeParams(chunk);
}

int ProductCore::UnserializeState(const IByteChunk& chunk, int startPos) {
  const int size = chunk.Size();
  int pos = -1;
  WDL_String name;
  if (startPos >= 0 && static_cast<int64_t>(startPos) + 4 <= size) {
    int32_t n = 0;
    chunk.Get(&n, startPos);
    const int64_t end = static_cast<int64_t>(startPos) + 4 + n;
    // A name that runs past the end, or a length that points before the
    // start, gives an empty name; reading goes on from where it points.
    if (n > 0 && end <= size) name.Set(reinterpret_cast<const char*>(chunk.GetData() + startPos + 4), n);
    // Past the end of any chunk, the position still reads as "past the end".
    pos = static_cast<int>(std::min<int64_t>(end, INT32_MAX));
  }
  mStateName = name;
  return UnserializeParams(chunk, pos);
}

bool ProductCore::OnMessage(int msgTag, int ctrlTag, int /*dataSize*/, const void* pData) {
  if (!mDef.takesStateNameMessage) return true;
  if (msgTag == kMsgTagStateName && ctrlTag == kCtrlTagStateName) {
    const auto* text = static_cast<const WDL_String*>(pData);
    mStateName.Set(text ? text->Get() : "");
  }
  DirtyParametersFromUI();
  return true;
}

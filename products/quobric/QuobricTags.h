#pragma once
// Quobric's own control tags, beside the shared ones of ProductDefinition.h.

namespace quobric {

enum EQuobricCtrlTags {
  // "knobbg.png" covers, shown with the note-value delay captions.
  kCtrlTagDelayBackL = 31,
  kCtrlTagDelayBackR = 32,
  kCtrlTagPageMain = 34,
  kCtrlTagPageAdd = 35,
};

}  // namespace quobric

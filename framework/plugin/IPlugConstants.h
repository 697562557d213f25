#pragma once
// Constants shared by the framework and the products.

constexpr int kNoTag = -1;
constexpr int kNoParameter = -1;

// Who changed a parameter. The products never look at it; the framework uses it
// to decide whom to tell.
enum EParamSource { kReset, kHost, kPresetRecall, kUI, kDelegate, kRecompile, kUnknown };

enum EMsgBoxResult { kNoResult = 0, kOK = 1, kCANCEL = 2, kABORT = 3, kRETRY = 4, kIGNORE = 5, kYES = 6, kNO = 7 };
enum EMsgBoxType { kMB_OK = 0, kMB_OKCANCEL = 1, kMB_YESNOCANCEL = 3, kMB_YESNO = 4, kMB_RETRYCANCEL = 5 };

// Capacities of the framework's queues between the processing side and the editor.
constexpr int kParamChangeToEditorQueueSize = 512;
constexpr int kMidiFromEditorQueueSize = 1024;
constexpr int kMidiToEditorQueueSize = 1024;

constexpr int kTimerPeriodMs = 20;

// Virtual-key codes (the Windows numbering) of keys from the host and the window.
enum EVirtualKey {
  kVK_NONE = 0,
  kVK_BACK = 0x08,
  kVK_TAB = 0x09,
  kVK_RETURN = 0x0D,
  kVK_SHIFT = 0x10,
  kVK_CONTROL = 0x11,
  kVK_MENU = 0x12,
  kVK_ESCAPE = 0x1B,
  kVK_SPACE = 0x20,
  kVK_PRIOR = 0x21,
  kVK_NEXT = 0x22,
  kVK_END = 0x23,
  kVK_HOME = 0x24,
  kVK_LEFT = 0x25,
  kVK_UP = 0x26,
  kVK_RIGHT = 0x27,
  kVK_DOWN = 0x28,
  kVK_INSERT = 0x2D,
  kVK_DELETE = 0x2E,
  kVK_0 = 0x30,
  kVK_A = 0x41,
  kVK_NUMPAD0 = 0x60,
  kVK_F1 = 0x70,
};

#pragma once
// Constants shared by the framework and the products.

constexpr int kNoTag = -1;
constexpr int kNoParameter = -1;
constexpr int kNoValIdx = -1;

// Who changed a parameter. The products never look at it; the framework uses it
// to decide whom to tell.
enum EParamSource { kReset, kHost, kPresetRecall, kUI, kDelegate, kRecompile, kUnknown };

enum EMsgBoxResult { kNoResult = 0, kOK = 1, kCANCEL = 2, kABORT = 3, kRETRY = 4, kIGNORE = 5, kYES = 6, kNO = 7 };
enum EMsgBoxType { kMB_OK = 0, kMB_OKCANCEL = 1, kMB_YESNOCANCEL = 3, kMB_YESNO = 4, kMB_RETRYCANCEL = 5 };

// Capacities of the framework's queues between the processing side and the editor.
constexpr int kParamChangeToEditorQueueSize = 512;
constexpr int kMidiFromEditorQueueSize = 1024;
constexpr int kMidiToEditorQueueSize = 1024;
constexpr int kSysExQueueSize = 4;

constexpr int kTimerPeriodMs = 20;

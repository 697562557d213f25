/*
 * Declares the plug-in record, event structures, callback signatures and opcode numbers that
 * plug-in and host exchange across the binary boundary. The host reaches the plug-in through the
 * record's dispatcher and process pointers, and the plug-in reaches the host through its callback.
 * Both sides pass an opcode together with index, value, pointer and float arguments, and the
 * opcode decides which of those mean anything. The static_asserts pin every layout for 64-bit and
 * 32-bit pointers, so a moved or resized field fails compilation instead of misreading host
 * memory.
 */
#pragma once
// Our own declarations of the VST 2.4 binary interface: the plug-in record,
// MIDI events and the opcodes hosts use. Included by the dispatcher and by
// host-side tools only.
#include <cstddef>
#include <cstdint>

namespace vst2 {

#if defined(_WIN32) && !defined(_WIN64)
// On 32-bit Windows calls use the cdecl convention; on every other target the macro expands to
// nothing and the platform default applies.
#define FWK_VST2_CALL __cdecl
#else
#define FWK_VST2_CALL
#endif

// Forward-declared because every callback type below takes a pointer to the record.
struct AEffect;

using HostCallback = intptr_t(FWK_VST2_CALL*)(AEffect*, int32_t opcode, int32_t index, intptr_t value, void* ptr,
                                              float opt);
using DispatcherProc = intptr_t(FWK_VST2_CALL*)(AEffect*, int32_t opcode, int32_t index, intptr_t value, void* ptr,
                                                float opt);
using ProcessProc = void(FWK_VST2_CALL*)(AEffect*, float** inputs, float** outputs, int32_t frames);
using ProcessDoubleProc = void(FWK_VST2_CALL*)(AEffect*, double** inputs, double** outputs, int32_t frames);
using SetParameterProc = void(FWK_VST2_CALL*)(AEffect*, int32_t index, float value);
using GetParameterProc = float(FWK_VST2_CALL*)(AEffect*, int32_t index);

// Stored in magic, the record's first field.
constexpr int32_t kMagic = 0x56737450;  // 'VstP'

// Field order and widths must match the host's view byte for byte. The intptr_t and pointer fields
// change size with the target, which is why the offsets are asserted separately for each pointer
// width.
struct AEffect {
  int32_t magic;
  DispatcherProc dispatcher;
  ProcessProc process;  // deprecated accumulating process
  SetParameterProc setParameter;
  GetParameterProc getParameter;
  int32_t numPrograms;
  int32_t numParams;
  int32_t numInputs;
  int32_t numOutputs;
  int32_t flags;
  intptr_t reserved1;
  intptr_t reserved2;
  int32_t initialDelay;
  int32_t realQualities;
  int32_t offQualities;
  float ioRatio;
  void* object;
  void* user;
  int32_t uniqueID;
  int32_t version;
  ProcessProc processReplacing;
  ProcessDoubleProc processDoubleReplacing;
  char future[56];
};

#if INTPTR_MAX == INT64_MAX
// On 64-bit targets, 4 bytes of padding follow magic so that dispatcher starts at 8. flags ends at
// 60, so reserved1 is padded up to 64. future's 56 bytes run from 136 to 192.
static_assert(sizeof(AEffect) == 192, "x86-64 record size");
static_assert(offsetof(AEffect, dispatcher) == 8, "");
static_assert(offsetof(AEffect, numPrograms) == 40, "");
static_assert(offsetof(AEffect, flags) == 56, "");
static_assert(offsetof(AEffect, reserved1) == 64, "");
static_assert(offsetof(AEffect, initialDelay) == 80, "");
static_assert(offsetof(AEffect, object) == 96, "");
static_assert(offsetof(AEffect, user) == 104, "");
static_assert(offsetof(AEffect, uniqueID) == 112, "");
static_assert(offsetof(AEffect, version) == 116, "");
static_assert(offsetof(AEffect, processReplacing) == 120, "");
static_assert(offsetof(AEffect, processDoubleReplacing) == 128, "");
#else
// With 4-byte pointers no field needs padding: each follows the last, and future runs from 88 to
// 144.
static_assert(sizeof(AEffect) == 144, "i386 record size");
static_assert(offsetof(AEffect, dispatcher) == 4, "");
static_assert(offsetof(AEffect, numPrograms) == 20, "");
static_assert(offsetof(AEffect, flags) == 36, "");
static_assert(offsetof(AEffect, object) == 64, "");
static_assert(offsetof(AEffect, uniqueID) == 72, "");
static_assert(offsetof(AEffect, processReplacing) == 80, "");
static_assert(offsetof(AEffect, processDoubleReplacing) == 84, "");
#endif

// Bits ORed into AEffect::flags, each announcing one capability of the record to the host.
constexpr int32_t kFlagHasEditor = 1 << 0;
constexpr int32_t kFlagCanReplacing = 1 << 4;
constexpr int32_t kFlagProgramChunks = 1 << 5;
constexpr int32_t kFlagIsSynth = 1 << 8;
constexpr int32_t kFlagCanDoubleReplacing = 1 << 12;

// Values of the type field, which comes first in every event, so one list can hold different event
// kinds behind the shared header.
constexpr int32_t kEventTypeMidi = 1;
constexpr int32_t kEventTypeSysEx = 6;

// Generic event: its first four fields and its 32-byte size match MidiEvent, so an entry whose
// type is kEventTypeMidi can be read as a MidiEvent.
struct Event {
  int32_t type;
  int32_t byteSize;
  int32_t deltaFrames;
  int32_t flags;
  char data[16];
};

// deltaFrames is the event's frame offset inside the current block, and midiData holds the message
// bytes.
struct MidiEvent {
  int32_t type;
  int32_t byteSize;
  int32_t deltaFrames;
  int32_t flags;
  int32_t noteLength;
  int32_t noteOffset;
  char midiData[4];
  char detune;
  char noteOffVelocity;
  char reserved1;
  char reserved2;
};
// Six int32_t fields take 24 bytes, then midiData and the four single chars add 8, giving 32.
static_assert(sizeof(MidiEvent) == 32, "MIDI event size");
static_assert(offsetof(MidiEvent, deltaFrames) == 8, "");
static_assert(offsetof(MidiEvent, midiData) == 24, "");

// A sender allocates the struct with room for numEvents pointers starting at events; the declared
// length of two only fixes where the array begins.
struct Events {
  int32_t numEvents;
  intptr_t reserved;
  Event* events[2];  // numEvents pointers in reality
};
#if INTPTR_MAX == INT64_MAX
// On 64-bit targets, 4 bytes of padding after numEvents put reserved on its 8-byte boundary, so
// the pointers begin at 16.
static_assert(offsetof(Events, reserved) == 8 && offsetof(Events, events) == 16, "x86-64 event list");
#else
static_assert(offsetof(Events, reserved) == 4 && offsetof(Events, events) == 8, "i386 event list");
#endif

// Editor bounds in 16-bit coordinates, in the order top, left, bottom, right.
struct Rect {
  int16_t top, left, bottom, right;
};

// Plug-in opcodes.
enum PluginOpcode : int32_t {
  // Each value is the number the host passes as the dispatcher's opcode, so none may be
  // renumbered; the gaps are opcodes not declared here.
  effOpen = 0,
  effClose = 1,
  effSetProgram = 2,
  effGetProgram = 3,
  effSetProgramName = 4,
  effGetProgramName = 5,
  effGetParamLabel = 6,
  effGetParamDisplay = 7,
  effGetParamName = 8,
  effSetSampleRate = 10,
  effSetBlockSize = 11,
  effMainsChanged = 12,
  effEditGetRect = 13,
  effEditOpen = 14,
  effEditClose = 15,
  effEditIdle = 19,
  effIdentify = 22,
  effGetChunk = 23,
  effSetChunk = 24,
  effProcessEvents = 25,
  effCanBeAutomated = 26,
  effString2Parameter = 27,
  effGetProgramNameIndexed = 29,
  effGetInputProperties = 33,
  effGetOutputProperties = 34,
  effGetPlugCategory = 35,
  effSetSpeakerArrangement = 42,
  effGetEffectName = 45,
  effGetVendorString = 47,
  effGetProductString = 48,
  effGetVendorVersion = 49,
  effVendorSpecific = 50,
  effCanDo = 51,
  effGetTailSize = 52,
  effGetParameterProperties = 56,
  effGetVstVersion = 58,
  effEditKeyDown = 59,
  effEditKeyUp = 60,
  effGetMidiKeyName = 66,
  effBeginSetProgram = 67,
  effEndSetProgram = 68,
  effGetSpeakerArrangement = 69,
  effStartProcess = 71,
  effStopProcess = 72,
  effSetProcessPrecision = 77,
};

// Host opcodes.
enum HostOpcode : int32_t {
  // Passed as the opcode argument of HostCallback; like the plug-in opcodes, these numbers are
  // fixed by the host side.
  audioMasterAutomate = 0,
  audioMasterVersion = 1,
  audioMasterIdle = 3,
  audioMasterGetTime = 7,
  audioMasterProcessEvents = 8,
  audioMasterIOChanged = 13,
  audioMasterSizeWindow = 15,
  audioMasterGetSampleRate = 16,
  audioMasterGetBlockSize = 17,
  audioMasterUpdateDisplay = 42,
  audioMasterBeginEdit = 43,
  audioMasterEndEdit = 44,
};

constexpr int32_t kPlugCategEffect = 1;
constexpr int32_t kPlugCategSynth = 2;
constexpr int kMaxNameLen = 64;  // generous: hosts give at least this for names and strings
constexpr int kShortNameLen = 8;

}  // namespace vst2

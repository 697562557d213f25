#pragma once
// The constants and tables in which the products differ. Each product holds
// one constant ProductDefinition; the shared machinery reads nothing else.
#include <array>
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <memory>

#include "core/MidiValueRules.h"
#include "framework/plugin/IPlugConstants.h"

enum EMidiKind : int { kMidiKindNone = -1, kMidiKindCC = 0, kMidiKindNrpn = 1 };

enum class ParamKind : uint8_t { Uninitialised, Bool, Int, Enum, Double };

// One row of a product's parameter table.
struct ParamDef {
  const char* name = "";
  ParamKind kind = ParamKind::Uninitialised;
  double min = 0.0;
  double max = 1.0;
  double def = 0.0;
  double step = 1.0;
  double shapeExponent = 1.0;          // 1 = linear; otherwise a power curve
  const char* const* texts = nullptr;  // enum texts, or bool's off/on texts
  int numTexts = 0;                    // entries in texts when it is set
  int midiNumber = -1;
  int midiKind = kMidiKindNone;
  MidiValueRule rule = kRuleScaled;
};

constexpr int kBankSize = 50;
// The last program of a bank; a program caption shows program / kLastProgram.
constexpr int kLastProgram = kBankSize - 1;
constexpr int kMonitorHistorySize = 100;
constexpr int kMonitorQueueSize = 100;
constexpr int kNumNrpnCapable = 127;
constexpr int kOwnMsgOffset = -2;
constexpr int kMonitorPanelWidth = 240;
constexpr int kBottomStripHeight = 134;

// Shared parameter indices (0 to 40 are the same in every product).
enum ESharedParams {
  kParamDelayBpmL = 7,
  kParamDelayBpmR = 8,
  kParamDelayUnitL = 18,
  kParamDelayUnitR = 19,
  kParamMidiClkBpm = 21,
  kParamPresetBank = 22,
  kParamMixerLink = 38,
  kParamKeybOct = 39,
  kParamProgram = 40,
  kNumSharedParams = 41
};

// Control tags that mean the same in every product.
enum ESharedCtrlTags {
  kCtrlTagKeyboard = 0,
  kCtrlTagKeyboardButton = 1,
  kCtrlTagMonitorButton = 2,
  kCtrlTagMonitorBack = 3,
  kCtrlTagClearMonitor = 4,
  kCtrlTagDelayMsL = 6,
  kCtrlTagDelayMsR = 7,
  kCtrlTagDelayBeatsL = 8,
  kCtrlTagDelayBeatsR = 9,
  kCtrlTagSavePreset = 10,
  kCtrlTagLoadPreset = 11,
  kCtrlTagProgram = 12,
  kCtrlTagMidiMonitor = 13,
  kCtrlTagPresetList = 14,
  kCtrlTagMonitorScrollbar = 15,
  kCtrlTagPresetListScrollbar = 16,
  kCtrlTagMixerButton = 17,
  kCtrlTagMixerLink = 18,
  // The mixer's input-strip controls that the mixer link mirrors.
  kCtrlTagGainInR = 19,
  kCtrlTagBassInR = 20,
  kCtrlTagTrebleInR = 21,
  kCtrlTagLevelInR = 22,
  kCtrlTagPanInL = 23,
  kCtrlTagPanInR = 24,
  kCtrlTagGainInL = 25,
  kCtrlTagBassInL = 26,
  kCtrlTagTrebleInL = 27,
  kCtrlTagLevelInL = 28,
  kCtrlTagMidiActive = 29,
  kCtrlTagPresetBank = 30,
  // The view toggles and scrollbars under the names the panel code uses.
  kCtrlTagKeyboardToggle = kCtrlTagKeyboardButton,
  kCtrlTagMonitorToggle = kCtrlTagMonitorButton,
  kCtrlTagMixerToggle = kCtrlTagMixerButton,
  kCtrlTagMonitorScroll = kCtrlTagMonitorScrollbar,
  kCtrlTagPresetScroll = kCtrlTagPresetListScrollbar,
};

// What the delay-unit switch of one side shows and hides on the "add" page.
// "ms" hides the note-value control and its companion and shows the
// millisecond control and its companion; "Beats" does the reverse.
struct DelayUnitSide {
  int param;
  int msTag;
  int beatsTag;
  int msCompanionTag;     // kNoTag when none
  int beatsCompanionTag;  // kNoTag when none
};

// Where a product's panel puts its header, right-hand panel and frame, and
// the layout that builds it (panel/PanelValues.h).
struct PanelValues;
class ProductCore;
class IPanelHooks;
// Gives a new plug-in its editor and returns the panel core talks to
// (panel/ProductPanel.h: InstallProductPanel).
using PanelInstaller = std::unique_ptr<IPanelHooks> (*)(ProductCore& product);

struct ProductDefinition {
  const char* pluginName;
  int numParams;
  int uniqueId;
  int bankSelectMsb;
  int editorWidth;
  int editorHeight;
  int presetListRows;
  const ParamDef* params;                 // numParams rows
  const int* midiCCNumber;                // numParams entries
  const int* midiCCKind;                  // numParams entries
  const int* nrpnCapableCC;               // kNumNrpnCapable entries
  const char* const* factoryPresetNames;  // kBankSize entries
  int pageMainTag;
  int pageAddTag;
  DelayUnitSide delayUnits[2];
  uint32_t captionBackground;  // ARGB of the MIDI-following captions
  // Veradon keeps one MIDI-active flag for the whole process; the others keep
  // one per instance (null here).
  std::atomic<uint8_t>* processWideMidiActive;
  // Whether OnMessage takes the state-name message.
  bool takesStateNameMessage;
  // A product without a panel has no editor: both null.
  const PanelValues* panel = nullptr;
  PanelInstaller installPanel = nullptr;
};

// --- Compile-time helpers that build a product's tables from its rows -------

template <std::size_t A, std::size_t B>
constexpr std::array<ParamDef, A + B> JoinParams(const std::array<ParamDef, A>& a, const std::array<ParamDef, B>& b) {
  std::array<ParamDef, A + B> out{};
  for (std::size_t i = 0; i < A; ++i) out[i] = a[i];
  for (std::size_t i = 0; i < B; ++i) out[A + i] = b[i];
  return out;
}

// The MIDI map is the parameter rows seen as columns.
template <std::size_t N>
constexpr std::array<int, N> MidiNumberColumn(const std::array<ParamDef, N>& rows) {
  std::array<int, N> out{};
  for (std::size_t i = 0; i < N; ++i) out[i] = rows[i].midiNumber;
  return out;
}

template <std::size_t N>
constexpr std::array<int, N> MidiKindColumn(const std::array<ParamDef, N>& rows) {
  std::array<int, N> out{};
  for (std::size_t i = 0; i < N; ++i) out[i] = rows[i].midiKind;
  return out;
}

// Row builders, so tables read like the product's parameter list.
constexpr ParamDef DoubleParam(const char* name, double min, double max, double def, double step, int midiKind,
                               int midiNumber, MidiValueRule rule = kRuleScaled, double shape = 1.0) {
  return ParamDef{name, ParamKind::Double, min, max, def, step, shape, nullptr, 0, midiNumber, midiKind, rule};
}
constexpr ParamDef IntParam(const char* name, int min, int max, int def, int midiKind, int midiNumber,
                            MidiValueRule rule = kRuleScaled) {
  return ParamDef{name, ParamKind::Int, double(min), double(max), double(def), 1.0,
                  1.0,  nullptr,        0,           midiNumber,  midiKind,    rule};
}
constexpr ParamDef EnumParam(const char* name, int numValues, int def, const char* const* texts, int midiKind,
                             int midiNumber, MidiValueRule rule = kRuleScaled) {
  return ParamDef{name,       ParamKind::Enum, 0.0, double(numValues - 1), double(def), 1.0, 1.0, texts, numValues,
                  midiNumber, midiKind,        rule};
}
constexpr ParamDef BoolParam(const char* name, bool def, const char* const* offOnTexts, int midiKind, int midiNumber) {
  return ParamDef{name, ParamKind::Bool, 0.0, 1.0,        def ? 1.0 : 0.0, 1.0,
                  1.0,  offOnTexts,      2,   midiNumber, midiKind,        kRuleScaled};
}
// A parameter the constructor leaves uninitialised but that still sends.
constexpr ParamDef UninitialisedParam(int midiKind, int midiNumber) {
  return ParamDef{"", ParamKind::Uninitialised, 0.0, 1.0, 0.0, 1.0, 1.0, nullptr, 0, midiNumber, midiKind, kRuleScaled};
}

/*
 * Parses channel-count strings and implements the API-independent side of the plug-in base: it
 * copies identity settings from a Config, stores parameter values as consecutive doubles, and
 * keeps named programs, each holding a serialised state. RestorePreset reads a program back
 * through the virtual UnserializeState and then calls OnRestoreState, so a subclass that overrides
 * the state pair changes what every program holds.
 */
#include "framework/plugin/IPluginBase.h"

#include <cstdlib>

// Reads "inputs-outputs": "2-2" gives 2 and 2, "1" gives 1 and 0, and null gives 0 and 0.
void ParseChannelIO(const char* str, int& nInputs, int& nOutputs) {
  nInputs = 0;
  nOutputs = 0;
  if (!str) return;
  char* end = nullptr;
  nInputs = static_cast<int>(std::strtol(str, &end, 10));
  if (end && *end == '-') nOutputs = static_cast<int>(std::strtol(end + 1, nullptr, 10));
}

IPluginBase::IPluginBase(const Config& c)
    : IEditorDelegate(c.nParams),
      mPluginName(c.pluginName ? c.pluginName : ""),
      mProductName(c.productName ? c.productName : ""),
      mMfrName(c.mfrName ? c.mfrName : ""),
      mVersion(c.vendorVersion),
      mUniqueID(c.uniqueID),
      mMfrID(c.mfrID),
      mDoesMidiIn(c.plugDoesMidiIn),
      mDoesMidiOut(c.plugDoesMidiOut),
      mIsInstrument(c.plugIsInstrument),
      mHasUI(c.plugHasUI),
      mEditorWidth(c.plugWidth),
      mEditorHeight(c.plugHeight) {
  // A zero or negative preset count leaves no programs.
  mPresets.resize(static_cast<std::size_t>(c.nPresets > 0 ? c.nPresets : 0));
}

IPluginBase::~IPluginBase() = default;

bool IPluginBase::SerializeParams(IByteChunk& chunk) const {
  for (int i = 0; i < NParams(); ++i) {
    const double v = GetParam(i)->Value();
    chunk.Put(&v);
  }
  return true;
}

int IPluginBase::UnserializeParams(const IByteChunk& chunk, int startPos) {
  int pos = startPos;
  // Once a read fails, pos is negative and later parameters keep their current values.
  for (int i = 0; i < NParams() && pos >= 0; ++i) {
    double v = 0.0;
    pos = chunk.Get(&v, pos);
    GetParam(i)->Set(pos >= 0 ? v : 0.0);
  }
  for (int i = 0; i < NParams(); ++i) OnParamChange(i, kPresetRecall, -1);
  return pos;
}

const char* IPluginBase::GetPresetName(int idx) const {
  if (idx < 0 || idx >= NPresets()) return "";
  return mPresets[static_cast<std::size_t>(idx)].name.c_str();
}

void IPluginBase::SetPresetName(int idx, const char* name) {
  if (idx < 0 || idx >= NPresets()) return;
  mPresets[static_cast<std::size_t>(idx)].name = name ? name : "";
}

bool IPluginBase::RestorePreset(int idx) {
  if (idx < 0 || idx >= NPresets()) return false;
  // The index becomes current even when the program holds no state.
  mCurrentPreset = idx;
  Preset& p = mPresets[static_cast<std::size_t>(idx)];
  if (!p.initialized) return false;
  // A result of 0 counts as failure too, so with no parameters a restore reports false;
  // OnRestoreState runs either way.
  const bool ok = UnserializeState(p.state, 0) > 0;
  OnRestoreState();
  return ok;
}

void IPluginBase::MakePresetFromState(int idx, const char* name) {
  if (idx < 0 || idx >= NPresets()) return;
  Preset& p = mPresets[static_cast<std::size_t>(idx)];
  p.name = name ? name : "";
  // SerializeParams appends, so the old state is cleared first.
  p.state.Clear();
  SerializeState(p.state);
  p.initialized = true;
}

void IPluginBase::EnsurePresetCount(int n) {
  // Never shrinks; added programs start unnamed and uninitialised, so RestorePreset refuses them
  // until MakePresetFromState fills them.
  if (NPresets() < n) mPresets.resize(static_cast<std::size_t>(n));
}

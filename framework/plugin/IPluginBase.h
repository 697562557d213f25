#pragma once
#include <string>
#include <vector>

#include "framework/plugin/IByteChunk.h"
#include "framework/plugin/IEditorDelegate.h"
#include "framework/plugin/IPlugConfig.h"

// Identity, state and programs of a plug-in, independent of the plug-in API.
class IPluginBase : public IEditorDelegate {
 public:
  IPluginBase(const Config& config);
  ~IPluginBase() override;

  const char* GetPluginName() const { return mPluginName.c_str(); }
  const char* GetProductName() const { return mProductName.c_str(); }
  const char* GetMfrName() const { return mMfrName.c_str(); }
  int GetPluginVersion() const { return mVersion; }
  int GetUniqueID() const { return mUniqueID; }
  int GetMfrID() const { return mMfrID; }
  bool DoesMidiIn() const { return mDoesMidiIn; }
  bool DoesMidiOut() const { return mDoesMidiOut; }
  bool IsInstrument() const { return mIsInstrument; }
  bool HasUI() const { return mHasUI; }
  int GetEditorWidth() const { return mEditorWidth; }
  int GetEditorHeight() const { return mEditorHeight; }
  void SetEditorSize(int w, int h) {
    mEditorWidth = w;
    mEditorHeight = h;
  }

  // [host] Appends every parameter's plain value as an 8-byte double, in index order.
  bool SerializeParams(IByteChunk& chunk) const;
  // [host] Reads the values from startPos. When fewer than 8 bytes remain, that
  // parameter becomes 0.0 (held in range), the position -1 and reading stops.
  // Then runs OnParamChange for every parameter in index order. Returns the
  // position after the last value read, or -1.
  int UnserializeParams(const IByteChunk& chunk, int startPos);
  // [host] A product's state; by default the parameter values alone.
  virtual bool SerializeState(IByteChunk& chunk) const { return SerializeParams(chunk); }
  virtual int UnserializeState(const IByteChunk& chunk, int startPos) { return UnserializeParams(chunk, startPos); }

  // Programs. Each holds a name and a serialised state.
  int NPresets() const { return static_cast<int>(mPresets.size()); }
  const char* GetPresetName(int idx) const;
  void SetPresetName(int idx, const char* name);
  int GetCurrentPresetIdx() const { return mCurrentPreset; }
  // [host] Makes program idx the current one and restores its state; false when it holds none.
  bool RestorePreset(int idx);
  // [host] Fills program idx with the current state under a name.
  void MakePresetFromState(int idx, const char* name);
  // Makes sure at least n programs exist.
  void EnsurePresetCount(int n);

  // [ui] Called at the start of every timer tick, before the queues drain.
  virtual void OnTimerBegin() {}
  // [ui] Called at the end of every timer tick.
  virtual void OnIdle() {}
  // [host] After a program's state was restored: push the values to the editor.
  virtual void OnRestoreState() {}

 protected:
  struct Preset {
    std::string name;
    IByteChunk state;
    bool initialized = false;
  };

  std::string mPluginName;
  std::string mProductName;
  std::string mMfrName;
  int mVersion;
  int mUniqueID;
  int mMfrID;
  bool mDoesMidiIn;
  bool mDoesMidiOut;
  bool mIsInstrument;
  bool mHasUI;
  int mEditorWidth;
  int mEditorHeight;
  std::vector<Preset> mPresets;
  int mCurrentPreset = 0;
};

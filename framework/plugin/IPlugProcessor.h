#pragma once
#include "framework/plugin/IMidiMsg.h"

// The processing side of a plug-in: audio blocks and MIDI.
class IPlugProcessor {
 public:
  IPlugProcessor(int nInputs, int nOutputs) : mNInputs(nInputs), mNOutputs(nOutputs) {}
  virtual ~IPlugProcessor() = default;

  // [audio] One block of double samples. The default writes silence.
  virtual void ProcessBlock(double** inputs, double** outputs, int nFrames);
  // [audio] One block of float samples, as most hosts send them. The default
  // writes silence; a plug-in that works on floats overrides it.
  virtual void ProcessFloatBlock(float** inputs, float** outputs, int nFrames);
  // [host] Takes the sample rate and block size the host announces; a value
  // that is not positive keeps the one before.
  void SetRateAndBlockSize(double sampleRate, int blockSize);
  // [audio][host] One MIDI message: from the editor's queue before each block,
  // or from the host's event delivery.
  virtual void ProcessMidiMsg(const IMidiMsg& /*msg*/) {}
  // [audio][host] Hands one message to the host (when is the API layer's
  // business: the VST2 layer at the end of the block); its offset becomes the
  // event's delta frames.
  virtual bool SendMidiMsg(const IMidiMsg& msg) = 0;

  int NInChannels() const { return mNInputs; }
  int NOutChannels() const { return mNOutputs; }
  // Output channels the host has connected (all of them unless told otherwise).
  int NOutChansConnected() const { return mNOutputsConnected; }
  void SetOutputsConnected(int n) { mNOutputsConnected = n < 0 ? 0 : (n > mNOutputs ? mNOutputs : n); }
  double GetSampleRate() const { return mSampleRate; }
  int GetBlockSize() const { return mBlockSize; }

 protected:
  int mNInputs;
  int mNOutputs;
  int mNOutputsConnected = mNOutputs;
  double mSampleRate = 44100.0;
  int mBlockSize = 1024;
};

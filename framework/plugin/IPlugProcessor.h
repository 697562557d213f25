#pragma once
#include <vector>

#include "framework/plugin/IMidiMsg.h"

// The processing side of a plug-in: audio blocks and MIDI.
class IPlugProcessor {
 public:
  IPlugProcessor(int nInputs, int nOutputs) : mNInputs(nInputs), mNOutputs(nOutputs) {}
  virtual ~IPlugProcessor() = default;

  // [audio] One block of double samples. The default writes silence.
  virtual void ProcessBlock(double** inputs, double** outputs, int nFrames);
  // [audio] One block of float samples, as most hosts send them. By default
  // silence; with SetProcessFloatsAsDoubles(true), converted through double
  // buffers (sized by PrepareBuffers) and run through ProcessBlock. A plug-in
  // that can work on floats overrides it.
  virtual void ProcessFloatBlock(float** inputs, float** outputs, int nFrames);
  // [host] Takes the sample rate and block size, and sizes the float
  // conversion buffers if they are used; the only place they allocate. They
  // hold at most kMaxBufferFrames (larger blocks are worked in slices). False,
  // with everything as it was, when the memory cannot be had.
  bool PrepareBuffers(double sampleRate, int blockSize);
  static constexpr int kMaxBufferFrames = 8192;
  // [host] Whether the default ProcessFloatBlock hands float blocks to a
  // ProcessBlock of doubles. Off by default: no product processes doubles
  // that way, and the buffers would cost every instance 24 kB or more. Set
  // before the host prepares the plug-in.
  void SetProcessFloatsAsDoubles(bool on) { mFloatsAsDoubles = on; }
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

 private:
  std::vector<double> mInBuf;
  std::vector<double> mOutBuf;
  std::vector<double*> mInPtrs;
  std::vector<double*> mOutPtrs;
  int mBufFrames = 0;
  bool mFloatsAsDoubles = false;
};

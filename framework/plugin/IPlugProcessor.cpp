#include "framework/plugin/IPlugProcessor.h"

#include <algorithm>

void IPlugProcessor::ProcessBlock(double** /*inputs*/, double** outputs, int nFrames) {
  if (!outputs) return;
  for (int c = 0; c < NOutChansConnected(); ++c) {
    if (!outputs[c]) continue;
    for (int i = 0; i < nFrames; ++i) outputs[c][i] = 0.0;
  }
}

void IPlugProcessor::PrepareBuffers(double sampleRate, int blockSize) {
  mSampleRate = sampleRate > 0.0 ? sampleRate : mSampleRate;
  mBlockSize = blockSize > 0 ? blockSize : mBlockSize;
  if (!mFloatsAsDoubles) {
    mBufFrames = 0;
    return;
  }
  mBufFrames = std::max(mBlockSize, 64);
  const auto frames = static_cast<std::size_t>(mBufFrames);
  mInBuf.assign(frames * static_cast<std::size_t>(std::max(mNInputs, 1)), 0.0);
  mOutBuf.assign(frames * static_cast<std::size_t>(std::max(mNOutputs, 1)), 0.0);
  mInPtrs.resize(static_cast<std::size_t>(mNInputs));
  mOutPtrs.resize(static_cast<std::size_t>(mNOutputs));
  for (std::size_t c = 0; c < mInPtrs.size(); ++c) mInPtrs[c] = &mInBuf[c * frames];
  for (std::size_t c = 0; c < mOutPtrs.size(); ++c) mOutPtrs[c] = &mOutBuf[c * frames];
}

void IPlugProcessor::ProcessFloatBlock(float** inputs, float** outputs, int nFrames) {
  if (!mFloatsAsDoubles) {
    if (outputs)
      for (int c = 0; c < NOutChansConnected(); ++c)
        if (outputs[c]) std::fill(outputs[c], outputs[c] + nFrames, 0.f);
    return;
  }
  if (mBufFrames == 0) return;  // PrepareBuffers never ran
  // Work in slices of the prepared size so a host that sends a larger block
  // than announced never makes the audio thread allocate.
  for (int done = 0; done < nFrames;) {
    const int n = std::min(nFrames - done, mBufFrames);
    for (std::size_t c = 0; c < mInPtrs.size(); ++c) {
      double* d = mInPtrs[c];
      const float* s = inputs ? inputs[c] : nullptr;
      for (int i = 0; i < n; ++i) d[i] = s ? static_cast<double>(s[done + i]) : 0.0;
    }
    ProcessBlock(mInPtrs.data(), mOutPtrs.data(), n);
    if (outputs)
      for (int c = 0; c < NOutChansConnected(); ++c) {
        float* d = outputs[c];
        if (!d) continue;
        const double* s = mOutPtrs[static_cast<std::size_t>(c)];
        for (int i = 0; i < n; ++i) d[done + i] = static_cast<float>(s[i]);
      }
    done += n;
  }
}

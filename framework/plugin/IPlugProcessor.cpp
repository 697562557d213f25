#include "framework/plugin/IPlugProcessor.h"

#include <algorithm>
#include <new>

void IPlugProcessor::ProcessBlock(double** /*inputs*/, double** outputs, int nFrames) {
  if (!outputs) return;
  for (int c = 0; c < NOutChansConnected(); ++c) {
    if (!outputs[c]) continue;
    for (int i = 0; i < nFrames; ++i) outputs[c][i] = 0.0;
  }
}

bool IPlugProcessor::PrepareBuffers(double sampleRate, int blockSize) {
  const int size = blockSize > 0 ? blockSize : mBlockSize;
  if (!mFloatsAsDoubles) {
    mSampleRate = sampleRate > 0.0 ? sampleRate : mSampleRate;
    mBlockSize = size;
    mBufFrames = 0;
    return true;
  }
  const int bufFrames = std::min(std::max(size, 64), kMaxBufferFrames);
  const auto frames = static_cast<std::size_t>(bufFrames);
  std::vector<double> inBuf, outBuf;
  std::vector<double*> inPtrs, outPtrs;
  try {
    inBuf.assign(frames * static_cast<std::size_t>(std::max(mNInputs, 1)), 0.0);
    outBuf.assign(frames * static_cast<std::size_t>(std::max(mNOutputs, 1)), 0.0);
    inPtrs.resize(static_cast<std::size_t>(mNInputs));
    outPtrs.resize(static_cast<std::size_t>(mNOutputs));
  } catch (const std::bad_alloc&) {
    return false;
  }
  for (std::size_t c = 0; c < inPtrs.size(); ++c) inPtrs[c] = &inBuf[c * frames];
  for (std::size_t c = 0; c < outPtrs.size(); ++c) outPtrs[c] = &outBuf[c * frames];
  mSampleRate = sampleRate > 0.0 ? sampleRate : mSampleRate;
  mBlockSize = size;
  mBufFrames = bufFrames;
  mInBuf.swap(inBuf);
  mOutBuf.swap(outBuf);
  mInPtrs.swap(inPtrs);
  mOutPtrs.swap(outPtrs);
  return true;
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

/*
 * Default processing fills every connected output channel with silence, in both the double and
 * float paths, and keeps the last positive sample rate and block size. A null output array or
 * channel pointer is skipped.
 */
#include "framework/plugin/IPlugProcessor.h"

#include <algorithm>

void IPlugProcessor::ProcessBlock(double** /*inputs*/, double** outputs, int nFrames) {
  if (!outputs) return;
  for (int c = 0; c < NOutChansConnected(); ++c) {
    if (!outputs[c]) continue;
    for (int i = 0; i < nFrames; ++i) outputs[c][i] = 0.0;
  }
}

void IPlugProcessor::SetRateAndBlockSize(double sampleRate, int blockSize) {
  // Zero or negative values are ignored, so the previous settings stay.
  if (sampleRate > 0.0) mSampleRate = sampleRate;
  if (blockSize > 0) mBlockSize = blockSize;
}

void IPlugProcessor::ProcessFloatBlock(float** /*inputs*/, float** outputs, int nFrames) {
  if (!outputs) return;
  for (int c = 0; c < NOutChansConnected(); ++c)
    if (outputs[c]) std::fill(outputs[c], outputs[c] + nFrames, 0.f);
}

#include "IPlugProcessor.h"

void IPlugProcessor::ProcessBlock(double** /*inputs*/, double** outputs, int nFrames) {
  if (!outputs) return;
  for (int c = 0; c < NOutChansConnected(); ++c) {
    if (!outputs[c]) continue;
    for (int i = 0; i < nFrames; ++i) outputs[c][i] = 0.0;
  }
}

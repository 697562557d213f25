#pragma once
#include <cstdint>

// What a product tells the framework about itself.
struct Config {
  int nParams = 0;
  int nPresets = 1;
  const char* channelIOStr = "0-2";
  const char* pluginName = "";
  const char* productName = "";
  const char* mfrName = "";
  int vendorVersion = 0x00010000;  // major in the upper 16 bits, minor and patch below
  int uniqueID = 0;
  int mfrID = 0;
  int latency = 0;
  bool plugDoesMidiIn = true;
  bool plugDoesMidiOut = true;
  bool plugIsInstrument = true;
  bool plugHasUI = false;
  int plugWidth = 0;
  int plugHeight = 0;
  // The plug-in replaces SendMidiMsgFromUI and DrainMidiFromEditor with a
  // queue of its own; the framework's editor-to-processor queue is not made.
  bool ownMidiFromEditorQueue = false;
};

// What the host hands the entry: its callback, opaque outside framework/vst2.
struct InstanceInfo {
  void* hostCallback = nullptr;
};

// Version number as the VST2 host wants it: 1.0.0 -> 10000.
constexpr int DecimalVersion(int version) {
  return ((version >> 16) & 0xFFFF) * 10000 + ((version >> 8) & 0xFF) * 100 + (version & 0xFF);
}

// Number of inputs and outputs from "in-out", e.g. "0-2".
void ParseChannelIO(const char* str, int& nInputs, int& nOutputs);
inline int ChannelIOInputs(const char* str) {
  int i, o;
  ParseChannelIO(str, i, o);
  return i;
}
inline int ChannelIOOutputs(const char* str) {
  int i, o;
  ParseChannelIO(str, i, o);
  return o;
}

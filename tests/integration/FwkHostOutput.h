#pragma once
// Runs fwkhost on a plug-in file and reads its printed sections back.
#include <map>
#include <string>
#include <vector>

#include "tests/integration/support/Subprocess.h"

// One MIDI event as fwkhost prints it, written "B0 99 0" (status in hex,
// data in decimal) for readable comparisons.
struct PrintedMidi {
  std::string bytes;
  int delta = 0;
};

struct FwkHostRun {
  RunResult result;

  // The "identity" section: key -> value text ("vendor" -> "\"Fennelwick\"").
  std::map<std::string, std::string> Identity() const;
  // Every "midi-out" section in order (process blocks, events during other commands).
  std::vector<std::vector<PrintedMidi>> MidiOut() const;
  // Every "params" section in order, one line per parameter.
  std::vector<std::vector<std::string>> Params() const;
};

FwkHostRun RunFwkHost(const std::string& plugin, const std::string& script, int timeoutSeconds = 30);

// The normalized value of a printed parameter line ("... value=0.500000 ...").
double PrintedValue(const std::string& paramLine);
// The name of a printed parameter line ("4 name=\"Chorus Mix\" value=...").
std::string PrintedName(const std::string& paramLine);
// Only the bytes of each event.
std::vector<std::string> BytesOf(const std::vector<PrintedMidi>& events);

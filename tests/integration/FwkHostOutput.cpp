/*
 * Runs fwkhost on a plug-in file with a script, then parses its standard output back into
 * sections. Sections finds each header line that matches a given head and collects the indented
 * lines that follow it, with their two-space indent removed. Identity, MidiOut and Params each
 * apply it to their own header name. The free helpers pick the value or quoted name out of one
 * printed parameter line, or reduce MIDI events to their byte text.
 */
#include "tests/integration/FwkHostOutput.h"

#include <cstdio>
#include <cstdlib>
#include <sstream>

#include "tests/integration/support/BuiltProducts.h"

namespace {

std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

// A line must have at least one character after the two spaces, so a bare "  " line ends a
// section.
bool Indented(const std::string& line) { return line.size() > 2 && line[0] == ' ' && line[1] == ' '; }

// Indented lines after each header that starts with `head`.
std::vector<std::vector<std::string>> Sections(const std::string& text, const std::string& head) {
  std::vector<std::vector<std::string>> out;
  const std::vector<std::string> lines = Lines(text);
  for (std::size_t i = 0; i < lines.size(); ++i) {
    // The head matches the whole line or a prefix followed by a space, so "params" matches
    // "params" and "params 3" but not "paramsX"; each match opens a section, which stays empty if
    // no indented line follows.
    if (lines[i] != head && lines[i].rfind(head + " ", 0) != 0) continue;
    out.emplace_back();
    // Collection stops at the first line without the indent; the outer loop then skips those
    // indented lines, because a line that starts with spaces cannot match the head.
    for (std::size_t j = i + 1; j < lines.size() && Indented(lines[j]); ++j) out.back().push_back(lines[j].substr(2));
  }
  return out;
}

}  // namespace

FwkHostRun RunFwkHost(const std::string& plugin, const std::string& script, int timeoutSeconds) {
  RunOptions options;
  options.timeoutSeconds = timeoutSeconds;
  return FwkHostRun{RunProgram({FwkHostPath(), plugin, "-e", script}, options)};
}

std::map<std::string, std::string> FwkHostRun::Identity() const {
  std::map<std::string, std::string> fields;
  for (const auto& section : Sections(result.out, "identity"))
    for (const std::string& line : section) {
      const std::size_t eq = line.find('=');
      // Splits at the first '=', so a value may itself contain '='. Lines without one are skipped,
      // and a key repeated in a later section keeps the later value.
      if (eq != std::string::npos) fields[line.substr(0, eq)] = line.substr(eq + 1);
    }
  return fields;
}

std::vector<std::vector<PrintedMidi>> FwkHostRun::MidiOut() const {
  std::vector<std::vector<PrintedMidi>> blocks;
  for (const auto& section : Sections(result.out, "midi-out")) {
    // Every section gets a block, even one whose lines all fail to parse, so block indices follow
    // section order.
    blocks.emplace_back();
    for (const std::string& line : section) {
      int index = 0;
      unsigned status = 0;
      int d1 = 0;
      int d2 = 0;
      PrintedMidi m;
      // Lines that do not yield all five fields are skipped; the index is read only to get past
      // it.
      if (std::sscanf(line.c_str(), "%d: status=0x%x data1=%d data2=%d delta=%d", &index, &status, &d1, &d2,
                      &m.delta) != 5)
        continue;
      char bytes[32];
      // The status becomes two uppercase hex digits and the data stay decimal, e.g. 0xb0, 91, 63
      // gives "B0 91 63".
      std::snprintf(bytes, sizeof bytes, "%02X %d %d", status, d1, d2);
      m.bytes = bytes;
      blocks.back().push_back(m);
    }
  }
  return blocks;
}

std::vector<std::vector<std::string>> FwkHostRun::Params() const { return Sections(result.out, "params"); }

double PrintedValue(const std::string& paramLine) {
  const std::size_t at = paramLine.find(" value=");
  // -1 lies outside 0..1, so a line without a value field fails range checks.
  if (at == std::string::npos) return -1.0;
  return std::strtod(paramLine.c_str() + at + 7, nullptr);
}

std::string PrintedName(const std::string& paramLine) {
  const std::size_t from = paramLine.find(" name=\"");
  // The search is for the quote followed by " value=", not the next quote, so a name that contains
  // a quote stays whole; 7 is the length of " name=\"".
  const std::size_t to = from == std::string::npos ? from : paramLine.find("\" value=", from + 7);
  // An empty string comes back both for a malformed line and for a parameter whose name is empty.
  if (from == std::string::npos || to == std::string::npos || to < from + 7) return "";
  return paramLine.substr(from + 7, to - from - 7);
}

std::vector<std::string> BytesOf(const std::vector<PrintedMidi>& events) {
  std::vector<std::string> out;
  for (const PrintedMidi& m : events) out.push_back(m.bytes);
  return out;
}

/*
 * Implements the fwkhost command table and every command that does not drive the editor. Run finds
 * the first word in kCommands, checks the argument count against the entry's bounds, calls the
 * handler through its member pointer, and then lets Flush print whatever the plug-in handed the
 * host during the command. Most handlers begin with NeedPlugin, read or change the plug-in only
 * through mHost, and print their results as lines on mOut. A failed handler leaves its message in
 * error and still prints any output it produced before failing.
 */
#include "tools/fwkhost/Commands.h"

#include <cmath>
#include <fstream>
#include <sstream>

#include "tools/fwkhost/Format.h"

using namespace vst2;

namespace {

// The capability strings hosts ask a synthesiser about; the last ones are
// asked by some hosts and expected to be refused.
const char* const kCanDoQueries[] = {
    "receiveVstTimeInfo",
    "receiveVstEvents",
    "receiveVstMidiEvent",
    "sendVstEvents",
    "sendVstMidiEvent",
    "wantsChannelCountNotifications",
    "hasCockosExtensions",
    "hasCockosViewAsConfig",
    "sendVstTimeInfo",
    "offline",
    "bypass",
    "midiProgramNames",
    "MPE",
};

// Pairs one AEffect flag bit with the word FlagsText prints for it; the order of kFlagNames sets
// the order the words appear in.
struct FlagName {
  int32_t bit;
  const char* name;
};
const FlagName kFlagNames[] = {
    {kFlagHasEditor, "has-editor"},
    {kFlagCanReplacing, "can-replace"},
    {kFlagProgramChunks, "program-chunks"},
    {kFlagIsSynth, "is-synth"},
    {kFlagCanDoubleReplacing, "can-double-replace"},
};

// Prints the whole word in hex, then a word for each named flag that is set, then "bitN" for each
// set bit that no entry names.
std::string FlagsText(int32_t flags) {
  std::string s = fmt::Hex32(static_cast<uint32_t>(flags));
  // rest loses each named bit as it is printed, so the second loop reports only bits the table
  // does not cover.
  int32_t rest = flags;
  for (const FlagName& f : kFlagNames) {
    if (flags & f.bit) {
      s += std::string(" ") + f.name;
      rest &= ~f.bit;
    }
  }
  // All 32 positions are tested, the sign bit included.
  for (int b = 0; b < 32; ++b)
    if (rest & (int32_t{1} << b)) s += " bit" + std::to_string(b);
  return s;
}

// The two categories this tool knows print with their number and a word; any other answer prints
// through fmt::Answer followed by "other".
std::string CategoryText(intptr_t category) {
  switch (category) {
    case kPlugCategEffect:
      return "1 effect";
    case kPlugCategSynth:
      return "2 synth";
    default:
      return fmt::Answer(category) + " other";
  }
}

// Whole rates print without decimals, so 44100.0 prints "44100" and 22050.5 prints through Fixed6.
// The 1e9 bound keeps the cast within long long's range, and it sends infinity to Fixed6; NaN
// fails the floor comparison and goes there too.
std::string RateText(double rate) {
  if (rate == std::floor(rate) && std::fabs(rate) < 1e9) return std::to_string(static_cast<long long>(rate));
  return fmt::Fixed6(rate);
}

// Bounds are inclusive; the message names the range and quotes the word that was given.
bool ParseCount(const std::string& word, long long lo, long long hi, long long& out, std::string& error) {
  if (!fmt::ParseInt(word, out) || out < lo || out > hi) {
    error =
        "expected a whole number from " + std::to_string(lo) + " to " + std::to_string(hi) + ", got \"" + word + "\"";
    return false;
  }
  return true;
}

}  // namespace

// clang-format off
const Session::Def Session::kCommands[] = {
    {"identity", 0, 0, "", "names, IDs, counts, flags, programs and can-do answers", &Session::Identity},
    {"params", 0, 0, "", "every parameter: name, normalized value, display, label", &Session::Params},
    {"param", 1, 1, "<p>", "one parameter (<p> is an index or a quoted name)", &Session::Param},
    {"programs", 0, 0, "", "the program names and the current program", &Session::Programs},
    {"open", 0, 0, "", "effOpen, sample rate, block size, mains on, start processing", &Session::Open},
    {"process", 0, 1, "[n]", "n blocks (default 1) through processReplacing", &Session::Process},
    {"process-double", 0, 1, "[n]", "n blocks through processDoubleReplacing", &Session::ProcessDouble},
    {"set", 2, 2, "<p> <value>", "sets a parameter's normalized value as host automation does", &Session::Set},
    {"midi", 1, -1, "[@delta] <status> [data..]..", "hex bytes in as one event list: midi b0 00 02 @5 90 3c 64", &Session::Midi},
    {"program", 1, 1, "<n>", "effSetProgram: selects (restores) program n", &Session::Program},
    {"save", 1, 1, "<file>", "reads every parameter as a host does and writes the values to a file", &Session::Save},
    {"load", 1, 1, "<file>", "sets every parameter of a saved file as a host does", &Session::Load},
    {"can-do", 1, 1, "<text>", "asks one capability", &Session::CanDo},
    {"rate", 1, 1, "<hz>", "sample rate given at open (default 44100)", &Session::Rate},
    {"block", 1, 1, "<frames>", "block size given at open and processed (default 512)", &Session::Block},
    {"close", 0, 0, "", "stop processing, mains off, effClose", &Session::Close},
    {"echo", 0, -1, "[text..]", "prints its words", &Session::Echo},
    {"help", 0, 0, "", "this list", &Session::Help},
    {"editor", 1, 1, "open|close", "opens or closes the editor headless (offscreen) and prints its size", &Session::Editor},
    {"click", 2, 2, "<x> <y>", "a left click at panel coordinates", &Session::Click},
    {"double-click", 2, 2, "<x> <y>", "a left double click at panel coordinates", &Session::DoubleClick},
    {"drag", 4, 5, "<x0> <y0> <x1> <y1> [steps]", "press, move in steps (default 10), release", &Session::Drag},
    {"wheel", 3, 3, "<x> <y> <notches>", "turns the wheel (positive away from the user)", &Session::Wheel},
    {"key", 1, 1, "<key>", "a key press at the pointer: return, up, down, left, right, escape, tab or a character", &Session::Key},
    {"answer", 1, 2, "yes|no|cancel|file <path>|menu <n>|text <t>", "the answer the next dialog gets", &Session::Answer},
    {"tick", 0, 1, "[n]", "n timer ticks (default 1): queues into the panel, then a frame", &Session::Tick},
    {"png", 1, 1, "<file>", "renders the whole panel and writes it as PNG", &Session::Png},
};
// clang-format on

void Session::PrintCommands(std::FILE* out) {
  // Pads name plus usage to 34 columns so that the help texts line up. For example "process [n]"
  // is 11 characters and gets 23 spaces; a longer head keeps its length and is followed by a
  // single space. A command with an empty usage gets no space after its name.
  for (const Def& d : kCommands) {
    std::string head = std::string(d.name) + (d.usage[0] ? " " : "") + d.usage;
    if (head.size() < 34) head.append(34 - head.size(), ' ');
    std::fprintf(out, "  %s %s\n", head.c_str(), d.help);
  }
}

// Needs a command with at least one word. The name must match exactly, and the first matching
// entry wins. For example "drag 1 2 3" has three arguments, fewer than the minimum of 4, so it
// fails with "usage: drag <x0> <y0> <x1> <y1> [steps]". Flush(false) runs after the handler
// whether or not it succeeded, so events produced before a failure are still printed.
bool Session::Run(const Command& command, std::string& error) {
  const std::string& name = command.words.front();
  const Args args(command.words.begin() + 1, command.words.end());
  for (const Def& d : kCommands) {
    if (name != d.name) continue;
    const int n = static_cast<int>(args.size());
    if (n < d.minArgs || (d.maxArgs >= 0 && n > d.maxArgs)) {
      error = std::string("usage: ") + d.name + " " + d.usage;
      return false;
    }
    const bool ok = (this->*d.handler)(args, error);
    Flush(false);
    return ok;
  }
  // Reached only after every entry has been checked; nothing is flushed in this case.
  error = "unknown command (try help)";
  return false;
}

void Session::Line(const std::string& text) {
  std::fputs(text.c_str(), mOut);
  std::fputc('\n', mOut);
}

// A null effect is reported as a closed plug-in.
bool Session::NeedPlugin(std::string& error) const {
  if (mHost.Effect()) return true;
  error = "the plug-in is closed";
  return false;
}

// A word that parses as an integer is always treated as an index and never as a name, even when a
// parameter carries that name. Names are compared exactly against effGetParamName, in index order,
// so when two parameters share a name the lower index wins.
bool Session::ResolveParam(const std::string& word, int& index, std::string& error) {
  long long n = 0;
  if (fmt::ParseInt(word, n)) {
    if (n < 0 || n >= mHost.NumParams()) {
      error = "no parameter " + word + " (the plug-in has " + std::to_string(mHost.NumParams()) + ")";
      return false;
    }
    index = static_cast<int>(n);
    return true;
  }
  for (int i = 0; i < mHost.NumParams(); ++i) {
    if (mHost.DispatchText(effGetParamName, i) == word) {
      index = i;
      return true;
    }
  }
  error = "no parameter named " + fmt::Quoted(word);
  return false;
}

// Asks the plug-in afresh for the name, the display text and the label each time, and prints the
// value with six decimals.
std::string Session::ParamLine(int index) {
  return std::to_string(index) + " name=" + fmt::Quoted(mHost.DispatchText(effGetParamName, index)) +
         " value=" + fmt::Fixed6(mHost.GetParameter(index)) +
         " display=" + fmt::Quoted(mHost.DispatchText(effGetParamDisplay, index)) +
         " label=" + fmt::Quoted(mHost.DispatchText(effGetParamLabel, index));
}

// The Take calls empty the host's buffers, so a later flush prints only what arrived after this
// one. The output order is: the event count, the count of null event pointers, each event, and
// then each host call.
void Session::Flush(bool always) {
  const std::vector<Host::OutEvent> events = mHost.TakeEvents();
  if (always || !events.empty()) Line("midi-out " + std::to_string(events.size()));
  // Printed only when the count is not zero.
  if (const int nulls = mHost.TakeNullEvents()) Line("midi-out-null-pointers " + std::to_string(nulls));
  for (std::size_t i = 0; i < events.size(); ++i) {
    const Host::OutEvent& e = events[i];
    std::string s = "  " + std::to_string(i) + ": ";
    if (e.type == kEventTypeMidi) {
      s += "status=" + fmt::Hex8(e.midi[0]) + " data1=" + std::to_string(e.midi[1]) +
           " data2=" + std::to_string(e.midi[2]) + " delta=" + std::to_string(e.deltaFrames) + " (" +
           fmt::DescribeMidi(e.midi[0], e.midi[1], e.midi[2]) + ")";
      // The size is shown only when it differs from a standard MidiEvent, which flags events of an
      // odd size.
      if (e.byteSize != static_cast<int32_t>(sizeof(MidiEvent))) s += " size=" + std::to_string(e.byteSize);
    } else {
      s += "type=" + std::to_string(e.type) + " size=" + std::to_string(e.byteSize) +
           " delta=" + std::to_string(e.deltaFrames);
    }
    Line(s);
  }
  for (const Host::HostCall& c : mHost.TakeCalls()) {
    switch (c.opcode) {
      // Automation, begin-edit and end-edit calls get lines of their own; every other opcode
      // prints its raw fields.
      case audioMasterAutomate:
        Line("host-automate param=" + std::to_string(c.index) + " value=" + fmt::Fixed6(c.opt));
        break;
      case audioMasterBeginEdit:
        Line("host-begin-edit param=" + std::to_string(c.index));
        break;
      case audioMasterEndEdit:
        Line("host-end-edit param=" + std::to_string(c.index));
        break;
      default:
        Line("host-call opcode=" + std::to_string(c.opcode) + " index=" + std::to_string(c.index) +
             " value=" + fmt::Answer(c.value) + " opt=" + fmt::Fixed6(c.opt));
        break;
    }
  }
  std::fflush(mOut);
}

// Counts, IDs and flags are read straight from the AEffect struct, and the strings come from the
// dispatcher.
bool Session::Identity(const Args&, std::string& error) {
  if (!NeedPlugin(error)) return false;
  const AEffect& e = *mHost.Effect();
  Line("identity");
  Line(std::string("  entry=") + mHost.EntryName());
  Line("  effect-name=" + fmt::Quoted(mHost.DispatchText(effGetEffectName)));
  Line("  vendor=" + fmt::Quoted(mHost.DispatchText(effGetVendorString)));
  Line("  product=" + fmt::Quoted(mHost.DispatchText(effGetProductString)));
  Line("  vendor-version=" + fmt::Answer(mHost.Dispatch(effGetVendorVersion)));
  Line("  vst-version=" + fmt::Answer(mHost.Dispatch(effGetVstVersion)));
  Line("  unique-id=" + fmt::FourChars(e.uniqueID) + " " + fmt::Hex32(static_cast<uint32_t>(e.uniqueID)));
  Line("  version=" + std::to_string(e.version));
  Line("  category=" + CategoryText(mHost.Dispatch(effGetPlugCategory)));
  Line("  num-params=" + std::to_string(e.numParams));
  Line("  num-programs=" + std::to_string(e.numPrograms));
  Line("  num-inputs=" + std::to_string(e.numInputs));
  Line("  num-outputs=" + std::to_string(e.numOutputs));
  Line("  initial-delay=" + std::to_string(e.initialDelay));
  Line("  flags=" + FlagsText(e.flags));
  for (int i = 0; i < e.numPrograms; ++i) {
    // The buffer is zeroed, and its last byte is forced to zero after the call, so a name that has
    // no terminator still ends inside the buffer.
    char name[512] = {};
    mHost.Dispatch(effGetProgramNameIndexed, i, 0, name);
    name[sizeof name - 1] = '\0';
    Line("  program " + std::to_string(i) + "=" + fmt::Quoted(name));
  }
  // Every query in kCanDoQueries is printed, including the ones hosts expect to be refused.
  for (const char* q : kCanDoQueries) Line(std::string("  can-do ") + q + "=" + fmt::Answer(mHost.CanDo(q)));
  return true;
}

bool Session::Params(const Args&, std::string& error) {
  if (!NeedPlugin(error)) return false;
  Line("params " + std::to_string(mHost.NumParams()));
  for (int i = 0; i < mHost.NumParams(); ++i) Line("  " + ParamLine(i));
  return true;
}

bool Session::Param(const Args& args, std::string& error) {
  int index = 0;
  if (!NeedPlugin(error) || !ResolveParam(args[0], index, error)) return false;
  Line("param " + ParamLine(index));
  return true;
}

bool Session::Programs(const Args&, std::string& error) {
  if (!NeedPlugin(error)) return false;
  const int n = mHost.Effect()->numPrograms;
  Line("programs " + std::to_string(n) + " current=" + fmt::Answer(mHost.Dispatch(effGetProgram)) +
       " name=" + fmt::Quoted(mHost.DispatchText(effGetProgramName)));
  for (int i = 0; i < n; ++i) {
    char name[512] = {};
    // A zero answer is marked "(not answered)"; the name is still printed, and it is empty if the
    // plug-in did not write it.
    const intptr_t ok = mHost.Dispatch(effGetProgramNameIndexed, i, 0, name);
    name[sizeof name - 1] = '\0';
    Line("  " + std::to_string(i) + "=" + fmt::Quoted(name) + (ok ? "" : " (not answered)"));
  }
  return true;
}

bool Session::Open(const Args&, std::string& error) {
  if (!NeedPlugin(error)) return false;
  // A second open is refused; mHost.Open performs the steps listed in the table's help text.
  if (mHost.IsOpen()) {
    error = "already open";
    return false;
  }
  mHost.Open();
  Line("open rate=" + RateText(mHost.SampleRate()) + " block=" + std::to_string(mHost.BlockSize()));
  return true;
}

bool Session::Close(const Args&, std::string& error) {
  if (!NeedPlugin(error)) return false;
  // There is no check that the plug-in is open; mHost.Close is called either way.
  mHost.Close();
  Line("close");
  return true;
}

// The count runs from 1 to 1000000 and defaults to 1. Double processing is refused unless the
// plug-in's flags claim it.
bool Session::RunBlocks(const Args& args, bool useDouble, std::string& error) {
  if (!NeedPlugin(error)) return false;
  long long blocks = 1;
  if (!args.empty() && !ParseCount(args[0], 1, 1000000, blocks, error)) return false;
  if (useDouble && !(mHost.Effect()->flags & kFlagCanDoubleReplacing)) {
    error = "the plug-in does not process double samples";
    return false;
  }
  // peak is the largest value ProcessBlock returned over all the blocks. The output is printed as
  // "silent" only when that value is exactly 0.0. wrotePast stays set once any block reports
  // writing past its end.
  double peak = 0.0;
  bool wrotePast = false;
  for (long long b = 0; b < blocks; ++b) {
    peak = std::max(peak, mHost.ProcessBlock(useDouble));
    wrotePast = wrotePast || mHost.WrotePastBlock();
  }
  Line(std::string(useDouble ? "process-double" : "process") + " blocks=" + std::to_string(blocks) +
       " frames=" + std::to_string(mHost.BlockSize()) + " output=" +
       (peak == 0.0 ? std::string("silent") : "peak " + fmt::Fixed6(peak)) + (wrotePast ? " wrote-past-block" : ""));
  // Flush(true) prints "midi-out 0" even when nothing came out. The Flush(false) that Run calls
  // afterwards finds nothing left to print.
  Flush(true);
  return true;
}

bool Session::Process(const Args& args, std::string& error) { return RunBlocks(args, false, error); }

bool Session::ProcessDouble(const Args& args, std::string& error) { return RunBlocks(args, true, error); }

bool Session::Set(const Args& args, std::string& error) {
  int index = 0;
  // The parameter is resolved before the value is parsed. The value is then passed on exactly as
  // parsed, with no range check here, so 1.5 reaches the plug-in as 1.5.
  if (!NeedPlugin(error) || !ResolveParam(args[0], index, error)) return false;
  float value = 0.f;
  if (!fmt::ParseFloat(args[1], value)) {
    error = "expected a normalized value, got \"" + args[1] + "\"";
    return false;
  }
  mHost.SetParameter(index, value);
  Line("set " + ParamLine(index));
  return true;
}

// For the help example "b0 00 02 @5 90 3c 64": b0 starts an event with delta 0, and 00 and 02 fill
// its two data bytes. @5 sets the delta for the events that follow, so 90 starts a second event
// with delta 5, and 3c and 64 fill its data bytes.
bool Session::Midi(const Args& args, std::string& error) {
  if (!NeedPlugin(error)) return false;
  std::vector<Host::OutEvent> events;
  int32_t delta = 0;
  int dataBytes = 0;
  for (const std::string& word : args) {
    if (word[0] == '@') {
      long long d = 0;
      if (!fmt::ParseInt(word.substr(1), d) || d < INT32_MIN || d > INT32_MAX) {
        error = "bad delta \"" + word + "\"";
        return false;
      }
      // A delta stays in effect until the next @ word.
      delta = static_cast<int32_t>(d);
      continue;
    }
    uint8_t byte = 0;
    if (!fmt::ParseHexByte(word, byte)) {
      error = "expected a hex byte, got \"" + word + "\"";
      return false;
    }
    if (byte >= 0x80 || events.empty()) {
      // A status byte starts a message; a leading data byte does too, so a
      // host's malformed event can be sent on purpose.
      Host::OutEvent e;
      e.type = kEventTypeMidi;
      e.byteSize = static_cast<int32_t>(sizeof(MidiEvent));
      e.deltaFrames = delta;
      e.midi[0] = byte;
      events.push_back(e);
      // The count restarts so that the new event takes up to two data bytes.
      dataBytes = 0;
    } else if (dataBytes < 2) {
      // Fills midi[1] and then midi[2]; a third data byte falls to the error below.
      events.back().midi[1 + dataBytes++] = byte;
    } else {
      error = "more than two data bytes after status " + fmt::Hex8(events.back().midi[0]);
      return false;
    }
  }
  // Arguments that are only @ words produce no events.
  if (events.empty()) {
    error = "no MIDI bytes";
    return false;
  }
  // All the events go to the plug-in in one list; the answer is printed, then each event as it was
  // sent.
  const intptr_t answer = mHost.SendEvents(events);
  Line("midi-in " + std::to_string(events.size()) + " answer=" + fmt::Answer(answer));
  for (std::size_t i = 0; i < events.size(); ++i) {
    const Host::OutEvent& e = events[i];
    Line("  " + std::to_string(i) + ": status=" + fmt::Hex8(e.midi[0]) + " data1=" + std::to_string(e.midi[1]) +
         " data2=" + std::to_string(e.midi[2]) + " delta=" + std::to_string(e.deltaFrames) + " (" +
         fmt::DescribeMidi(e.midi[0], e.midi[1], e.midi[2]) + ")");
  }
  return true;
}

bool Session::Program(const Args& args, std::string& error) {
  if (!NeedPlugin(error)) return false;
  long long n = 0;
  if (!ParseCount(args[0], 0, INT32_MAX, n, error)) return false;
  // The change is bracketed by effBeginSetProgram and effEndSetProgram. n is not checked against
  // numPrograms, so the plug-in receives any index up to INT32_MAX, and the lines that follow read
  // back what it kept.
  mHost.Dispatch(effBeginSetProgram);
  mHost.Dispatch(effSetProgram, 0, static_cast<intptr_t>(n));
  mHost.Dispatch(effEndSetProgram);
  Line("program " + std::to_string(n) + " current=" + fmt::Answer(mHost.Dispatch(effGetProgram)) +
       " name=" + fmt::Quoted(mHost.DispatchText(effGetProgramName)));
  return true;
}

bool Session::Save(const Args& args, std::string& error) {
  if (!NeedPlugin(error)) return false;
  std::ofstream file(args[0], std::ios::binary);
  if (!file) {
    error = "cannot write " + args[0];
    return false;
  }
  // The line starts with '#', so Load skips it.
  file << "# fwkhost parameter values: index, float bits, normalized value, name\n";
  for (int i = 0; i < mHost.NumParams(); ++i) {
    const float v = mHost.GetParameter(i);
    // The hex float bits let Load restore each value exactly; the decimal value and the name are
    // there for a reader.
    file << i << ' ' << fmt::Hex32(fmt::FloatBits(v)) << ' ' << fmt::Fixed6(v) << ' '
         << fmt::Quoted(mHost.DispatchText(effGetParamName, i)) << '\n';
  }
  // A write that fails shows up when the stream is flushed, and is reported as an error.
  if (!file.flush()) {
    error = "cannot write " + args[0];
    return false;
  }
  Line("save values=" + std::to_string(mHost.NumParams()));
  return true;
}

// Only the first two words of each line are read, so the decimal value and name that Save writes
// are ignored. Blank lines and '#' lines are skipped, and a trailing '\r' is dropped. Lines are
// applied as they are read, so when a bad line fails the load, the lines before it have already
// been set.
bool Session::Load(const Args& args, std::string& error) {
  if (!NeedPlugin(error)) return false;
  std::ifstream file(args[0], std::ios::binary);
  if (!file) {
    error = "cannot read " + args[0];
    return false;
  }
  std::string text;
  int lineNo = 0;
  int count = 0;
  while (std::getline(file, text)) {
    ++lineNo;
    if (!text.empty() && text.back() == '\r') text.pop_back();
    if (text.empty() || text[0] == '#') continue;
    std::istringstream in(text);
    std::string indexWord;
    std::string valueWord;
    in >> indexWord >> valueWord;
    long long index = 0;
    float value = 0.f;
    // A value word of exactly ten characters beginning with "0x" is read as raw float bits; any
    // other word is read as a decimal.
    const bool bits = valueWord.size() == 10 && valueWord.compare(0, 2, "0x") == 0;
    long long raw = 0;
    const bool ok = fmt::ParseInt(indexWord, index) && index >= 0 && index < mHost.NumParams() &&
                    (bits ? fmt::ParseInt(valueWord, raw) : fmt::ParseFloat(valueWord, value));
    if (!ok) {
      error = args[0] + ":" + std::to_string(lineNo) + ": expected \"<index> <value>\" for a parameter of the plug-in";
      return false;
    }
    if (bits) value = fmt::FloatFromBits(static_cast<uint32_t>(raw));
    mHost.SetParameter(static_cast<int>(index), value);
    ++count;
  }
  Line("load values=" + std::to_string(count));
  return true;
}

bool Session::CanDo(const Args& args, std::string& error) {
  if (!NeedPlugin(error)) return false;
  Line("can-do " + args[0] + "=" + fmt::Answer(mHost.CanDo(args[0])));
  return true;
}

bool Session::Rate(const Args& args, std::string& error) {
  float rate = 0.f;
  // Written as !(rate > 0) so that NaN is rejected along with zero and negative rates. The rate is
  // only stored here; it takes effect at open.
  if (!fmt::ParseFloat(args[0], rate) || !(rate > 0.f)) {
    error = "expected a sample rate, got \"" + args[0] + "\"";
    return false;
  }
  mHost.SetSampleRate(rate);
  Line("rate " + RateText(rate));
  return true;
}

bool Session::Block(const Args& args, std::string& error) {
  long long frames = 0;
  // The range is 1 to 1048576 frames.
  if (!ParseCount(args[0], 1, 1 << 20, frames, error)) return false;
  mHost.SetBlockSize(static_cast<int>(frames));
  Line("block " + std::to_string(frames));
  return true;
}

bool Session::Echo(const Args& args, std::string&) {
  std::string s;
  // Joins the words with single spaces; with no words it prints an empty line.
  for (const std::string& w : args) s += (s.empty() ? "" : " ") + w;
  Line(s);
  return true;
}

bool Session::Help(const Args&, std::string&) {
  PrintCommands(mOut);
  return true;
}

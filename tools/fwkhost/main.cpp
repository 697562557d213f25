// fwkhost: loads a VST2 plug-in file and drives it from the command line.
//
//   fwkhost [--rate HZ] [--block N] PLUGIN [-e 'cmd; cmd']... [-f FILE]...
//
// Without -e or -f it runs "identity; params; open; process". The output is
// plain text without addresses or timings, the same on every system.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include "tools/fwkhost/Commands.h"
#include "tools/fwkhost/Format.h"
#include "tools/fwkhost/Host.h"
#include "tools/fwkhost/PluginModule.h"
#include "tools/fwkhost/Script.h"

namespace {

// Used only when no -e or -f was given.
const char kDefaultScript[] = "identity; params; open; process";

void Usage(std::FILE* out) {
  std::fputs(
      "usage: fwkhost [--rate HZ] [--block N] PLUGIN [-e SCRIPT]... [-f FILE]...\n"
      "Loads a VST2 plug-in and runs the commands of the scripts in order\n"
      "(default: \"identity; params; open; process\"). Commands are separated by\n"
      "';' or new lines; -f - reads standard input. Commands:\n",
      out);
  Session::PrintCommands(out);
}

// "-" reads standard input. The file is opened in binary mode so its bytes reach the parser
// unchanged. False only when the file cannot be opened.
bool ReadFile(const std::string& path, std::string& text) {
  std::ostringstream buf;
  if (path == "-") {
    buf << std::cin.rdbuf();
  } else {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    buf << in.rdbuf();
  }
  text = buf.str();
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  // Set before anything is printed, so every byte of output uses this mode.
  UseBinaryStdout();
  std::string plugin;
  std::vector<Command> commands;
  bool scripted = false;
  double rate = 44100.0;
  long long block = 512;
  // Numbers the -e scripts from 1, giving origins such as "-e 1" and "-e 2" in messages.
  int scriptNo = 0;

  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    // Consumes the next argument by advancing i, so an option's value is never parsed as an
    // option; a missing value exits with status 2.
    auto value = [&](const char* what) -> const char* {
      if (i + 1 >= argc) {
        std::fprintf(stderr, "fwkhost: %s needs %s\n", arg.c_str(), what);
        std::exit(2);
      }
      return argv[++i];
    };
    std::string error;
    if (arg == "-h" || arg == "--help") {
      Usage(stdout);
      return 0;
    } else if (arg == "-e") {
      scripted = true;
      // Commands from every -e and -f are appended to one list in command-line order.
      if (!ParseScript(value("a script"), "-e " + std::to_string(++scriptNo), commands, error)) {
        std::fprintf(stderr, "fwkhost: %s\n", error.c_str());
        return 2;
      }
    } else if (arg == "-f") {
      scripted = true;
      const std::string path = value("a file");
      std::string text;
      if (!ReadFile(path, text)) {
        std::fprintf(stderr, "fwkhost: cannot read %s\n", path.c_str());
        return 2;
      }
      if (!ParseScript(text, path, commands, error)) {
        std::fprintf(stderr, "fwkhost: %s\n", error.c_str());
        return 2;
      }
    } else if (arg == "--rate") {
      float r = 0.f;
      // `!(r > 0)` rejects zero and negatives and, unlike `r <= 0`, also rejects NaN.
      if (!fmt::ParseFloat(value("a sample rate"), r) || !(r > 0.f)) {
        std::fprintf(stderr, "fwkhost: bad sample rate\n");
        return 2;
      }
      rate = r;
    } else if (arg == "--block") {
      // Accepts 1 to 1048576, so the later cast to int cannot overflow.
      if (!fmt::ParseInt(value("a block size"), block) || block < 1 || block > (1 << 20)) {
        std::fprintf(stderr, "fwkhost: bad block size\n");
        return 2;
      }
    } else if (!arg.empty() && arg[0] == '-' && arg != "-") {
      std::fprintf(stderr, "fwkhost: unknown option %s\n", arg.c_str());
      Usage(stderr);
      return 2;
    } else if (plugin.empty()) {
      plugin = arg;
    } else {
      std::fprintf(stderr, "fwkhost: more than one plug-in given\n");
      return 2;
    }
  }
  if (plugin.empty()) {
    Usage(stderr);
    return 2;
  }
  if (!scripted) {
    std::string error;
    // The result is ignored because this fixed text has no quotes and so cannot fail.
    ParseScript(kDefaultScript, "default", commands, error);
  }

  std::string error;
  std::unique_ptr<Host> host = Host::Load(plugin, error);
  if (!host) {
    std::fprintf(stderr, "fwkhost: %s\n", error.c_str());
    return 1;
  }
  host->SetSampleRate(rate);
  host->SetBlockSize(static_cast<int>(block));

  Session session(*host, stdout);
  for (const Command& c : commands) {
    // Stops at the first failing command with status 1. Usage errors use status 2. Flushing stdout
    // first keeps earlier output ahead of the message when both streams go to one place.
    if (!session.Run(c, error)) {
      std::fflush(stdout);
      // `front()` has a word because ParseScript emits only commands with at least one word.
      std::fprintf(stderr, "fwkhost: %s: %s: %s\n", c.origin.c_str(), c.words.front().c_str(), error.c_str());
      return 1;
    }
  }
  // The host is destroyed before the final flush and exit.
  host.reset();
  std::fflush(stdout);
  return 0;
}

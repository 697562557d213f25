/*
 * RunProgram resolves the program with FindProgram, starts it with fork and execve under a merged
 * environment, writes the input to its standard input and then polls standard output and error
 * until both pipes close or the deadline passes. On a time-out the whole process group is killed.
 * TempDir, ReadTextFile and WriteTextFile give tests a scratch folder and whole-file text access.
 */
#include "tests/integration/support/Subprocess.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>

extern char** environ;

namespace {

// A variable named in extra drops the inherited one of the same name, and all extras follow the
// inherited entries: with HOME in extra, the parent's HOME is left out.
std::vector<std::string> MergedEnvironment(const std::vector<std::pair<std::string, std::string>>& extra) {
  std::vector<std::string> env;
  for (char** e = environ; *e; ++e) {
    const std::string entry = *e;
    const std::string key = entry.substr(0, entry.find('='));
    bool replaced = false;
    for (const auto& kv : extra) replaced = replaced || kv.first == key;
    if (!replaced) env.push_back(entry);
  }
  for (const auto& kv : extra) env.push_back(kv.first + "=" + kv.second);
  return env;
}

// The pointers point into the strings, so the vector must outlive the returned one; the trailing
// nullptr ends the list for execve.
std::vector<char*> CStrings(std::vector<std::string>& strings) {
  std::vector<char*> out;
  for (std::string& s : strings) out.push_back(&s[0]);
  out.push_back(nullptr);
  return out;
}

}  // namespace

RunResult RunProgram(const std::vector<std::string>& argv, const RunOptions& options) {
  RunResult result;
  // A program that cannot be found is never started: exitCode stays -1 and err names it.
  const std::string program = FindProgram(argv.at(0));
  if (program.empty()) {
    result.err = "not found: " + argv[0];
    return result;
  }
  std::vector<std::string> args = argv;
  args[0] = program;
  std::vector<std::string> env = MergedEnvironment(options.env);
  std::vector<char*> cargs = CStrings(args);
  // Both C arrays are built before fork, so the child only rearranges descriptors and execs.
  std::vector<char*> cenv = CStrings(env);

  int inPipe[2], outPipe[2], errPipe[2];
  if (pipe(inPipe) != 0 || pipe(outPipe) != 0 || pipe(errPipe) != 0) throw std::runtime_error("pipe failed");
  const pid_t pid = fork();
  if (pid < 0) throw std::runtime_error("fork failed");
  if (pid == 0) {
    // Its own process group, so a time-out also ends whatever it started.
    setpgid(0, 0);
    dup2(inPipe[0], 0);
    dup2(outPipe[1], 1);
    dup2(errPipe[1], 2);
    // The child closes all six pipe ends so the parent sees end of file once the child and its
    // descendants are gone.
    for (int fd : {inPipe[0], inPipe[1], outPipe[0], outPipe[1], errPipe[0], errPipe[1]}) close(fd);
    execve(cargs[0], cargs.data(), cenv.data());
    // Exit status 127 tells the parent that execve failed.
    _exit(127);
  }
  setpgid(pid, pid);
  close(inPipe[0]);
  close(outPipe[1]);
  close(errPipe[1]);
  if (!options.input.empty()) {
    // Inputs are a line or two, far below the pipe's capacity.
    const ssize_t written = write(inPipe[1], options.input.data(), options.input.size());
    static_cast<void>(written);
  }
  // Closing the write end gives the child end of file on its standard input.
  close(inPipe[1]);

  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(options.timeoutSeconds);
  struct pollfd fds[2] = {{outPipe[0], POLLIN, 0}, {errPipe[0], POLLIN, 0}};
  std::string* sinks[2] = {&result.out, &result.err};
  int openPipes = 2;
  while (openPipes > 0) {
    const auto left =
        std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
    if (left.count() <= 0) {
      result.timedOut = true;
      // A negative pid sends SIGKILL to the whole group; descriptors still open are closed after
      // the loop.
      kill(-pid, SIGKILL);
      break;
    }
    // A failed poll, such as one interrupted by a signal, is retried; the deadline is checked
    // again first.
    if (poll(fds, 2, static_cast<int>(left.count())) < 0) continue;
    for (int i = 0; i < 2; ++i) {
      // A closed pipe has fd -1, which poll skips and this loop ignores.
      if (fds[i].fd < 0 || !(fds[i].revents & (POLLIN | POLLHUP | POLLERR))) continue;
      char buf[65536];
      const ssize_t n = read(fds[i].fd, buf, sizeof buf);
      if (n > 0) {
        sinks[i]->append(buf, static_cast<std::size_t>(n));
      } else {
        // A read of 0 or an error ends that pipe.
        close(fds[i].fd);
        fds[i].fd = -1;
        --openPipes;
      }
    }
  }
  for (auto& f : fds)
    if (f.fd >= 0) close(f.fd);
  int status = 0;
  waitpid(pid, &status, 0);
  // exitCode stays -1 after a time-out or a death by signal.
  if (!result.timedOut && WIFEXITED(status)) result.exitCode = WEXITSTATUS(status);
  return result;
}

std::string FindProgram(const std::string& nameOrPath) {
  auto executable = [](const std::string& p) { return access(p.c_str(), X_OK) == 0; };
  // A name with a slash is only checked for execute permission; a bare name is searched along
  // PATH, or "/usr/bin:/bin" when PATH is unset, with an empty entry meaning the current folder.
  if (nameOrPath.find('/') != std::string::npos) return executable(nameOrPath) ? nameOrPath : "";
  const char* path = std::getenv("PATH");
  std::stringstream dirs(path ? path : "/usr/bin:/bin");
  std::string dir;
  while (std::getline(dirs, dir, ':')) {
    const std::string candidate = (dir.empty() ? "." : dir) + "/" + nameOrPath;
    if (executable(candidate)) return candidate;
  }
  return "";
}

TempDir::TempDir() {
  const char* base = std::getenv("TMPDIR");
  // An unset or empty TMPDIR falls back to /tmp; mkdtemp replaces the six X characters in place.
  std::string pattern = std::string(base && *base ? base : "/tmp") + "/fwk-integration-XXXXXX";
  if (!mkdtemp(&pattern[0])) throw std::runtime_error("mkdtemp failed");
  mPath = pattern;
}

TempDir::~TempDir() {
  std::error_code ec;
  // Removal errors are ignored, so the destructor never throws.
  std::filesystem::remove_all(mPath, ec);
}

std::string ReadTextFile(const std::string& path) {
  // A file that cannot be opened reads as an empty string.
  std::ifstream in(path, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

void WriteTextFile(const std::string& path, const std::string& text) {
  std::ofstream out(path, std::ios::binary);
  out << text;
}

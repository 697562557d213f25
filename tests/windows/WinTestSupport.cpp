#include "tests/windows/WinTestSupport.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>

namespace wintest {

namespace {

// Filled in by the build system; empty when the tool was not found.
const char kWinBuildDir[] = FWK_WIN_BUILD_DIR;
const char kWine64[] = FWK_WINE64;
const char kWineServer[] = FWK_WINESERVER;
const char kObjdumpWin64[] = FWK_OBJDUMP_WIN64;
const char kObjdumpWin32[] = FWK_OBJDUMP_WIN32;
const char kCxxWin64[] = FWK_CXX_WIN64;
const char kCxxWin32[] = FWK_CXX_WIN32;
const char kXvfbRun[] = FWK_XVFB_RUN;

bool Executable(const char* path) { return path[0] != '\0' && access(path, X_OK) == 0; }

// Child side of RunProgram: redirect, move, adjust the environment and exec. Only
// async-signal-safe calls would be strictly right after fork; the test
// process is single-threaded here, so the plain library calls are safe.
[[noreturn]] void Exec(const std::vector<std::string>& argv, const std::vector<std::string>& env,
                       const std::string& dir, const std::string& outPath, const std::string& errPath) {
  const int out = open(outPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
  const int err = open(errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
  const int in = open("/dev/null", O_RDONLY);
  if (out < 0 || err < 0 || in < 0) _exit(127);
  dup2(in, 0);
  dup2(out, 1);
  dup2(err, 2);
  if (!dir.empty() && chdir(dir.c_str()) != 0) _exit(127);
  for (const std::string& e : env) {
    const std::size_t eq = e.find('=');
    if (eq == std::string::npos) continue;
    const std::string name = e.substr(0, eq);
    if (eq + 1 == e.size())
      unsetenv(name.c_str());
    else
      setenv(name.c_str(), e.c_str() + eq + 1, 1);
  }
  std::vector<char*> args;
  for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
  args.push_back(nullptr);
  execvp(args[0], args.data());
  _exit(127);
}

}  // namespace

RunResult RunProgram(const std::vector<std::string>& argv, const std::vector<std::string>& env, const std::string& dir,
                     int timeoutSeconds) {
  RunResult result;
  if (argv.empty()) return result;
  // coreutils timeout runs the program in a process group of its own, ends
  // that group when the limit passes and then answers 124.
  std::vector<std::string> full = {"timeout", "--kill-after=5", std::to_string(timeoutSeconds)};
  full.insert(full.end(), argv.begin(), argv.end());

  const std::string capture = MakeTempDir("run");
  const std::string outPath = capture + "/stdout";
  const std::string errPath = capture + "/stderr";
  const pid_t pid = fork();
  if (pid == 0) Exec(full, env, dir, outPath, errPath);
  if (pid > 0) {
    int status = 0;
    while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    if (WIFEXITED(status)) result.status = WEXITSTATUS(status);
    result.out = ReadFile(outPath);
    result.err = ReadFile(errPath);
  }
  RemoveTree(capture);
  return result;
}

bool FileExists(const std::string& path) {
  struct stat st {};
  return stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream buf;
  buf << in.rdbuf();
  return buf.str();
}

std::string MakeTempDir(const char* tag) {
  const char* base = std::getenv("TMPDIR");
  std::string pattern = std::string(base && *base ? base : "/tmp") + "/fwk-" + tag + "-XXXXXX";
  std::vector<char> buf(pattern.begin(), pattern.end());
  buf.push_back('\0');
  if (!mkdtemp(buf.data())) return std::string();
  return std::string(buf.data());
}

void RemoveTree(const std::string& path) {
  if (path.empty()) return;
  std::error_code ec;
  std::filesystem::remove_all(path, ec);
}

std::string WindowsPluginPath(const std::string& arch, const std::string& product) {
  return std::string(kWinBuildDir) + "/" + arch + "/lib/" + product + ".dll";
}

std::string WindowsProgramPath(const std::string& arch, const std::string& program) {
  return std::string(kWinBuildDir) + "/" + arch + "/bin/" + program + ".exe";
}

std::string ObjdumpFor(const std::string& arch) {
  const char* tool = arch == "win64" ? kObjdumpWin64 : kObjdumpWin32;
  return Executable(tool) ? std::string(tool) : std::string();
}

std::string MissingCompilers() {
  if (!Executable(kCxxWin64) || !Executable(kCxxWin32))
    return "the mingw-w64 compilers (g++-mingw-w64-x86-64, g++-mingw-w64-i686) are not installed; "
           "scripts/install-deps.sh installs them";
  if (!Executable(kObjdumpWin64) || !Executable(kObjdumpWin32))
    return "the mingw-w64 binutils (binutils-mingw-w64) are not installed; scripts/install-deps.sh installs them";
  return std::string();
}

std::string WineSession::Missing() {
  if (!Executable(kWine64) || !Executable(kWineServer))
    return "wine64 is not installed (Debian packages wine and wine64); scripts/install-deps.sh installs it";
  return std::string();
}

WineSession::WineSession() {
  const char* shared = std::getenv("FWK_WINEPREFIX");
  struct stat st {};
  if (shared && *shared && stat(shared, &st) == 0 && S_ISDIR(st.st_mode)) {
    mPrefix = shared;
  } else {
    mPrefix = MakeTempDir("wineprefix");
    mOwnsPrefix = true;
    // Making the prefix goes on in the background after the first program;
    // wait until it is done, so that the programs tested find it complete.
    RunProgram("wineboot", {"--init"}, "", 300);
    wintest::RunProgram({kWineServer, "-w"}, Environment(), "", 120);
  }
}

WineSession::~WineSession() {
  if (!mOwnsPrefix) return;
  // The wineserver of this prefix outlives the programs for a few seconds;
  // end it so the prefix can go and nothing is left running.
  wintest::RunProgram({kWineServer, "-k"}, Environment(), "", 20);
  wintest::RunProgram({kWineServer, "-w"}, Environment(), "", 20);
  RemoveTree(mPrefix);
}

std::vector<std::string> WineSession::Environment() const {
  return {"WINEPREFIX=" + mPrefix, "WINEDEBUG=-all",
          "WINEDLLOVERRIDES=mscoree,mshtml=", "DISPLAY=", "WAYLAND_DISPLAY="};
}

RunResult WineSession::RunProgram(const std::string& program, const std::vector<std::string>& args,
                                  const std::string& dir, int timeoutSeconds) const {
  std::vector<std::string> argv = {kWine64, program};
  argv.insert(argv.end(), args.begin(), args.end());
  return wintest::RunProgram(argv, Environment(), dir, timeoutSeconds);
}

RunResult WineSession::RunWithDisplay(const std::string& program, const std::vector<std::string>& args,
                                      const std::string& dir, int timeoutSeconds) const {
  if (!mUnmanaged && mOwnsPrefix) {
    // With no window manager on the virtual display, wine would wait two
    // seconds for one to release every closing window, unless its windows
    // are unmanaged. The shared prefix is made so by its fixture.
    mUnmanaged = true;
    RunProgram("reg", {"add", "HKCU\\Software\\Wine\\X11 Driver", "/v", "Managed", "/d", "N", "/f"}, "", 120);
  }
  std::vector<std::string> argv = {kXvfbRun, "-a", "-s", "-screen 0 1280x1024x24", kWine64, program};
  argv.insert(argv.end(), args.begin(), args.end());
  RunResult result = wintest::RunProgram(argv, Environment(), dir, timeoutSeconds);
  // Wine ties a prefix's desktop to the display of the program that started
  // it; the next program, on another display, must find it gone.
  wintest::RunProgram({kWineServer, "-w"}, Environment(), "", 60);
  return result;
}

std::string WineSession::MissingDisplay() {
  if (!Executable(kXvfbRun))
    return "xvfb-run is not installed (Debian package xvfb); scripts/install-deps.sh installs it";
  return std::string();
}

WineSession* SharedWine() {
  struct Holder {
    std::unique_ptr<WineSession> session;
    bool made = false;
  };
  static Holder holder;
  if (!holder.made) {
    holder.made = true;
    if (WineSession::Missing().empty() && MissingCompilers().empty()) holder.session = std::make_unique<WineSession>();
  }
  return holder.session.get();
}

std::string WineSession::WindowsPath(const std::string& linuxPath) {
  std::string p = "Z:" + linuxPath;
  for (char& c : p)
    if (c == '/') c = '\\';
  return p;
}

}  // namespace wintest

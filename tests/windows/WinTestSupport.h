#pragma once
// Helpers for the tests that check the Windows builds from Linux: running a
// program with a time limit and capturing its output, the build folders, and
// a wine64 session with a prefix of its own.
#include <string>
#include <vector>

namespace wintest {

struct RunResult {
  int status = -1;  // exit code; 124 when the time limit killed it, -1 when it could not run
  std::string out;
  std::string err;
};

// Runs argv[0] (looked up on PATH) with the arguments, in `dir` when given,
// with `env` entries ("NAME=value", or "NAME=" with nothing after it to
// remove a variable) added to this process's environment.
RunResult RunProgram(const std::vector<std::string>& argv, const std::vector<std::string>& env = {},
                     const std::string& dir = "", int timeoutSeconds = 60);

bool FileExists(const std::string& path);
std::string ReadFile(const std::string& path);
// A fresh folder under TMPDIR, removed by RemoveTree.
std::string MakeTempDir(const char* tag);
void RemoveTree(const std::string& path);

// Where the Windows build made by the build step keeps its binaries.
// arch is "win64" or "win32".
std::string WindowsPluginPath(const std::string& arch, const std::string& product);
std::string WindowsProgramPath(const std::string& arch, const std::string& program);

// objdump of the mingw binutils for that build, or empty when not installed.
std::string ObjdumpFor(const std::string& arch);

// Why the Windows build step cannot have run here, or empty when it could.
std::string MissingCompilers();

// A wine64 session. Its prefix is the one named by FWK_WINEPREFIX (made and
// removed by the tests' fixture), or else one in a temporary folder that is
// removed, together with its wineserver, when the session ends. Console
// programs run without a display.
class WineSession {
 public:
  // What is missing to run wine64 here, or empty.
  static std::string Missing();

  WineSession();
  ~WineSession();
  WineSession(const WineSession&) = delete;
  WineSession& operator=(const WineSession&) = delete;

  // Runs a Windows program (given by its Linux path, or a name of wine's own
  // programs such as "reg") in `dir`.
  RunResult RunProgram(const std::string& program, const std::vector<std::string>& args, const std::string& dir,
                       int timeoutSeconds = 60) const;
  // The same on a virtual X display of its own (xvfb-run), for programs
  // with windows and OpenGL. Wine allows one display per prefix at a time:
  // the tests that use this hold a lock (see CMakeLists.txt).
  RunResult RunWithDisplay(const std::string& program, const std::vector<std::string>& args, const std::string& dir,
                           int timeoutSeconds = 60) const;
  // What is missing to run programs with a display here, or empty.
  static std::string MissingDisplay();
  // The Windows name of a Linux path, through wine's Z: drive.
  static std::string WindowsPath(const std::string& linuxPath);

 private:
  std::vector<std::string> Environment() const;
  std::string mPrefix;
  bool mOwnsPrefix = false;
  mutable bool mUnmanaged = false;
};

// The wine session of this test program, made on first use and ended when the
// program ends, so every case shares one prefix (making one takes seconds).
// Null when wine64 or the mingw tools are missing.
WineSession* SharedWine();

}  // namespace wintest

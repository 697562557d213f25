#pragma once
// Runs another program for a test: arguments without a shell, extra
// environment, text on standard input, separate standard output and error,
// and a time limit after which the program and its process group are killed.
#include <string>
#include <utility>
#include <vector>

struct RunOptions {
  std::vector<std::pair<std::string, std::string>> env;  // added to or replacing ours
  std::string input;
  int timeoutSeconds = 60;
};

struct RunResult {
  int exitCode = -1;  // -1 when it did not exit normally
  bool timedOut = false;
  std::string out;
  std::string err;
};

RunResult RunProgram(const std::vector<std::string>& argv, const RunOptions& options = {});

// The program's path if it is an executable file or found on PATH, else "".
std::string FindProgram(const std::string& nameOrPath);

// A fresh folder under the system's temporary folder, removed with everything
// in it when the object goes.
class TempDir {
 public:
  TempDir();
  ~TempDir();
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;
  const std::string& Path() const { return mPath; }
  std::string operator/(const std::string& name) const { return mPath + "/" + name; }

 private:
  std::string mPath;
};

std::string ReadTextFile(const std::string& path);
void WriteTextFile(const std::string& path, const std::string& text);

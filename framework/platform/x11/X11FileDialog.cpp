/*
 * Gets a preset file path from the user on X11, through an external dialog program found on PATH
 * when there is one and otherwise through the framework's own prompt box. RunX11FileDialog builds
 * a start path and runs either RunHelper, with arguments from FileDialogHelperArgs, or
 * RunX11Prompt. It then checks the answer: Open repeats with a message until the path names a
 * regular file, and Save passes the path through ConfirmSave. Each retry starts from the last
 * answer, and an empty string means the user cancelled.
 */
#include "framework/platform/x11/X11FileDialog.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>

#include "framework/platform/FileNames.h"
#include "framework/platform/x11/X11Modal.h"

extern char** environ;

namespace fwk {

namespace {

bool IsFile(const std::string& path) {
  struct stat st {};
  return !path.empty() && stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

bool Exists(const std::string& path) {
  struct stat st {};
  return !path.empty() && stat(path.c_str(), &st) == 0;
}

std::string StartPath(const std::string& fileName, const std::string& dir) {
  // A file name given with its folder wins over the folder.
  if (!fileName.empty() && fileName[0] == '/') return fileName;
  // Joins folder and name with exactly one slash: dir "/home/u" and name "a.preset" give
  // "/home/u/a.preset" when FileNamePart leaves that name as it is. An empty dir leaves just the
  // name part.
  std::string start = dir;
  if (!start.empty() && start.back() != '/') start += '/';
  return start + FileNamePart(fileName);
}

// Save: the extension added, then the question before replacing. Empty when
// the user would rather not replace.
std::string ConfirmSave(Display* d, Window view, std::string path, const std::string& ext) {
  path = WithExtension(path, ext);
  // A path that does not exist yet needs no question and is returned with its extension.
  if (!Exists(path)) return path;
  const std::string text = FileNamePart(path) + " already exists.\nDo you want to replace it?";
  // Only an explicit Yes keeps the path. No, or Escape, which the box maps to No for kMB_YESNO,
  // gives the empty string, and the caller asks again.
  return RunX11MessageBox(d, view, text, "Confirm Save As", kMB_YESNO) == kYES ? path : std::string();
}

}  // namespace

std::string FindProgramOnPath(const char* name) {
  const char* path = std::getenv("PATH");
  // With PATH unset, only these two folders are searched.
  const std::string dirs = path ? path : "/usr/bin:/bin";
  std::size_t start = 0;
  // Walks the colon-separated list, and the <= lets the last segment be visited. With no colon
  // left, find returns npos, which is clamped to the size, so start moves past the end and the
  // loop stops.
  while (start <= dirs.size()) {
    const std::size_t end = std::min(dirs.find(':', start), dirs.size());
    const std::string full = dirs.substr(start, end - start) + "/" + name;
    // Empty segments, as in "a::b" or a trailing colon, are skipped rather than read as the
    // current folder. The file must be executable by this process.
    if (end > start && access(full.c_str(), X_OK) == 0) return full;
    start = end + 1;
  }
  return std::string();
}

std::string FindFileDialogHelper() {
  const char* choice = std::getenv("FWK_FILE_DIALOG_HELPER");
  // Only the exact text none disables the search; any other value, or none set, searches as usual.
  if (choice && std::strcmp(choice, "none") == 0) return std::string();
  // zenity is preferred, and kdialog is tried only when zenity is not found.
  for (const char* name : {"zenity", "kdialog"}) {
    std::string full = FindProgramOnPath(name);
    if (!full.empty()) return full;
  }
  return std::string();
}

std::vector<std::string> FileDialogHelperArgs(const std::string& helper, EFileAction action, const std::string& ext,
                                              const std::string& start) {
  const bool save = action == kFileSave;
  // An empty extension filters nothing, giving "*" rather than "*.".
  const std::string pattern = ext.empty() ? "*" : "*." + ext;
  if (FileNamePart(helper) == "kdialog") {
    // kdialog takes the start and the filter as positional arguments and needs a start, so "."
    // stands in for the current folder.
    return {helper, save ? "--getsavefilename" : "--getopenfilename", start.empty() ? "." : start, pattern};
  }
  // Any helper other than kdialog gets zenity's option syntax.
  std::vector<std::string> args = {helper, "--file-selection", save ? "--title=Save" : "--title=Open"};
  if (save) args.emplace_back("--save");
  if (!start.empty()) args.push_back("--filename=" + start);
  args.push_back("--file-filter=" + pattern);
  return args;
}

bool RunHelper(const std::vector<std::string>& argv, std::string& output) {
  output.clear();
  if (argv.empty()) return false;
  int fds[2];
  // Both ends close on exec so the helper inherits neither. The dup2 below gives the child a fresh
  // descriptor 1, which does not carry the close-on-exec flag.
  if (pipe2(fds, O_CLOEXEC) != 0) return false;
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  // The helper's standard input is /dev/null, so it never reads the host's input. Standard error
  // is left shared.
  posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
  posix_spawn_file_actions_adddup2(&actions, fds[1], 1);
  std::vector<char*> args;
  for (const auto& a : argv) args.push_back(const_cast<char*>(a.c_str()));
  args.push_back(nullptr);
  pid_t pid = 0;
  // posix_spawn rather than fork: the host's process may be large and has
  // many threads.
  const int err = posix_spawn(&pid, argv[0].c_str(), &actions, nullptr, args.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  // The parent's copy of the write end must close before reading, or read would never see end of
  // file after the helper exits.
  close(fds[1]);
  if (err != 0) {
    close(fds[0]);
    return false;
  }
  char buf[4096];
  // Reads until end of file or an error. EINTR retries, so a signal does not cut the answer short.
  for (;;) {
    const ssize_t n = read(fds[0], buf, sizeof(buf));
    if (n > 0) {
      output.append(buf, static_cast<std::size_t>(n));
      continue;
    }
    if (n < 0 && errno == EINTR) continue;
    break;
  }
  close(fds[0]);
  int status = 0;
  // Reaps the child, retrying on EINTR, so no zombie is left behind.
  while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
  }
  while (!output.empty() && (output.back() == '\n' || output.back() == '\r')) output.pop_back();
  // A helper killed by a signal or exiting non-zero counts as failure, even if it wrote output.
  return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

std::string RunX11FileDialog(Display* d, Window view, EFileAction action, const std::string& ext,
                             const std::string& fileName, const std::string& dir) {
  const bool save = action == kFileSave;
  std::string start = StartPath(fileName, dir);
  const std::string helper = FindFileDialogHelper();
  for (;;) {
    std::string path;
    if (!helper.empty()) {
      // A helper failure or an empty answer ends the dialog at once, with no retry.
      if (!RunHelper(FileDialogHelperArgs(helper, action, ext, start), path) || path.empty()) return std::string();
    } else {
      path = start;
      if (!RunX11Prompt(d, view, save ? "Save preset file as:" : "Open preset file:", path) || path.empty())
        return std::string();
    }
    if (save) {
      const std::string chosen = ConfirmSave(d, view, path, ext);
      if (!chosen.empty()) return chosen;
    } else {
      if (IsFile(path)) return path;
      RunX11MessageBox(d, view, path + "\nFile not found.\nCheck the file name and try again.", "Open", kMB_OK);
    }
    // The rejected or declined path becomes the next start, so the user edits what they typed
    // instead of starting over.
    start = path;
  }
}

}  // namespace fwk

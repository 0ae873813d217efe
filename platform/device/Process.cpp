/*
 * Starts other programs with posix_spawn, either left running in the background or fed input
 * through a pipe and waited for. Find resolves the program to a path first, and an empty result
 * means it cannot be run. Background children are listed in children under childMutex, and
 * ReapFinished collects those that have ended. RunWithInput waits for its own child and keeps it
 * off that list, so ReapFinished cannot take its exit status.
 */
#include "platform/device/Process.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <pthread.h>
#include <chrono>
#include <cstdlib>
#include <mutex>
#include <thread>

extern char** environ;

namespace platform {
namespace {
std::mutex childMutex;
std::vector<pid_t> children;

// The returned pointers point into storage, which must outlive the spawn call and not change
// before it. All strings are added before any pointer is taken, because growth would move them.
std::vector<char*> Argv(const std::string& program, const std::vector<std::string>& args,
                        std::vector<std::string>& storage) {
  storage.clear();
  storage.push_back(program);
  storage.insert(storage.end(), args.begin(), args.end());
  std::vector<char*> argv;
  for (auto& s : storage) argv.push_back(s.data());
  // posix_spawn finds the end of the arguments by this null pointer.
  argv.push_back(nullptr);
  return argv;
}
}  // namespace

// A name with a slash is checked as it stands; other names are tried in each PATH folder in order,
// and the first executable match wins.
std::string Process::Find(const std::string& program) {
  if (program.empty()) return {};
  if (program.find('/') != std::string::npos)
    return ::access(program.c_str(), X_OK) == 0 ? program : std::string();
  const char* path = std::getenv("PATH");
  std::string dirs = path ? path : "/usr/local/bin:/usr/bin:/bin";
  size_t start = 0;
  while (start <= dirs.size()) {
    size_t colon = dirs.find(':', start);
    std::string dir = dirs.substr(start, colon == std::string::npos ? std::string::npos : colon - start);
    // Empty entries are skipped: "/usr/bin::/bin" tries /usr/bin and /bin, not the current folder.
    if (!dir.empty()) {
      std::string candidate = dir + "/" + program;
      if (::access(candidate.c_str(), X_OK) == 0) return candidate;
    }
    if (colon == std::string::npos) break;
    start = colon + 1;
  }
  return {};
}

// True means the program was started, not that it succeeded. Each start first collects children
// that have ended, so they do not pile up as zombies.
bool Process::Start(const std::string& program, const std::vector<std::string>& args) {
  ReapFinished();
  std::string full = Find(program);
  if (full.empty()) return false;
  std::vector<std::string> storage;
  auto argv = Argv(full, args, storage);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
  posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
  pid_t pid = -1;
  int rc = posix_spawn(&pid, full.c_str(), &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  // posix_spawn returns the error number itself, so any value but 0 is a failure.
  if (rc != 0) return false;
  std::lock_guard l(childMutex);
  children.push_back(pid);
  return true;
}

bool Process::RunWithInput(const std::string& program, const std::vector<std::string>& args,
                           const std::string& input, double limitSeconds) {
  std::string full = Find(program);
  if (full.empty()) return false;
  int fds[2];
  // Close-on-exec keeps the child from inheriting the write end; holding it, the child would never
  // see the end of its own input. The dup2 copy on descriptor 0 does not carry the flag and stays
  // open.
  if (::pipe2(fds, O_CLOEXEC) != 0) return false;
  std::vector<std::string> storage;
  auto argv = Argv(full, args, storage);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, fds[0], 0);
  posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
  pid_t pid = -1;
  int rc = posix_spawn(&pid, full.c_str(), &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  ::close(fds[0]);
  if (rc != 0) {
    ::close(fds[1]);
    return false;
  }
  // A child that stops reading must not kill us with SIGPIPE: block it for this write only.
  sigset_t pipeSet, oldSet;
  sigemptyset(&pipeSet);
  sigaddset(&pipeSet, SIGPIPE);
  pthread_sigmask(SIG_BLOCK, &pipeSet, &oldSet);
  size_t off = 0;
  bool broken = false;
  while (off < input.size()) {
    // write may take only part of the data, so off advances by what was accepted.
    ssize_t n = ::write(fds[1], input.data() + off, input.size() - off);
    if (n <= 0) {
      broken = true;
      break;
    }
    off += static_cast<size_t>(n);
  }
  ::close(fds[1]);
  // A failed write can leave a SIGPIPE pending on this thread. It is taken here with a zero
  // timeout, before the old mask returns, or it would be delivered on unblocking. The result still
  // depends on the child's exit status, so a child that stops reading early and exits with 0
  // counts as success.
  if (broken) {
    timespec zero{0, 0};
    sigtimedwait(&pipeSet, nullptr, &zero);
  }
  pthread_sigmask(SIG_SETMASK, &oldSet, nullptr);
  auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(limitSeconds);
  int status = 0;
  // waitpid returns 0 while the child is still running, so this polls every 5 ms until it ends or
  // the deadline passes. A child past the deadline is killed and then waited for, which leaves no
  // zombie.
  while (::waitpid(pid, &status, WNOHANG) == 0) {
    if (std::chrono::steady_clock::now() >= end) {
      ::kill(pid, SIGKILL);
      ::waitpid(pid, &status, 0);
      return false;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  // A child ended by a signal counts as a failure, as does any exit code but 0.
  return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

void Process::ReapFinished() {
  std::lock_guard l(childMutex);
  for (auto it = children.begin(); it != children.end();) {
    int status = 0;
    pid_t r = ::waitpid(*it, &status, WNOHANG);
    // Drops a child that has ended, and one waitpid reports an error for, such as a pid that is no
    // longer our child. A result of 0 means it is still running and stays listed.
    if (r == *it || r < 0)
      it = children.erase(it);
    else
      ++it;
  }
}

}  // namespace platform

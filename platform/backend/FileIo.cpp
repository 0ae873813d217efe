/*
 * Reads, replaces and appends to whole files through POSIX descriptors. Reading is handed to
 * OutsideText, while replacing and appending first create the parent folder and then share one
 * loop that pushes the whole text out. Failures come back as false or an empty optional, and
 * nothing is logged here.
 */
#include "platform/backend/FileIo.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <filesystem>

namespace platform {
namespace fs = std::filesystem;

std::optional<std::string> FileIo::Read(const std::string& path, std::size_t maxBytes, std::string* why) {
  return OutsideText::ReadFile(path, maxBytes, why);
}

// One write call may take fewer bytes than asked, so the offset advances by the count returned: if
// 4 of 10 bytes go out, the next call starts at 4 with 6 left. A call interrupted by a signal is
// repeated.
static bool WriteAll(int fd, const std::string& content) {
  size_t off = 0;
  while (off < content.size()) {
    ssize_t n = ::write(fd, content.data() + off, content.size() - off);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    off += static_cast<size_t>(n);
  }
  return true;
}

bool FileIo::WriteAtomic(const std::string& path, const std::string& content, unsigned mode) {
  static std::atomic<unsigned> counter{0};
  fs::path target(path);
  std::error_code ec;
  if (target.has_parent_path()) fs::create_directories(target.parent_path(), ec);
  // The process id separates processes and the counter separates calls within one, so two writers
  // of the same path don't share a temporary file.
  std::string tmp = path + ".tmp-" + std::to_string(::getpid()) + "-" + std::to_string(counter++);
  int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, static_cast<mode_t>(mode));
  if (fd < 0) return false;
  ::fchmod(fd, static_cast<mode_t>(mode));  // the umask must not widen or narrow it
  // The data must reach the disk before the rename, or a crash could leave the new name on
  // incomplete content.
  bool ok = WriteAll(fd, content) && ::fsync(fd) == 0;
  // The close stands first so that it runs even after a failed write.
  ok = (::close(fd) == 0) && ok;
  if (!ok || ::rename(tmp.c_str(), path.c_str()) != 0) {
    ::unlink(tmp.c_str());
    return false;
  }
  // The rename itself must survive a power cut too.
  std::string dir = target.has_parent_path() ? target.parent_path().string() : ".";
  int dfd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dfd >= 0) {
    ::fsync(dfd);
    ::close(dfd);
  }
  return true;
}

bool FileIo::Append(const std::string& path, const std::string& line) {
  fs::path target(path);
  std::error_code ec;
  if (target.has_parent_path()) fs::create_directories(target.parent_path(), ec);
  int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0600);
  if (fd < 0) return false;
  // One write call per line, so concurrent writers never interleave inside a line.
  bool ok = WriteAll(fd, line);
  ::close(fd);
  return ok;
}

bool FileIo::EnsureDirectory(const std::string& path) {
  std::error_code ec;
  fs::create_directories(path, ec);
  // This check decides the result, so a folder that already exists counts as success and a plain
  // file at the path does not.
  return fs::is_directory(path, ec);
}

}  // namespace platform

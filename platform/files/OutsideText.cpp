/*
 * Reads files whole within a byte limit, turns text into JSON and escapes text for logs.
 * ReadJsonFile chains ReadFile and ParseJson: one limits value gives the byte cap for the read and
 * then goes on to the parser. Failures come back as nullopt, with the reason in `why` when the
 * caller passes one.
 */
#include "platform/files/OutsideText.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace platform {

std::optional<std::string> OutsideText::ReadFile(const std::string& path, std::size_t maxBytes,
                                                 std::string* why) {
  auto refuse = [why](std::string reason) -> std::optional<std::string> {
    if (why) *why = std::move(reason);
    return std::nullopt;
  };
  // Cleared first, so that a reason left by an earlier call is not taken for this one's. The
  // silent return for an absent file relies on it.
  if (why) why->clear();
  // Non-blocking, so that opening a FIFO with no writer cannot hang.
  int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
  if (fd < 0) {
    if (errno == ENOENT) return std::nullopt;
    return refuse(std::strerror(errno));
  }
  // The open descriptor is examined, not the path, so the file checked here is the one read below
  // even if the path is replaced meanwhile.
  struct stat st {};
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    ::close(fd);
    return refuse("not a regular file");
  }
  const std::string tooLarge = "larger than " + std::to_string(maxBytes) + " bytes";
  if (static_cast<unsigned long long>(st.st_size) > maxBytes) {
    ::close(fd);
    return refuse(tooLarge);
  }
  std::string out;
  out.reserve(static_cast<std::size_t>(st.st_size));
  char buf[16384];
  for (;;) {
    ssize_t n = ::read(fd, buf, sizeof buf);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      // errno is saved first because close may overwrite it.
      int error = errno;
      ::close(fd);
      return refuse(std::strerror(error));
    }
    if (n == 0) break;
    // The file may have grown since fstat.
    if (out.size() + static_cast<std::size_t>(n) > maxBytes) {
      ::close(fd);
      return refuse(tooLarge);
    }
    out.append(buf, static_cast<std::size_t>(n));
  }
  ::close(fd);
  return out;
}

std::optional<nlohmann::json> OutsideText::ParseJson(std::string_view text, std::string* why,
                                                     engine::JsonLimits limits) {
  auto parsed = engine::ParseJson(text, why, limits);
  if (!parsed) return std::nullopt;
  return nlohmann::json(*parsed);
}

std::optional<nlohmann::json> OutsideText::ReadJsonFile(const std::string& path, std::string* why,
                                                        engine::JsonLimits limits) {
  auto text = ReadFile(path, limits.maxBytes, why);
  if (!text) return std::nullopt;
  return ParseJson(*text, why, limits);
}

std::string OutsideText::ForLog(std::string_view text, std::size_t maxChars) {
  static const char* hex = "0123456789abcdef";
  std::string out;
  // Worked out before `text` is shortened, after which the two sizes could no longer show a cut.
  // The limit counts input bytes, so the result can be longer: with a limit of 3, the four bytes
  // a, LF, b, c give a\nb... in the log.
  const bool cut = text.size() > maxChars;
  text = text.substr(0, maxChars);
  for (std::size_t i = 0; i < text.size(); ++i) {
    const unsigned char c = static_cast<unsigned char>(text[i]);
    // U+0080..U+009F in UTF-8: terminals may take them for escape sequences too.
    if (c == 0xc2 && i + 1 < text.size() && static_cast<unsigned char>(text[i + 1]) < 0xa0 &&
        static_cast<unsigned char>(text[i + 1]) >= 0x80) {
      const unsigned char d = static_cast<unsigned char>(text[++i]);
      out += "\\u00";
      out.push_back(hex[d >> 4]);
      out.push_back(hex[d & 15]);
      continue;
    }
    switch (c) {
      case '\n':
        out += "\\n";
        break;
      case '\r':
        out += "\\r";
        break;
      case '\t':
        out += "\\t";
        break;
      // Doubled so that a backslash followed by n in the input cannot be mistaken for an escaped
      // line feed.
      case '\\':
        out += "\\\\";
        break;
      default:
        if (c < 0x20 || c == 0x7f) {
          out += "\\x";
          out.push_back(hex[c >> 4]);
          out.push_back(hex[c & 15]);
        } else {
          // Bytes from 0x80 up pass unchanged, which keeps other UTF-8 text readable.
          out.push_back(static_cast<char>(c));
        }
    }
  }
  if (cut) out += "...";
  return out;
}

}  // namespace platform

/*
 * Reads a whole script or other input into memory, up to a size limit, from standard input or from
 * a path. ReadInputText sends "-" through ReadLimited and reads anything else straight from a file
 * descriptor. Either way a failure gives nothing and puts a reason in error.
 */
#include "app/InputText.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <cstring>
#include <iostream>

namespace {

// The system's reason for an error number, as the program's messages word it: in lower case.
std::string Reason(int error) {
  std::string text = std::strerror(error);
  if (!text.empty()) text.front() = static_cast<char>(std::tolower(static_cast<unsigned char>(text.front())));
  return text;
}

std::string TooLarge(size_t limit) { return "it holds more than " + std::to_string(limit >> 20) + " MB"; }

}  // namespace

bool ReadLimited(std::istream& in, std::string& text, size_t limit) {
  char chunk[1 << 16];
  // The last read usually comes up short and fails, yet gcount still holds its bytes: 70000 bytes
  // arrive as 65536, then 4464 from a failed read. A stream error also ends the loop with true, so
  // the caller looks at bad() itself.
  while (in.read(chunk, sizeof chunk) || in.gcount() > 0) {
    text.append(chunk, static_cast<size_t>(in.gcount()));
    if (text.size() > limit) return false;
  }
  return true;
}

std::optional<std::string> ReadInputText(const std::string& path, std::string& error, size_t limit) {
  std::string text;
  if (path == "-") {
    if (!ReadLimited(std::cin, text, limit)) {
      error = TooLarge(limit);
      return std::nullopt;
    }
    if (std::cin.bad()) {
      error = "standard input could not be read";
      return std::nullopt;
    }
    return text;
  }
  // open would stop at an embedded zero byte and take a shorter path than the one given.
  if (path.empty() || path.find('\0') != std::string::npos) {
    error = "no such file or directory";
    return std::nullopt;
  }
  // A pipe's open waits for its writer; a folder opens at once and is told apart before anything is read.
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) {
    error = Reason(errno);
    return std::nullopt;
  }
  struct stat info {};
  if (::fstat(fd, &info) == 0 && S_ISDIR(info.st_mode)) {
    ::close(fd);
    error = "it is a folder";
    return std::nullopt;
  }
  char chunk[1 << 16];
  for (;;) {
    const ssize_t n = ::read(fd, chunk, sizeof chunk);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      error = Reason(errno);
      break;
    }
    if (n == 0) break;
    text.append(chunk, static_cast<size_t>(n));
    if (text.size() > limit) {
      error = TooLarge(limit);
      break;
    }
  }
  ::close(fd);
  // The loop's failures break out so that the descriptor is closed first; a reason in error is
  // what marks them, so error must come in empty.
  if (!error.empty()) return std::nullopt;
  return text;
}

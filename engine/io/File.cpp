/*
 * Reads, writes, moves and deletes whole files through POSIX calls and std::filesystem, reporting
 * failures as a warning plus a false or empty result. Both writers, in place and by replacement,
 * send their bytes through WriteFd, which asks the shared fault state how many may pass.
 * Replacement writes a temporary file, syncs it, closes it and renames it over the target, in that
 * order. Move falls back on Copy and Delete when a rename cannot cross devices.
 */
#include "engine/io/File.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <mutex>
#include <system_error>

#include "engine/log/Log.h"

namespace fs = std::filesystem;

namespace {

// The lock guards limit and failRenames; writes is atomic and is counted without it.
struct FaultState {
  std::mutex lock;
  FileFaults::WriteLimit limit;
  bool failRenames = false;
  std::atomic<int> writes{0};
};

FaultState& Faults() {
  static FaultState state;
  return state;
}

// One AtomicReplace at a time within the process, so saves of one file land in the order they were asked for.
std::mutex& ReplaceLock() {
  static std::mutex lock;
  return lock;
}

void Warn(std::string_view what, const std::string& path, std::string_view why) {
  std::string line = "File: ";
  line.append(what).append(" \"").append(path).append("\": ").append(why);
  LogWarning(line);
}

std::string ErrnoText(int err) { return std::strerror(err); }

// Paths go to C calls, so an empty one or one with a NUL inside would name some other file.
bool UsablePath(const std::string& path, std::string_view what) {
  if (path.empty()) {
    Warn(what, path, "empty path");
    return false;
  }
  if (path.find('\0') != std::string::npos) {
    Warn(what, path, "path contains a NUL byte");
    return false;
  }
  return true;
}

bool RenamesFail() {
  auto& f = Faults();
  std::lock_guard guard(f.lock);
  return f.failRenames;
}

size_t AllowedBytes(const std::string& path, size_t size) {
  auto& f = Faults();
  f.writes.fetch_add(1, std::memory_order_relaxed);
  FileFaults::WriteLimit limit;
  {
    // The limit is copied under the lock and called after it is released, so a limit that itself
    // calls into FileFaults does not deadlock.
    std::lock_guard guard(f.lock);
    limit = f.limit;
  }
  // A limit can only shorten a write: an answer of 500 for a 200-byte write still lets 200
  // through.
  return limit ? std::min(limit(path, size), size) : size;
}

// Writes all bytes to an open descriptor, through the fault hook; on failure sets why.
bool WriteFd(int fd, const std::string& path, std::string_view bytes, std::string& why) {
  const size_t allowed = AllowedBytes(path, bytes.size());
  size_t done = 0;
  while (done < allowed) {
    // The system may take fewer bytes than asked, so each pass continues from what is already
    // done.
    ssize_t n = ::write(fd, bytes.data() + done, allowed - done);
    if (n < 0) {
      if (errno == EINTR) continue;
      why = ErrnoText(errno);
      return false;
    }
    done += static_cast<size_t>(n);
  }
  // With 10 of 25 bytes allowed, the loop above has really written 10 bytes by now, so the file is
  // left cut short just as the message says.
  if (allowed < bytes.size()) {
    why = "write stopped after " + std::to_string(allowed) + " of " + std::to_string(bytes.size()) + " bytes";
    return false;
  }
  return true;
}

// An interrupted close counts as closed: on Linux the descriptor is already released, and closing
// it again could hit one that another thread has just opened.
bool CloseFd(int fd, std::string& why) {
  if (::close(fd) != 0 && errno != EINTR) {
    why = ErrnoText(errno);
    return false;
  }
  return true;
}

// A bare file name has no parent part, so it gives "." and the folder can still be opened.
std::string ParentOf(const std::string& path) {
  fs::path parent = fs::path(path).parent_path();
  return parent.empty() ? std::string(".") : parent.string();
}

void SyncFolder(const std::string& folder) {
  int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  // The rename has happened either way; a failed folder sync only weakens durability, so it is not an error.
  (void)::fsync(fd);
  ::close(fd);
}

}  // namespace

namespace File {

std::optional<std::string> ReadAllBytes(const std::string& path) {
  if (!UsablePath(path, "cannot read")) return std::nullopt;
  int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) {
    Warn("cannot read", path, ErrnoText(errno));
    return std::nullopt;
  }
  struct stat st {};
  // A folder can be opened for reading too, so the type is checked here, on the open descriptor
  // rather than by looking the path up again.
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    ::close(fd);
    Warn("cannot read", path, "not a regular file");
    return std::nullopt;
  }
  std::string out;
  // The size is only a hint for the allocation; the loop reads to the end of the file, even if it
  // has grown since.
  out.reserve(static_cast<size_t>(st.st_size));
  char buffer[65536];
  for (;;) {
    ssize_t n = ::read(fd, buffer, sizeof buffer);
    if (n < 0) {
      if (errno == EINTR) continue;
      // Saved first, because close may overwrite errno.
      int err = errno;
      ::close(fd);
      Warn("cannot read", path, ErrnoText(err));
      return std::nullopt;
    }
    if (n == 0) break;
    out.append(buffer, static_cast<size_t>(n));
  }
  ::close(fd);
  return out;
}

std::optional<std::string> ReadAllText(const std::string& path) { return ReadAllBytes(path); }

bool WriteAllBytes(const std::string& path, std::string_view bytes) {
  if (!UsablePath(path, "cannot write")) return false;
  // O_TRUNC empties an existing file at this point, before a single byte is written, so the old
  // content is gone even if the write then fails.
  int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
  if (fd < 0) {
    Warn("cannot write", path, ErrnoText(errno));
    return false;
  }
  std::string why;
  bool ok = WriteFd(fd, path, bytes, why);
  // CloseFd stands first so that the descriptor is closed even after a failed write.
  ok = CloseFd(fd, why) && ok;
  if (!ok) Warn("cannot write", path, why);
  return ok;
}

bool WriteAllText(const std::string& path, std::string_view text) { return WriteAllBytes(path, text); }

// Every failure before the rename leaves the target as it was and removes the temporary file. Once
// the rename has succeeded the result is true, whatever the folder sync does.
bool AtomicReplace(const std::string& path, std::string_view bytes) {
  if (!UsablePath(path, "cannot replace")) return false;
  std::error_code ec;
  if (fs::is_directory(path, ec)) {
    Warn("cannot replace", path, "is a folder");
    return false;
  }
  std::lock_guard guard(ReplaceLock());
  // A name of its own for every write, made exclusively beside the target: another process saving into the same
  // folder never writes into this file, and nothing left in the way by an earlier crash can block the save.
  std::string temp = path + ".tmp.XXXXXX";
  // mkostemp fills in the X characters inside temp itself, so the rename and the unlink below use
  // the real name.
  int fd = ::mkostemp(temp.data(), O_CLOEXEC);
  if (fd < 0) {
    Warn("cannot replace", path, ErrnoText(errno));
    return false;
  }
  // The new file keeps the old one's permissions; a first save keeps the private ones the temporary file got.
  struct stat old {};
  if (::stat(path.c_str(), &old) == 0) ::fchmod(fd, old.st_mode & 07777);
  std::string why;
  bool ok = WriteFd(fd, path, bytes, why);
  // The data must reach the disk before the rename; otherwise a power cut could leave the target's
  // name on a file with missing content.
  if (ok && ::fsync(fd) != 0) {
    why = ErrnoText(errno);
    ok = false;
  }
  ok = CloseFd(fd, why) && ok;
  if (ok && RenamesFail()) {
    why = "rename refused";
    ok = false;
  }
  if (ok && ::rename(temp.c_str(), path.c_str()) != 0) {
    why = ErrnoText(errno);
    ok = false;
  }
  if (!ok) {
    ::unlink(temp.c_str());
    Warn("cannot replace", path, why);
    return false;
  }
  SyncFolder(ParentOf(path));
  return true;
}

bool Exists(const std::string& path) {
  if (path.empty() || path.find('\0') != std::string::npos) return false;
  std::error_code ec;
  return fs::is_regular_file(path, ec);
}

bool Delete(const std::string& path) {
  if (!UsablePath(path, "cannot delete")) return false;
  std::error_code ec;
  // Looks at a symbolic link itself, not at what it points to, so a link with a missing target is
  // still found and removed.
  auto status = fs::symlink_status(path, ec);
  if (ec || !fs::exists(status)) return true;
  if (fs::is_directory(status)) {
    Warn("cannot delete", path, "is a folder");
    return false;
  }
  // remove also returns false without an error when the file has vanished in the meantime, which
  // counts as success.
  if (!fs::remove(path, ec) && ec) {
    Warn("cannot delete", path, ec.message());
    return false;
  }
  return true;
}

bool Move(const std::string& from, const std::string& to) {
  if (!UsablePath(from, "cannot move") || !UsablePath(to, "cannot move to")) return false;
  if (!Exists(from)) {
    Warn("cannot move", from, "no such file");
    return false;
  }
  if (RenamesFail()) {
    Warn("cannot move", from, "rename refused");
    return false;
  }
  std::error_code ec;
  fs::rename(from, to, ec);
  if (!ec) return true;
  // The source is deleted only after the copy has succeeded, so a failed copy leaves it in place.
  if (ec == std::errc::cross_device_link) return Copy(from, to) && Delete(from);
  Warn("cannot move", from, ec.message());
  return false;
}

bool Copy(const std::string& from, const std::string& to) {
  if (!UsablePath(from, "cannot copy") || !UsablePath(to, "cannot copy to")) return false;
  // The whole source is in memory before the destination is opened, so an unreadable source leaves
  // the destination untouched.
  auto bytes = ReadAllBytes(from);
  return bytes && WriteAllBytes(to, *bytes);
}

}  // namespace File

namespace Directory {

bool Exists(const std::string& path) {
  if (path.empty() || path.find('\0') != std::string::npos) return false;
  std::error_code ec;
  return fs::is_directory(path, ec);
}

bool Create(const std::string& path) {
  if (!UsablePath(path, "cannot create folder")) return false;
  std::error_code ec;
  fs::create_directories(path, ec);
  // Judged by the folder's existence, because create_directories also returns false for a folder
  // that was already there.
  if (Exists(path)) return true;
  Warn("cannot create folder", path, ec ? ec.message() : std::string("a file is in the way"));
  return false;
}

}  // namespace Directory

namespace FileFaults {

void SetWriteLimit(WriteLimit limit) {
  auto& f = Faults();
  std::lock_guard guard(f.lock);
  f.limit = std::move(limit);
}

void FailWrites() { StopAfterBytes(0); }

void StopAfterBytes(size_t n) {
  // The limit applies to each write by itself, not to a running total: with n at 10, two writes of
  // 8 bytes both pass.
  SetWriteLimit([n](const std::string&, size_t) { return n; });
}

void FailRenames(bool on) {
  auto& f = Faults();
  std::lock_guard guard(f.lock);
  f.failRenames = on;
}

int writeCount() { return Faults().writes.load(std::memory_order_relaxed); }

void Reset() {
  auto& f = Faults();
  std::lock_guard guard(f.lock);
  f.limit = nullptr;
  f.failRenames = false;
  f.writes.store(0, std::memory_order_relaxed);
}

}  // namespace FileFaults

#pragma once
#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

// Whole-file reads and writes. Nothing here throws: a failure gives nullopt or false and a warning line.
namespace File {
// The file's bytes, or nullopt when it is missing, not a regular file or unreadable.
std::optional<std::string> ReadAllBytes(const std::string& path);
// The file's text as stored (UTF-8, a byte-order mark kept), or nullopt like ReadAllBytes.
std::optional<std::string> ReadAllText(const std::string& path);
// Replaces the file's content in place; a failed write may leave it cut short.
bool WriteAllBytes(const std::string& path, std::string_view bytes);
// Replaces the file's text in place, like WriteAllBytes.
bool WriteAllText(const std::string& path, std::string_view text);
// Replaces the file so that it holds either the old or the new bytes, never a mix: a temporary file in the same
// folder is written, flushed to disk and renamed over it. False on any failure, the old file untouched.
bool AtomicReplace(const std::string& path, std::string_view bytes);
// True when a regular file exists at the path.
bool Exists(const std::string& path);
// Removes a regular file; true when no file is left at the path (also when there was none).
bool Delete(const std::string& path);
// Moves a regular file, replacing the destination; false when the source is missing or the move fails.
bool Move(const std::string& from, const std::string& to);
// Copies a regular file, replacing the destination; false when the source is missing or the copy fails.
bool Copy(const std::string& from, const std::string& to);
}  // namespace File

// Folders. Nothing here throws.
namespace Directory {
// True when a folder exists at the path.
bool Exists(const std::string& path);
// Creates the folder and its missing parents; true when the folder exists afterwards.
bool Create(const std::string& path);
}  // namespace Directory

// A test hook for the file layer's writes, off by default: makes writes fail or stop part-way, as a full disk or a
// crash would.
namespace FileFaults {
// Decides how many of a write's bytes reach the file: given the target path and the size asked for, returns the
// count to let through; fewer than asked makes the write stop there and fail.
using WriteLimit = std::function<size_t(const std::string& path, size_t size)>;
// Installs a write limit (nullptr removes it).
void SetWriteLimit(WriteLimit limit);
// Every write stores nothing and fails.
void FailWrites();
// Every write stores at most n bytes; a longer one stops after n bytes and fails.
void StopAfterBytes(size_t n);
// Makes the rename step of AtomicReplace and Move fail while on.
void FailRenames(bool on);
// How many writes have been attempted since the last Reset.
int writeCount();
// Turns every fault off and clears the count.
void Reset();
}  // namespace FileFaults

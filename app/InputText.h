#pragma once
#include <cstddef>
#include <iosfwd>
#include <optional>
#include <string>

// Far more than any input the program reads (frames of detections, a script); a stream without end (a device, a
// runaway pipe) stops here.
constexpr size_t kLargestInput = size_t{64} << 20;

// Reads the whole stream into text; false once it holds more than limit bytes.
bool ReadLimited(std::istream& in, std::string& text, size_t limit = kLargestInput);

// The whole text of a file the user names: a regular file, a named pipe (waiting for its writer, as any reader of a
// pipe does), a device such as /dev/stdin, or "-" for standard input. On failure gives nothing and sets error to the
// reason: the system's ("no such file or directory", "permission denied"), "it is a folder", or its size when it
// holds more than limit bytes.
std::optional<std::string> ReadInputText(const std::string& path, std::string& error, size_t limit = kLargestInput);

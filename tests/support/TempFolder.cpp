/*
 * Creates uniquely named folders for tests and deletes them with all their content.
 */
#include "support/TempFolder.h"

#include <stdlib.h>

#include <filesystem>
#include <system_error>
#include <vector>

#include "engine/log/Log.h"

std::string MakeTempFolder(const std::string& prefix) {
  std::error_code ec;
  std::filesystem::path base = std::filesystem::temp_directory_path(ec);
  if (ec) base = "/tmp";
  std::string pattern = (base / (prefix + "-XXXXXX")).string();
  // mkdtemp replaces the six X characters in place, so it needs a writable, null-terminated copy.
  std::vector<char> buf(pattern.begin(), pattern.end());
  buf.push_back('\0');
  if (!mkdtemp(buf.data())) {
    LogError("could not make a temporary folder under " + base.string());
    return {};
  }
  return std::string(buf.data());
}

void RemoveFolder(const std::string& path) {
  // An empty path is what a failed MakeTempFolder returns.
  if (path.empty()) return;
  std::error_code ec;
  std::filesystem::remove_all(path, ec);
}

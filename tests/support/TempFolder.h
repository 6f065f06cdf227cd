#pragma once
#include <string>

// Makes a new empty folder under the system's temporary folder, named after prefix; empty, with a log line, when
// none could be made.
std::string MakeTempFolder(const std::string& prefix = "vexbit-test");
// Removes a folder and everything in it; a missing folder is not an error.
void RemoveFolder(const std::string& path);

// A temporary folder for the lifetime of the object.
class TempFolder {
 public:
  explicit TempFolder(const std::string& prefix = "vexbit-test") : path_(MakeTempFolder(prefix)) {}
  ~TempFolder() { RemoveFolder(path_); }
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;

  const std::string& path() const { return path_; }
  // A path inside the folder.
  std::string operator/(const std::string& name) const { return path_ + "/" + name; }

 private:
  std::string path_;
};

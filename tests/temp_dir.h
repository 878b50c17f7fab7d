// A fresh directory under the system's temporary directory for one test, removed with
// everything in it at the end.
#pragma once

#include <stdlib.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <system_error>

namespace koralog::testing {

class TempDir {
 public:
  TempDir() {
    std::string pattern = (std::filesystem::temp_directory_path() / "koralog-XXXXXX").string();
    path_ = mkdtemp(pattern.data());
  }
  ~TempDir() {
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
  }
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;

  // The directory with a trailing '/', ready to take a file name (as a program directory).
  std::string path() const { return path_ + "/"; }
  std::string file(const std::string& name) const { return path() + name; }
  void write(const std::string& name, const std::string& bytes) const {
    std::ofstream(file(name), std::ios::binary) << bytes;
  }
  // A FIFO with no writer: an ordinary open of it for reading would wait forever.
  bool makeFifo(const std::string& name) const { return mkfifo(file(name).c_str(), 0600) == 0; }

 private:
  std::string path_;
};

}  // namespace koralog::testing

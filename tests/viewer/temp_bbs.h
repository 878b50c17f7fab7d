// Test helper for the command-line and print-mode tests: a throw-away BBS directory with
// files written by the test or by genlog, the current directory moved into it while the
// test runs (the program opens CALLER there), and a way to run the real binary in it.
#pragma once

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "build_program.h"
#include "temp_dir.h"

namespace koralog::testing {

class TempBbs {
 public:
  TempBbs() : dir_(temp_.path().substr(0, temp_.path().size() - 1)) {
    previous_ = std::filesystem::current_path();
    std::filesystem::current_path(dir_);
  }
  ~TempBbs() { std::filesystem::current_path(previous_); }
  TempBbs(const TempBbs&) = delete;
  TempBbs& operator=(const TempBbs&) = delete;

  // A program path in this directory, so KORALOG.CFG and KORALOG.FLG are read from it.
  std::string program() const { return dir_ + "/koralog"; }

  // Writes a file; every "\n" in lines becomes CR LF, as the BBS writes them.
  void writeDos(const std::string& name, const std::string& lines) const {
    std::string dos;
    for (char c : lines) {
      if (c == '\n') dos += '\r';
      dos += c;
    }
    temp_.write(name, dos);
  }

  // Runs genlog into this directory with the given options.
  void genlog(const std::string& options) const {
    std::string command = buildProgram("genlog") + " --out " + dir_ + " " + options;
    ASSERT_EQ(std::system(command.c_str()), 0) << command;
  }

  // Places a link to the real binary here and runs it with the given words, after the
  // shell's NAME=value words of environment; stdout and stderr are captured. Returns the
  // exit code.
  int runBinary(const std::string& words, std::string& out, std::string& err,
                const std::string& environment = "") const {
    std::filesystem::path link = program();
    if (!std::filesystem::exists(link))
      std::filesystem::create_symlink(std::string(KORALOG_BINARY_DIR) + "/koralog", link);
    std::string command =
        "cd " + dir_ + " && " + environment + " ./koralog " + words + " >out.txt 2>err.txt";
    int status = std::system(command.c_str());
    out = read("out.txt");
    err = read("err.txt");
    std::filesystem::remove(dir_ + "/out.txt");
    std::filesystem::remove(dir_ + "/err.txt");
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }

  std::string read(const std::string& name) const {
    std::ifstream in(dir_ + "/" + name, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }

 private:
  TempDir temp_;
  std::string dir_;  // without the trailing '/'
  std::filesystem::path previous_;
};

}  // namespace koralog::testing

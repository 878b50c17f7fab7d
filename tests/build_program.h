// The shell command that starts one of this build's programs (genlog, koralog): its path
// behind the emulator the build's own tests run under (qemu-user in an ARM build; nothing in
// a build for this machine), so a program a test starts runs as the test itself does.
#pragma once

#include <string>

namespace koralog::testing {

inline std::string buildProgram(const std::string& name) {
  std::string emulator = KORALOG_EMULATOR;
  return (emulator.empty() ? "" : emulator + " ") + "'" + KORALOG_BINARY_DIR + "/" + name + "'";
}

}  // namespace koralog::testing

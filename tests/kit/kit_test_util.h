// Helpers of the kit's tests: a kit on a scripted terminal, and screen excerpts.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "kit/kit.h"
#include "kit/script_terminal.h"

namespace kit::test {

// Rows from..to of a screen as text, one line each, joined by '\n'.
inline std::string rows(const Screen& screen, int from, int to) {
  std::string out;
  for (int row = from; row <= to; ++row) {
    if (row > from) out += '\n';
    out += screen.rowText(row);
  }
  return out;
}

// The attribute of one cell as a number.
inline int attrAt(const Screen& screen, int row, int col) {
  return value(screen.at(row, col).attr);
}

// A started kit on a terminal whose script the test fills before the kit reads keys; the kit
// checks its window stack at every wait for a key.
struct ScriptedKit {
  ScriptTerminal term;
  Kit kit{term};
  ScriptedKit() {
    term.setSelfCheck(true);
    EXPECT_TRUE(kit.kitInit());
  }
  std::string rows(int from, int to) const { return test::rows(kit.screen(), from, to); }
};

}  // namespace kit::test

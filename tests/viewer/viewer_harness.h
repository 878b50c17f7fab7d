// What the viewer's tests share: a temporary BBS directory with a small caller log written
// by the test, and a run of the whole program on the headless terminal from inside it.
#pragma once

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "cli/viewer_command.h"
#include "kit/script_terminal.h"
#include "temp_dir.h"

namespace koralog::testing {

// One call of a log: the header and its body lines, each ending in CR LF on disk.
inline std::string call(const std::string& date, const std::string& time,
                        const std::string& nameAndSpeed, const std::vector<std::string>& body) {
  std::string text = date + " (" + time + ")  " + nameAndSpeed + "\r\n";
  for (const std::string& line : body) text += "      " + line + "\r\n";
  return text;
}

// A call with a security level, a number of minutes and the normal log-off line.
inline std::string plainCall(const std::string& date, const std::string& time,
                             const std::string& nameAndSpeed, int minutes) {
  return call(date, time, nameAndSpeed,
              {"Security:        20 ", "Minutes Used:    " + std::to_string(minutes),
               "Off at normal logoff"});
}

// The fixture of most tests: days with calls on 10-01-91, 10-02-91, 10-04-91 (local calls
// only) and 10-05-91; 10-03-91 has none. 10-01-91 sums to 90 minutes.
inline std::string fixtureLog() {
  return "=== Log started ===\r\n" +
         call("10-01-91", "08:14", "JOHN DOE (2400)",
              {"Security:        20 ", "(D) GAME.ZIP       112640 bytes Completed",
               "Message Left: to SYSOP", "Minutes Used:    45", "JOHN Off at normal logoff"}) +
         call("10-01-91", "11:02", "SYSOP (Local)",
              {"Security:        110", "Operator paged for CHAT", "Minutes Used:    45",
               "SYSOP Off at normal logoff"}) +
         plainCall("10-02-91", "07:45", "MARY ANN SMITH (9600)", 25) +
         call("10-02-91", "12:00", "NEW CALLER (2400) NEW USER",
              {"Registration Information Saved", "Security:        10 ",
               "Question answered: NEWUSER.QUE", "Minutes Used:    18", "Carrier Lost",
               "******************"}) +
         plainCall("10-04-91", "06:10", "SYSOP (Local)", 7) +
         plainCall("10-05-91", "09:00", "ALICE WONDERLAND (14400)", 12) +
         plainCall("10-05-91", "10:30", "BOB O'BRIEN-SMITH (1200)", 3) +
         plainCall("10-05-91", "21:15", "SYSOP (Local)", 30);
}

// The BBS directory of one test.
using BbsDir = TempDir;

struct RunResult {
  int code = -1;
  std::string out;
};

// Runs the program as `koralog words...` started from the BBS directory, with the program
// itself in the same directory; the working directory is put back afterwards. The kit checks
// its window stack at every wait for a key.
inline RunResult runIn(const BbsDir& dir, const std::vector<std::string>& typed,
                       kit::ScriptTerminal& terminal) {
  terminal.setSelfCheck(true);
  std::vector<std::string> words{dir.file("koralog")};
  words.insert(words.end(), typed.begin(), typed.end());
  std::filesystem::path before = std::filesystem::current_path();
  std::filesystem::current_path(dir.path());
  std::ostringstream out;
  RunResult result;
  result.code = runViewerCommand(words, terminal, out);
  std::filesystem::current_path(before);
  result.out = out.str();
  return result;
}

// The rows of a screen's text, for checks of one row.
inline std::string row(const kit::Screen& screen, int r) { return screen.rowText(r); }

}  // namespace koralog::testing

// Fuzz target `config`: KORALOG.FLG and KORALOG.CFG made from the input, read as start-up
// reads them, then a day loaded with them through the print mode. Checks against a plain
// model of the two files read in pieces as the program reads them:
// - no flag definition longer than its phrase field, no more than 99 of them, and the
//   number of the invalid line the one the model finds, in the table and in the message;
// - no node-log path longer than 40 characters, no more than 99 of them, the paths those
//   the model finds, and the longest path's length right;
// - the day's list is written safely and the exit code is 0 or 1.
//
// Input: byte 0 bit 0 CR LF line ends, bits 1-2 the NODE= word; then the flag file, a line
// "%%", the configuration file, a line "%%", and the log. The log is written as CALLER and
// as NODE1.LOG and NODE2.LOG. Slashes in the configuration become '_' so that no path
// leaves the scratch directory.
#include <algorithm>
#include <cstring>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "cli/print_mode.h"
#include "fuzz_support.h"
#include "log/flag_defs.h"
#include "log/log_core.h"
#include "log/node_logs.h"

namespace {

using namespace koralog;
using namespace koralog::fuzz;

constexpr std::size_t kMostEntries = 99;

// The file as a text-mode read with a limit delivers it: each line's text with its end
// ('\n' for LF or CR LF) in pieces of limit - 1 characters.
std::vector<std::string> pieces(const std::string& raw, std::size_t limit) {
  std::vector<std::string> out;
  std::size_t at = 0;
  while (at < raw.size()) {
    std::size_t lf = raw.find('\n', at);
    std::size_t end = lf == std::string::npos ? raw.size() : lf;
    std::string line = raw.substr(at, end - at);
    if (lf != std::string::npos) {
      if (!line.empty() && line.back() == '\r') line.pop_back();
      line += '\n';
    }
    for (std::size_t cut = 0; cut < line.size(); cut += limit - 1) {
      out.push_back(line.substr(cut, limit - 1));
    }
    at = lf == std::string::npos ? raw.size() : lf + 1;
  }
  return out;
}

// A piece as the C string the program looks at: up to its first NUL byte.
std::string asCString(const std::string& piece) { return piece.substr(0, piece.find('\0')); }

// The number of the first invalid flag line (0 when none) and the definitions before it.
struct FlagModel {
  int invalidLine = 0;
  std::size_t count = 0;
};

FlagModel modelFlags(const std::string& raw) {
  FlagModel m;
  int number = 0;
  for (const std::string& piece : pieces(raw, 79)) {
    if (m.count == kMostEntries) break;
    std::string line = asCString(piece);
    ++number;
    for (char& c : line)
      if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    while (!line.empty() && static_cast<unsigned char>(line.back()) <= 32) line.pop_back();
    if (line.empty()) continue;
    bool valid = std::count(line.begin(), line.end(), '"') == 2 && line.size() >= 5 &&
                 line[0] != ' ' && line[1] == ' ';
    if (!valid) return {number, 0};
    ++m.count;
  }
  return m;
}

// The node-log paths the configuration names, in order: each line cut to 40 characters and
// at its line end, kept when it names a regular file.
std::vector<std::string> modelNodeLogs(const std::string& raw) {
  std::vector<std::string> paths;
  for (const std::string& piece : pieces(raw, 80)) {
    if (paths.size() == kMostEntries) break;
    if (piece.size() <= 1) continue;
    std::string path = asCString(piece).substr(0, 40);
    path = path.substr(0, path.find_first_of("\r\n"));
    std::error_code error;
    auto status = std::filesystem::status(workDir() + path, error);
    bool opens = !error && !path.empty() && std::filesystem::is_regular_file(status);
    if (opens) paths.push_back(path);
  }
  return paths;
}

void checkFlags(const FlagDefTable& table, bool loaded, int invalidLine, const FlagModel& want) {
  if (table.flagDefCount != table.flagDefs.size() || table.flagDefCount > kMostEntries)
    fail("the flag table's count is " + std::to_string(table.flagDefCount));
  for (const FlagDef& def : table.flagDefs) {
    if (strnlen(def.phrase, sizeof def.phrase) >= sizeof def.phrase)
      fail("a flag phrase fills its field without its terminating zero");
    if (def.letter == ' ' || def.letter == '\0') fail("a flag without its letter");
  }
  if (loaded != (want.invalidLine == 0))
    fail("the flag file is taken as " + std::string(loaded ? "valid" : "invalid") +
         "; the model finds invalid line " + std::to_string(want.invalidLine));
  if (!loaded && invalidLine != want.invalidLine)
    fail("invalid flag line " + std::to_string(invalidLine) + " instead of " +
         std::to_string(want.invalidLine));
  if (loaded && table.flagDefCount != want.count)
    fail("the flag table holds " + std::to_string(table.flagDefCount) + " instead of " +
         std::to_string(want.count));
}

void checkNodeLogs(const NodeLogTable& table, const std::vector<std::string>& want) {
  if (table.nodeLogCount != table.nodeLogs.size() || table.nodeLogCount > kMostEntries)
    fail("the node-log table's count is " + std::to_string(table.nodeLogCount));
  std::size_t longest = 10;
  for (const std::string& path : table.nodeLogs) {
    if (path.size() > 40) fail("a node-log path longer than 40 characters", path);
    longest = std::max(longest, path.size());
  }
  if (table.longestLogPath != longest) fail("longestLogPath is not the longest path's length");
  if (table.nodeLogs != want) fail("the node logs differ from the configuration's usable lines");
}

// The day loaded with both files: an invalid flag line ends the run with its number.
void checkDay(const std::string& nodeWord, const FlagModel& flags) {
  std::vector<std::string> words{workDir() + "koralog", "--print=day"};
  if (!nodeWord.empty()) words.push_back(nodeWord);
  std::ostringstream out, err;
  int code = runPrintMode(words, out, err, 280 + 200);
  if (code != (flags.invalidLine != 0 ? 1 : 0))
    fail("the print mode ended with exit code " + std::to_string(code), err.str());
  if (!safeForTerminal(out.str())) fail("standard output is not safe for a terminal", out.str());
  if (!safeForTerminal(err.str())) fail("standard error is not safe for a terminal", err.str());
  // The message is the last thing written, so a path echoed before it cannot pass for it.
  std::string message =
      "\nLine " + std::to_string(flags.invalidLine) + " in KORALOG.FLG is invalid\n";
  bool reported = err.str().ends_with(message);
  if (flags.invalidLine != 0 && !reported)
    fail("the invalid flag line is not reported as line " + std::to_string(flags.invalidLine),
         err.str());
  if (flags.invalidLine == 0 && err.str().ends_with(" in KORALOG.FLG is invalid\n"))
    fail("a valid flag file is reported invalid", err.str());
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  InputCursor in(data, size);
  std::uint8_t options = in.byte();
  std::vector<std::string_view> parts = sections(in.rest(), 3);
  auto file = [&](std::size_t i) {
    std::string text = i < parts.size() ? std::string(parts[i]) : std::string();
    return options & 1 ? withCrLf(text) : text;
  };
  std::string flags = file(0);
  std::string config = file(1);
  std::replace(config.begin(), config.end(), '/', '_');
  std::replace(config.begin(), config.end(), '\\', '_');
  std::string log = file(2);
  writeFile("KORALOG.FLG", flags);
  writeFile("KORALOG.CFG", config);
  for (const char* name : {"CALLER", "NODE1.LOG", "NODE2.LOG"}) writeFile(name, log);
  InWorkDir inDir;

  FlagDefTable flagTable;
  int invalidLine = 0;
  bool loaded = loadFlagDefs(flagTable, workDir(), invalidLine);
  FlagModel flagModel = modelFlags(flags);
  checkFlags(flagTable, loaded, invalidLine, flagModel);
  NodeLogTable nodeTable;
  readNodeLogConfig(nodeTable, workDir(), nullptr);
  checkNodeLogs(nodeTable, modelNodeLogs(config));

  const char* nodeWords[] = {"", "NODE=2", "NODE=3", "NODE=0"};
  checkDay(nodeWords[(options >> 1) & 3], flagModel);
  return 0;
}

// Fuzz target `print`: a caller log made from the input, with a KORALOG.FLG from its tail,
// through the whole print mode: every list (the day's lists, the totals, the hours and the
// user and text searches) as text, CSV or JSON Lines, a date or a range of dates and small
// jump sizes chosen by the input, CR LF or LF line ends. Checks: the exit code is one the
// print mode gives for a run that found its log (0, 1 for a refused request or an invalid
// flag line, 3 for no calls on the date or in the range, with nothing written, 4 for a list
// the call slots cut short), and standard output is valid UTF-8 with
// no control byte but the line end; CSV and JSON Lines also read back as records of one
// width; a range of the day list as records is the same whether the call sweep writes it (in
// chunks of its usual size, or small ones) or the day loads alone, and so is the report
// (its JSON form) of any range.
//
// Input: byte 0 the list (its value modulo 9) and the format (text, CSV, JSON: the value
// divided by 9, modulo 3); byte 1 the line ends (bit 0: CR LF), NOLOCAL (bit 1) and MAJ, MIN
// and MAX of 1 to 3 KiB (bits 2-7); byte 2 how the date is chosen (bits 0-1: none, a
// header's date, a header's date moved a day, 8 bytes of the input) and VIRTUAL (bit 2);
// byte 3 which header (bits 0-5; bit 6: a search or a day list runs from the date to the
// log's last header date, bit 7: the date moves a day later); then the log, and after a line "%%"
// the flag file. The searches take a few bytes of the first header as the name or text, and the
// date as the first date.
#include <iterator>
#include <sstream>

#include "cli/print_mode.h"
#include "fuzz_support.h"
#include "log/start_failures.h"
#include "record_checks.h"

namespace {

using namespace koralog::fuzz;

// Enough call slots for any day of an input of a few KiB (the print mode gives 280 back),
// and few enough that the table is not a large allocation for every run.
constexpr std::size_t kSlotBudget = 280 + 200;

constexpr const char* kLists[] = {"day",    "errors", "new",  "downloads", "uploads",
                                  "totals", "user",   "text", "hours"};
constexpr const char* kFormats[] = {"text", "csv", "json"};

// A header's date a day later or earlier: the day field's last digit moved by one, which
// makes dates without calls and dates between two days of the log.
std::string movedDate(std::string date, bool later) {
  if (date.size() < 5 || date[4] < '0' || date[4] > '9') return date;
  date[4] = static_cast<char>(later ? (date[4] == '9' ? '0' : date[4] + 1)
                                    : (date[4] == '0' ? '9' : date[4] - 1));
  return date;
}

// The date word taken from the log's headers (modes 1 and 2), or "" for none.
std::string headerDate(std::uint8_t mode, std::uint8_t index, const std::string& log) {
  std::vector<std::string> dates = headerDates(log);
  if (dates.empty() || mode % 4 == 0) return "";
  const std::string& date = dates[index % dates.size()];
  return mode % 4 == 1 ? date : movedDate(date, index & 0x80);
}

// The option words of byte 1: NOLOCAL and the three jump sizes in KiB.
void addOptionWords(std::uint8_t options, std::vector<std::string>& words) {
  if (options & 0x02) words.push_back("NOLOCAL");
  const char* keys[] = {"MAJ=", "MIN=", "MAX="};
  for (int i = 0; i < 3; ++i)
    words.push_back(keys[i] + std::to_string(1 + (options >> (2 + 2 * i) & 3) % 3));
}

// What the user and text lists search for: a few bytes of the log's first header.
std::string searchWord(const std::string& log) {
  std::size_t at = log.find('(');
  if (at == std::string::npos || at + 5 >= log.size()) return "SYSOP";
  return log.substr(at + 1, 4);
}

void checkRun(int code, const std::string& list, const std::string& format, bool range,
              const std::string& log, const std::string& out, const std::string& err) {
  if (code != koralog::kExitOk && code != koralog::kExitBadArguments &&
      code != koralog::kExitNoCalls && code != koralog::kExitListCut)
    fail("print mode --print=" + list + " ended with exit code " + std::to_string(code), out);
  if (code == koralog::kExitNoCalls && !out.empty()) fail("no calls, but a list printed", out);
  std::string fault;
  if (format == "csv")
    fault = csvFault(out);
  else if (format == "json")
    fault = jsonLinesFault(out);
  else if (!safeForTerminal(out))
    fault = "a control byte, or not UTF-8";
  if (!fault.empty()) fail("--format=" + format + " output: " + fault, out);
  // A list of one day has its heading in text, its header row in CSV; JSON Lines of no
  // records, and a range of no days in text, are empty.
  // A log in which the program finds no call at all says so on standard error and prints
  // nothing: only when the model of the reader finds no header either.
  bool noActivity = err.find("No Activity found for current log") != std::string::npos;
  if (noActivity && !headerDates(log).empty())
    fail("\"No Activity found\" for a log with a call header: " + headerDates(log).front(), err);
  bool mayBeEmpty = format == "json" || (format == "text" && range) || noActivity;
  if (code == 0 && out.empty() && !mayBeEmpty) fail("a list printed with exit code 0 but nothing");
}

// A range of the day list as records, written by the call sweep in small chunks on two
// workers and by the day loads alone, must be what the default run wrote.
void checkSweep(const std::vector<std::string>& words, int code, const std::string& out,
                const std::string& err, std::uint8_t options) {
  const koralog::SweepTuning tunings[] = {{false}, {true, 64u + (options & 0xfcu), 2}};
  for (const koralog::SweepTuning& tuning : tunings) {
    std::ostringstream out2, err2;
    int code2 = koralog::runPrintMode(words, out2, err2, kSlotBudget, tuning);
    std::string how = tuning.enabled ? "in chunks of " + std::to_string(tuning.chunkBytes)
                                     : "by the day loads alone";
    if (code2 != code || err2.str() != err)
      fail("the day list's records " + how + " ended otherwise: " + err2.str(), err);
    if (out2.str() != out) fail("the day list's records " + how + " differ", out2.str());
  }
}

// The report of the range the words ask for, as JSON: read by the call sweep in chunks of its
// usual size or small ones, or by the day loads alone, the same figures.
void checkReportSweep(const std::vector<std::string>& words, std::uint8_t options) {
  std::vector<std::string> report{words[0], "--print=report", "--format=json"};
  for (std::size_t i = 2; i < words.size(); ++i)
    if (words[i].starts_with("--from=") || words[i].starts_with("--to=") ||
        !words[i].starts_with("--"))
      report.push_back(words[i]);
  const koralog::SweepTuning tunings[] = {{}, {false}, {true, 64u + (options & 0xfcu), 2}};
  std::string first, firstErr;
  int firstCode = 0;
  for (const koralog::SweepTuning& tuning : tunings) {
    std::ostringstream out, err;
    int code = koralog::runPrintMode(report, out, err, kSlotBudget, tuning);
    if (&tuning == tunings) {
      first = out.str();
      firstErr = err.str();
      firstCode = code;
      continue;
    }
    std::string how = tuning.enabled ? "in chunks of " + std::to_string(tuning.chunkBytes)
                                     : "by the day loads alone";
    if (code != firstCode || err.str() != firstErr)
      fail("the report " + how + " ended otherwise: " + err.str(), firstErr);
    if (out.str() != first) fail("the report " + how + " differs", out.str());
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  InputCursor in(data, size);
  std::uint8_t listAndFormat = in.byte();
  std::string list = kLists[listAndFormat % std::size(kLists)];
  std::string format = kFormats[listAndFormat / std::size(kLists) % std::size(kFormats)];
  std::uint8_t options = in.byte();
  std::uint8_t dateMode = in.byte();
  std::uint8_t dateIndex = in.byte();
  std::string literalDate;
  if (dateMode % 4 == 3) literalDate = std::string(in.take(8));
  std::vector<std::string_view> parts = sections(in.rest(), 2);
  bool crlf = options & 0x01;
  std::string log = crlf ? withCrLf(parts[0]) : std::string(parts[0]);
  writeFile("CALLER", log);
  if (parts.size() > 1)
    writeFile("KORALOG.FLG", crlf ? withCrLf(parts[1]) : std::string(parts[1]));
  else
    removeFile("KORALOG.FLG");

  std::vector<std::string> words{workDir() + "koralog", "--print=" + list};
  std::string written = format;  // the form standard output must have
  bool range = false;
  std::string date = dateMode % 4 == 3 ? literalDate : headerDate(dateMode, dateIndex, log);
  if (list == "user" || list == "text") {
    words.push_back((list == "user" ? "--name=" : "--find=") + searchWord(log));
    if (!date.empty()) words.push_back("--from=" + date);
    std::vector<std::string> dates = headerDates(log);
    if ((dateIndex & 0x40) && !dates.empty()) words.push_back("--to=" + dates.back());
  } else if (!date.empty() && (dateIndex & 0x40)) {
    range = true;
    words.push_back("--from=" + date);
    std::vector<std::string> dates = headerDates(log);
    if (!dates.empty()) words.push_back("--to=" + dates.back());
  } else if (!date.empty()) {
    words.push_back(date);
    // A first word holding '?' asks for the usage text, which is written as text whatever
    // the format.
    if (date.find('?') != std::string::npos) written = "text";
  }
  if (dateMode & 0x04) words.push_back("VIRTUAL");
  addOptionWords(options, words);
  words.push_back("--format=" + format);

  std::ostringstream out, err;
  InWorkDir inDir;
  int code = koralog::runPrintMode(words, out, err, kSlotBudget);
  checkRun(code, list, written, range, log, out.str(), err.str());
  if (list == "day" && range && format != "text")
    checkSweep(words, code, out.str(), err.str(), options);
  if (range) checkReportSweep(words, options);
  return 0;
}

// The print mode's report: the request checked, the range resolved against the log, the
// figures read, and the text and ANSI forms written from the report's text lines.
#include "cli/print_report.h"

#include <charconv>

#include "cli/terminal_safe.h"
#include "lists/report_text.h"
#include "lists/report_walk.h"
#include "log/start_failures.h"

namespace koralog {

namespace {

constexpr std::size_t kMostTop = 1000;

int refuseReport(std::ostream& err, const std::string& why) {
  err << "koralog: " << why << "\nTry 'koralog --help' for the options.\n";
  return kExitBadArguments;
}

bool parseTop(const std::string& word, std::size_t& top) {
  if (word.empty()) return true;
  auto [end, error] = std::from_chars(word.data(), word.data() + word.size(), top);
  return error == std::errc() && end == word.data() + word.size() && top >= 1 && top <= kMostTop;
}

// An ANSI colour for each role, for a BBS screen's 16 colours.
const char* sgrOf(ReportRole role) {
  switch (role) {
    case ReportRole::Title:
      return "\x1b[1;37;44m";
    case ReportRole::Heading:
      return "\x1b[1;36m";
    case ReportRole::Label:
      return "\x1b[0;36m";
    case ReportRole::Figure:
      return "\x1b[1;33m";
    case ReportRole::Bar:
      return "\x1b[0;32m";
    case ReportRole::Name:
      return "\x1b[1;37m";
    case ReportRole::Dim:
      return "\x1b[0;34m";
    case ReportRole::Plain:
      break;
  }
  return "\x1b[0;37m";
}

// Code page 437 bytes for a BBS screen: a byte that a terminal would take as a control
// (below 32, and DEL) becomes '?'.
std::string screenBytes(const std::string& text) {
  std::string out = text;
  for (char& c : out) {
    auto byte = static_cast<unsigned char>(c);
    if (byte < 32 || byte == 127) c = '?';
  }
  return out;
}

std::string withoutTrailingBlanks(std::string text) {
  text.erase(text.find_last_not_of(' ') + 1);
  return text;
}

}  // namespace

bool parseReportFormat(const std::string& word, ReportFormat& format) {
  if (word == "text")
    format = ReportFormat::Text;
  else if (word == "ansi")
    format = ReportFormat::Ansi;
  else if (word == "json")
    format = ReportFormat::Json;
  else if (word == "html")
    format = ReportFormat::Html;
  else
    return false;
  return true;
}

int checkReportRequest(const LongOptions& longs, std::ostream& err) {
  ReportFormat format;
  if (!parseReportFormat(longs.format, format))
    return refuseReport(err, "unknown report format --format=" + terminalSafe(longs.format) +
                                 " (text, ansi, json, html)");
  std::size_t top = 0;
  if (!parseTop(longs.top, top))
    return refuseReport(err, "not a count from 1 to 1000: --top=" + terminalSafe(longs.top));
  return -1;
}

int printReport(LogCore& core, const LongOptions& longs, const StartOptions& options,
                std::ostream& out, std::ostream& err, const SweepTuning& sweep) {
  ReportFormat format = ReportFormat::Text;
  parseReportFormat(longs.format, format);
  ReportRequest request;
  request.allNodes = options.allNodes;
  request.sweep = sweep;
  if (!longs.top.empty()) parseTop(longs.top, request.top);
  if (!longs.from.empty()) request.from = dateKey(longs.from.c_str());
  if (!longs.to.empty()) request.to = dateKey(longs.to.c_str());
  if (request.to.value == 0 && request.from.value != 0) {
    // From a date on to the log's last: resolved without the start, then the start put back.
    DateKey from = request.from;
    request.from = DateKey{};
    if (!resolveReportRange(core, request)) {
      err << "No Activity found for current log\n";
      return kExitNoCalls;
    }
    request.from = from;
    if (request.to < request.from) request.to = request.from;
  } else if (!resolveReportRange(core, request)) {
    err << "No Activity found for current log\n";
    return kExitNoCalls;
  }
  if (options.allNodes && core.nodes.nodeLogCount > 0) core.log.logFile.reset();
  ReportFigures figures = readReport(core, request, nullptr);
  if (figures.cutShort)
    err << "A day had more calls than the call slots hold; its last calls are left out\n";
  switch (format) {
    case ReportFormat::Text:
      writeReportText(figures, out);
      break;
    case ReportFormat::Ansi:
      writeReportAnsi(figures, out);
      break;
    case ReportFormat::Json:
      writeReportJson(figures, out);
      break;
    case ReportFormat::Html:
      writeReportHtml(figures, out);
      break;
  }
  return figures.cutShort ? kExitListCut : kExitOk;
}

void writeReportText(const ReportFigures& figures, std::ostream& out) {
  for (const ReportLine& line : reportLines(figures))
    out << withoutTrailingBlanks(terminalSafe(plainText(line))) << '\n';
}

// Lines end in CR LF, as a BBS sends them.
void writeReportAnsi(const ReportFigures& figures, std::ostream& out) {
  for (const ReportLine& line : reportLines(figures)) {
    std::string text;
    for (const ReportRun& run : line) text += sgrOf(run.role) + screenBytes(run.text);
    out << text << "\x1b[0m\r\n";
  }
}

}  // namespace koralog

// ALT-R: the report's text form in a window over the whole screen. The report is read into
// a log core of its own, so the shown day, its table and its totals stay as they were; a
// small window says which day is being read, and Space stops the reading (the figures read
// so far are shown, marked as stopped).
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "lists/report_text.h"
#include "lists/report_walk.h"
#include "log/day_load.h"
#include "log/log_position.h"
#include "viewer/palette.h"
#include "viewer/popup.h"
#include "viewer/viewer.h"

namespace koralog {

namespace {

constexpr WindowLook kReadingLook{
    10, 22, 14, 57, kit::Border::Double, palette::kReportReading, palette::kReportReading};

// Says which node and day the reading has reached, and takes Space as the wish to stop.
class ReadingWindow : public ReportProgress {
 public:
  explicit ReadingWindow(kit::Kit& k)
      : kit_(k), window_(k, kReadingLook, [&k] {
          return k.windowShadow(true, palette::kShadow) &&
                 k.windowTitle(kit::kTitleCentre, palette::kReportReadingTitle, " Report ") &&
                 k.printCentred(2, palette::kReportReading, "Space stops the reading");
        }) {}

  void readingDay(std::size_t nodeNumber, DateKey day) override {
    if (!window_.open()) return;
    std::string text = " Reading " + logDateText(day);
    if (nodeNumber > 0) text += ", node " + std::to_string(nodeNumber);
    text.resize(32, ' ');
    (void)(kit_.windowGoto(0, 0) && kit_.windowPuts(text));
    kit_.presentIfDue();
  }

  bool stopWanted() override {
    while (std::optional<kit::Key> key = kit_.pollKey())
      if (*key == kit::keys::Space) return true;
    return false;
  }

 private:
  kit::Kit& kit_;
  DrawnWindow window_;
};

// A core for the report: the viewer's settings and node logs, the shown log opened again.
std::unique_ptr<LogCore> reportCore(const Program& p) {
  auto core = std::make_unique<LogCore>();
  core->log.jumps = p.core.log.jumps;
  core->log.showLocalCalls = p.core.log.showLocalCalls;
  core->log.currentNode = p.core.log.currentNode;
  core->nodes = p.core.nodes;
  core->parse.progress = p.core.parse.progress;
  if (!reserveSlots(core->table)) return nullptr;
  if (!p.view.allNodes) core->log.logFile = openLogShared(p.viewer.logPath);
  return core;
}

std::optional<ReportFigures> readShownRange(Program& p) {
  std::unique_ptr<LogCore> core = reportCore(p);
  if (!core) return std::nullopt;
  ReportRequest request;
  request.allNodes = p.view.allNodes;
  request.to = dateKey(p.core.log.targetDate);
  if (!isCalendarDate(request.to) || !resolveReportRange(*core, request)) return std::nullopt;
  ReadingWindow window(p.kit);
  return readReport(*core, request, &window);
}

// The text form's lines without their first column, which is always blank: the window's
// 78 columns hold the 79 of the text. The rules above and below the title line are left
// out: the window's border stands for them.
std::vector<std::string> windowLines(const ReportFigures& figures) {
  std::vector<std::string> lines;
  std::vector<ReportLine> report = reportLines(figures);
  for (std::size_t i = 0; i < report.size(); ++i) {
    if (i == 0 || i == 2) continue;
    std::string text = plainText(report[i]);
    if (!text.empty()) text.erase(0, 1);
    text.resize(78, ' ');
    lines.push_back(text);
  }
  return lines;
}

}  // namespace

void showReport(Program& p) {
  kit::Kit& k = p.kit;
  removeKeys(p);
  std::optional<ReportFigures> figures = readShownRange(p);
  if (figures) {
    std::vector<std::string> lines = windowLines(*figures);
    std::vector<const char*> items;
    for (const std::string& line : lines) items.push_back(line.c_str());
    items.push_back(nullptr);
    std::string title =
        " Report " + logDateText(figures->from) + " to " + logDateText(figures->to) + " ";
    kit::PickList list{0,
                       0,
                       24,
                       79,
                       kit::Border::Double,
                       palette::kReport,
                       palette::kReport,
                       palette::kReportBar,
                       items.data(),
                       0,
                       [&] {
                         (void)k.windowTitle(kit::kTitleCentre, palette::kReportTitle, title);
                         (void)k.borderText(kit::kBorderBottom, 2, palette::kReport,
                                            "[ \x18\x19 PgUp PgDn Home End scroll, Esc closes ]");
                       }};
    // Enter on a line closes the window as Esc does: there is nothing to choose.
    (void)k.pickList(list);
  }
  installKeysForView(p);
}

}  // namespace koralog

// The day's activity as a picture: the shown day's calls per hour as 24 bars of code page 437
// block glyphs over the list, scaled to the busiest hour, with each hour's count beneath its
// bar. One log, or every node log in the all-nodes view; local calls count as the day list
// shows them.
#include <algorithm>
#include <cstdio>
#include <string>

#include "lists/all_nodes.h"
#include "lists/hour_counts.h"
#include "viewer/palette.h"
#include "viewer/popup.h"
#include "viewer/viewer.h"

namespace koralog {

namespace {

constexpr int kBarRows = 10;  // the bars stand on rows 1 to 10 of the window
constexpr int kCountRow = 11;
constexpr int kFirstColumn = 3;  // each hour takes three columns; its bar the last two
// Counts of up to two digits fit an hour's three columns. Larger ones take five, so they
// stand on two rows, the even hours' above the odd hours', each ending under its bar.
constexpr std::size_t kMostInOneRow = 99;
constexpr int kWideCount = 5;
constexpr char kFullBlock = '\xDB';
constexpr char kLowerHalf = '\xDC';
constexpr char kAxis = '\xC4';

constexpr WindowLook kChartLook{
    4, 0, 20, 79, kit::Border::Double, palette::kChart, palette::kChart};

int columnOf(std::size_t hour) { return kFirstColumn + 3 * static_cast<int>(hour); }

// The bar's height in half rows: the busiest hour fills all rows, any call shows.
int halfRows(std::size_t count, std::size_t most) {
  if (count == 0) return 0;
  return std::max(1, static_cast<int>((count * 2 * kBarRows + most / 2) / most));
}

bool putAt(kit::Kit& k, int row, int column, const std::string& cells) {
  return k.windowGoto(row, column) && k.windowPutsLiteral(cells);
}

bool drawBar(kit::Kit& k, std::size_t hour, int half) {
  bool drawn = true;
  for (int level = 0; drawn && level * 2 < half; ++level) {
    const char glyph = level * 2 + 1 == half ? kLowerHalf : kFullBlock;
    drawn = putAt(k, kBarRows - level, columnOf(hour) + 1, std::string(2, glyph));
  }
  return drawn;
}

// The rows under the bars: one row of counts or two, then the axis and the hours.
struct ChartRows {
  bool twoCountRows;
  int axis;
  int hours;
};

ChartRows rowsFor(std::size_t most) {
  bool two = most > kMostInOneRow;
  return {two, kCountRow + (two ? 2 : 1), kCountRow + (two ? 3 : 2)};
}

bool drawCount(kit::Kit& k, const ChartRows& rows, std::size_t hour, std::size_t count) {
  char text[16];
  if (!rows.twoCountRows) {
    std::snprintf(text, sizeof text, "%3zu", count);
    return putAt(k, kCountRow, columnOf(hour), text);
  }
  if (count > 99999)
    std::snprintf(text, sizeof text, "100k+");
  else
    std::snprintf(text, sizeof text, "%*zu", kWideCount, count);
  const int row = kCountRow + static_cast<int>(hour % 2);
  return putAt(k, row, columnOf(hour) + 3 - kWideCount, text);
}

bool drawChart(kit::Kit& k, const HourCounts& counts, const char* date) {
  const std::size_t most = *std::max_element(counts.begin(), counts.end());
  const ChartRows rows = rowsFor(most);
  const std::string title =
      std::string(" Calls per hour, ") + weekdayName(date) + " " + std::string(date, 8) + " ";
  bool drawn = k.windowTitle(kit::kTitleCentre, palette::kChartTitle, title);
  char heading[64];
  std::snprintf(heading, sizeof heading, " Busiest hour: %zu calls", most);
  drawn = drawn && putAt(k, 0, 0, heading);
  k.setTextAttr(palette::kChartBars);
  for (std::size_t hour = 0; drawn && hour < counts.size(); ++hour) {
    drawn = drawBar(k, hour, halfRows(counts[hour], most));
  }
  k.setTextAttr(palette::kChart);
  drawn = drawn && putAt(k, rows.axis, kFirstColumn - 1, std::string(74, kAxis));
  for (std::size_t hour = 0; drawn && hour < counts.size(); ++hour) {
    char label[24];
    std::snprintf(label, sizeof label, "%02zu", hour);
    drawn =
        drawCount(k, rows, hour, counts[hour]) && putAt(k, rows.hours, columnOf(hour) + 1, label);
  }
  return drawn;
}

}  // namespace

void showHourChart(Program& p) {
  HourCounts counts{};
  if (p.view.allNodes) {
    countAllNodesCallsPerHour(p.core, counts);
  } else {
    countCallsPerHour(p.core, counts);
  }
  kit::Kit& k = p.kit;
  removeKeys(p);
  if (openDrawn(k, kChartLook, [&] { return drawChart(k, counts, p.core.log.targetDate); })) {
    if (k.borderText(kit::kBorderBottom, 30, palette::kChart, "[ Press any key ]")) k.waitKey(-1);
    k.closeWindow();
  }
  installKeysForView(p);
}

}  // namespace koralog

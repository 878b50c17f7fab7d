// A call's raw log lines in a plain full-screen window, shown by Enter in the list.
#include <cstdio>
#include <string>

#include "viewer/palette.h"
#include "viewer/popup.h"
#include "viewer/viewer.h"

namespace koralog {

namespace {

constexpr int kWindowRows = 23;         // the interior of rows 0-24
constexpr std::size_t kLineWidth = 77;  // one column short of the interior: no wrapping

// The line in lineBuffer without its line end, cut to fit; it is written literally, since
// log text is typed by callers.
std::string shownLine(const ParseState& parse) {
  std::string line(parse.lineBuffer);
  while (!line.empty() && (line.back() == '\n' || line.back() == '\r')) line.pop_back();
  if (line.size() > kLineWidth) line.resize(kLineWidth);
  return line;
}

constexpr WindowLook kDetailLook{
    0, 0, 24, 79, kit::Border::Double, palette::kDetailBorder, palette::kDetailText};

// The lines run from the call's header to its end line, or as far as the window holds.
bool writeCallLines(Program& p, FileOffset logOffset) {
  LogState& log = p.core.log;
  log.logFile->seek(logOffset, SEEK_SET);
  for (int row = 0; row < kWindowRows; ++row) {
    if (readLogLine(p.core.parse, *log.logFile) == 0) break;
    if (!p.kit.windowGoto(row, 0) || !p.kit.windowPutsLiteral(shownLine(p.core.parse))) {
      return false;
    }
    if (isCallEnd(p.core.parse, *log.logFile)) break;
  }
  return true;
}

}  // namespace

void showRawDetail(Program& p, FileOffset logOffset) {
  if (!p.core.log.logFile) return;
  removeKeys(p);
  if (openDrawn(p.kit, kDetailLook, [&p, logOffset] { return writeCallLines(p, logOffset); })) {
    p.kit.waitKey(-1);
    p.kit.closeWindow();
  }
  installKeysForView(p);
}

}  // namespace koralog

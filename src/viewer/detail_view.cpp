// The detail of one call: its log lines as the BBS wrote them, one row each, in a window
// over the whole screen, coloured by what they report and paged every 21 lines. Log text is
// written only with windowPutsLiteral, so no byte of it acts as a line end or an escape.
#include <cstdio>
#include <cstring>
#include <string_view>

#include "log/call_body.h"
#include "log/text_util.h"
#include "viewer/palette.h"
#include "viewer/viewer.h"

namespace koralog {

using kit::Attr;

namespace {

constexpr Attr kPlainAttr = palette::kDetailText;
constexpr Attr kAlertAttr = palette::kDetailAlert;
constexpr Attr kNoteAttr = palette::kDetailNote;
constexpr Attr kFailureAttr = palette::kDetailFailure;
constexpr Attr kPromptAttr = palette::kDetailPrompt;

constexpr int kPromptOffset = 30;
constexpr std::size_t kShownWidth = 77;  // one column short of the interior: no wrapping
constexpr int kLinesPerPage = 21;
constexpr std::string_view kMoreText = "      More       ";
constexpr std::string_view kEndText = "- End.. Press any key -";

bool contains(const char* line, const char* what) { return std::strstr(line, what) != nullptr; }

bool hasFlagPhrase(const char* line, const FlagDefTable& flags) {
  char upper[128];
  std::size_t n = strnlen(line, sizeof upper - 1);
  std::memcpy(upper, line, n);
  upper[n] = '\0';
  toUpperAscii(upper);
  for (const FlagDef& def : flags.flagDefs) {
    if (contains(upper, def.phrase)) return true;
  }
  return false;
}

// The rules of a line below the header that may override the '!' test, in their order.
Attr bodyAttr(const char* line, Attr attr) {
  if (contains(line, "Questionnaire") || contains(line, "Message Left") ||
      contains(line, "Comment Left"))
    attr = kNoteAttr;
  if (strnlen(line, 9) == 9 && std::strncmp(line + 6, "(U)", 3) == 0) attr = kNoteAttr;
  if (contains(line, "Attempted to log") || contains(line, "Password Failure") ||
      contains(line, "Password failure"))
    attr = kFailureAttr;
  return attr;
}

// Where one showing stands: the log it reads, the lines since the last page prompt and
// whether a log-in failure was reported, which makes the view read on past the end mark.
struct Showing {
  Program& p;
  LogReader& log;
  int linesSincePrompt = 0;
  bool logInFailure = false;
};

// The line in lineBuffer as read, without its line end: a NUL in it shows as its glyph.
std::string_view shownLine(const ParseState& parse) {
  std::string_view text = lineAsRead(parse);
  if (!text.empty() && text.back() == '\n') text.remove_suffix(1);
  return text;
}

// Writes the text as cells, then starts the next row (scrolling at the bottom): the only
// text windowPuts ever gets here is that line break.
bool writeRow(kit::Kit& kit, std::string_view text) {
  return kit.windowPutsLiteral(text) && kit.windowPuts("\n");
}

// Colours and writes the line just read; lines below the header also report log-in failures.
// False when the window took no more text.
bool showLine(Showing& s, bool isHeader) {
  const char* line = s.p.core.parse.lineBuffer;
  s.p.kit.setTextAttr(detailLineAttr(line, isHeader, s.p.core.flags));
  if (!isHeader && reportsLogInFailure(line)) s.logInFailure = true;
  return writeRow(s.p.kit, shownLine(s.p.core.parse).substr(0, kShownWidth));
}

// "More" in the bottom border until a key; false when the key was Esc.
bool pagePrompt(Showing& s) {
  if (!s.p.kit.borderText(kit::kBorderBottom, kPromptOffset, kPromptAttr, kMoreText)) return false;
  s.linesSincePrompt = 0;
  return s.p.kit.waitKey(-1) != kit::keys::Esc;
}

enum class BodyEnd { Ended, NextHeader };

// Shows the lines after the last one shown up to an end mark or the end of the file, with a
// prompt after every 21; Esc at a prompt stops it. The call itself also ends before the next
// call's header (its end line never came), which is read but not shown; lines read on after
// a log-in failure go on to an end mark.
BodyEnd showBodyLines(Showing& s, bool stopAtHeader) {
  ParseState& parse = s.p.core.parse;
  for (;;) {
    if (readLogLine(parse, s.log) == 0) return BodyEnd::Ended;
    if (stopAtHeader && isCallHeader(parse)) return BodyEnd::NextHeader;
    if (!showLine(s, false)) return BodyEnd::Ended;
    if (++s.linesSincePrompt >= kLinesPerPage && !pagePrompt(s)) return BodyEnd::Ended;
    if (isCallEnd(parse, s.log)) return BodyEnd::Ended;
  }
}

// The header, then the call's lines; after a reported log-in failure the line past the end
// mark (or the header that cut the call short) is shown as it stands (uncut, uncounted, in
// the colour in force) and reading goes on to the next end mark.
void showLines(Showing& s) {
  ParseState& parse = s.p.core.parse;
  if (readLogLine(parse, s.log) > 0 && !showLine(s, true)) return;
  bool ownCall = true;
  for (;;) {
    bool headerWaiting = false;
    if (!isCallEnd(parse, s.log)) headerWaiting = showBodyLines(s, ownCall) == BodyEnd::NextHeader;
    ownCall = false;
    if (!s.logInFailure) return;
    s.logInFailure = false;
    if (!headerWaiting && readLogLine(parse, s.log) == 0) return;
    if (!writeRow(s.p.kit, shownLine(parse))) return;
  }
}

}  // namespace

Attr detailLineAttr(const char* line, bool isHeader, const FlagDefTable& flags) {
  Attr attr = contains(line, "!") ? kAlertAttr : kPlainAttr;
  if (!isHeader) attr = bodyAttr(line, attr);
  return hasFlagPhrase(line, flags) ? kAlertAttr : attr;
}

bool reportsLogInFailure(const char* line) { return contains(line, "LOG-IN FAILURE"); }

// The hot keys are out of force while the view waits for its keys.
void showCallDetail(Program& p, FileOffset offset) {
  if (!p.core.log.logFile || !p.core.log.logFile->seek(offset, SEEK_SET)) return;
  removeKeys(p);
  if (p.kit.openWindow(0, 0, 24, 79, kit::Border::Double, palette::kDetailBorder, kPlainAttr)) {
    Showing s{p, *p.core.log.logFile};
    showLines(s);
    if (p.kit.borderText(kit::kBorderBottom, kPromptOffset, kPromptAttr, kEndText)) {
      p.kit.waitKey(-1);
    }
    p.kit.closeWindow();
  }
  installKeysForView(p);
}

}  // namespace koralog

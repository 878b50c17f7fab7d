// The program's start on the screen: the options, the kit, the call slots, the node logs
// and flag definitions, the hot keys, the log, the frame and the first list, then the main
// loop. Every end comes back here as a ProgramExit, so the terminal is always given back
// before a fatal message is written.
#include "viewer/startup.h"

#include <cstring>
#include <functional>
#include <string>

#include "kit/kit.h"
#include "lists/list_build.h"
#include "lists/list_headings.h"
#include "log/day_load.h"
#include "log/day_locate.h"
#include "log/start_failures.h"
#include "viewer/palette.h"
#include "viewer/popup.h"
#include "viewer/program_exit.h"
#include "viewer/viewer.h"

namespace koralog {

namespace {

// Gives the terminal back, then writes the message where the shell shows it, and ends.
[[noreturn]] void fatalEnd(Program& p, int code, std::ostream& out,
                           const std::function<void(std::ostream&)>& write) {
  p.kit.kitEnd();
  write(out);
  throw ProgramExit{code};
}

void startKit(Program& p, const StartOptions& opts, std::ostream& out) {
  for (int option : opts.videoOptions) p.kit.videoOption(option);
  p.kit.setMouseAllowed(opts.mouseOn);
  if (!p.kit.kitInit()) {
    std::string why = p.kit.message();
    fatalEnd(p, kExitBadArguments, out, [&why](std::ostream& o) { o << why << '\n'; });
  }
  p.kit.mouseMode(3);
  if (!reserveSlots(p.core.table)) fatalEnd(p, kExitNoMemory, out, writeNotEnoughMemory);
  p.viewer.savedScreen = p.kit.saveScreen();
  p.viewer.screenSaved = true;
}

void readConfiguration(Program& p, std::ostream& out) {
  ConfigFailure failure = readStartFiles(p.core, p.viewer.programDirectory);
  if (failure.openError == 0 && failure.invalidFlagLine == 0) return;
  // The kit is given back first; the message decides the exit code.
  p.kit.kitEnd();
  throw ProgramExit{writeConfigFailure(out, failure)};
}

void openLog(Program& p, std::size_t logIndex, std::ostream& out) {
  int openError = 0;
  p.viewer.logPath = openStartLog(p.core, logIndex, openError);
  if (p.core.log.logFile) return;
  std::string path = p.viewer.logPath;
  bool fromConfig = p.core.nodes.nodeLogCount != 0;
  fatalEnd(p, kExitLogNotFound, out,
           [&](std::ostream& o) { writeLogNotOpened(o, path, openError, fromConfig); });
}

void drawFrame(Program& p) {
  p.viewer.statusMessage = kPressEnterText;
  p.kit.showCursor(false);
  p.viewer.headingLine = heading::kStartFrame;
  p.kit.clearScreen(palette::kScreen);
  drawTitleBar(p);
  drawLegend(p);
  drawListFrame(p);
}

constexpr WindowLook kNoActivityLook{
    10, 0, 12, 36, kit::Border::Double, palette::kAlertBorder, palette::kAlertBorder};

// The window waits with the hot keys in force, as the list would.
[[noreturn]] void showNoActivity(Program& p) {
  kit::Kit& k = p.kit;
  if (openDrawn(k, kNoActivityLook, [&k] {
        return k.printCentred(0, palette::kAlertText, "No Activity found for current log");
      })) {
    waitForAnyKey(k, {"[ Press any key ]", palette::kAlertBorder, 10, 10, 20, true});
  }
  shutDown(p);
}

constexpr const char* kDateNotFoundText = "Input date not found, going to last date";
// The same, shorter, where the status line must hold the list's text too.
constexpr const char* kDateNotFoundShortText = "Date not found, going to last date";
constexpr std::size_t kStatusWidth = 78;  // the title window's inside

// The status line after start-up's first list: the special list's text, which says what is
// shown (or that it was empty and the day list is shown instead), after the note that the
// date asked was not found when it was not.
void setFirstStatus(Program& p, bool fellBack, const std::string& listText) {
  if (!fellBack) {
    if (!listText.empty()) p.viewer.statusMessage = listText;
    return;
  }
  std::string status = kDateNotFoundText;
  if (!listText.empty()) {
    status += "; " + listText;
    if (status.size() > kStatusWidth) status = kDateNotFoundShortText + ("; " + listText);
  }
  p.viewer.statusMessage = status;
}

// ERRORS and NEW: the special list of the day just loaded; when it is empty the day list
// stays. Returns the list's status text.
const char* showFirstSpecialList(Program& p, ListKind kind) {
  const std::size_t dayCount = p.core.table.count;
  if (buildListOfDay(p.core, kind) > 0) {
    p.view.list = kind;
    return specialListStatus(kind, true);
  }
  p.core.table.count = dayCount;  // nothing was written over the day's slots
  return specialListStatus(kind, false);
}

void showFirstList(Program& p, const StartOptions& opts) {
  StartDay day = locateStartDay(p.core, opts.dateWord.c_str());
  if (day == StartDay::NoCalls) showNoActivity(p);
  const bool fellBack = day == StartDay::FellBackToLastDate;
  if (fellBack) p.kit.beep(1000, 4);
  const char* listText = "";
  if (opts.allNodes) {
    // Every node's list of the kind asked for, even when it is empty.
    p.view.list = opts.firstList;
    std::size_t n = readEveryNode(p, opts.firstList);
    listText = specialListStatus(opts.firstList, n > 0);
  } else {
    loadDay(p.core, 0);
    if (opts.firstList != ListKind::Day) listText = showFirstSpecialList(p, opts.firstList);
  }
  setFirstStatus(p, fellBack, listText);
}

[[noreturn]] void startViewer(Program& p, const StartOptions& opts, std::ostream& out) {
  p.core.log.jumps = opts.jumps;
  p.core.log.showLocalCalls = opts.showLocalCalls;
  p.viewer.programDirectory = opts.programDirectory;
  startKit(p, opts, out);
  readConfiguration(p, out);
  buildKeyTables(p);
  installKeysForView(p);
  openLog(p, opts.logIndex, out);
  drawFrame(p);
  p.kit.present();  // "Searching....." shows while the day is found and loaded
  showFirstList(p, opts);
  if (opts.follow) startFollowing(p);
  runViewer(p);
}

// A script that runs out ends a headless run as the operator's quit would.
int endOfScript(Program& p) {
  try {
    shutDown(p);
  } catch (const ProgramExit& e) {
    return e.code;
  }
}

}  // namespace

int runViewerProgram(const StartOptions& opts, kit::Terminal& terminal, std::ostream& out,
                     kit::KeyTimes* keyTimes) {
  kit::Kit kit(terminal);
  Program p(kit);
  int code = 0;
  try {
    startViewer(p, opts, out);
  } catch (const ProgramExit& e) {
    kit.kitEnd();
    code = e.code;
  } catch (const kit::ScriptEnded&) {
    code = endOfScript(p);
  }
  if (keyTimes != nullptr) *keyTimes = kit.keyTimes();
  return code;
}

}  // namespace koralog

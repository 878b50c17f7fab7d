// The program's start on the screen: the options, the kit, the call slots, the node logs
// and flag definitions, the hot keys, the log, the frame and the first list, then the main
// loop. Every end comes back here as a ProgramExit, so the terminal is always given back
// before a fatal message is written.
#include "viewer/startup.h"

#include <cstring>
#include <functional>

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

// ERRORS and NEW: the special list of the day just loaded; when it is empty the day list
// stays, with the list's own message.
void showFirstSpecialList(Program& p, ListKind kind) {
  const std::size_t dayCount = p.core.table.count;
  if (buildListOfDay(p.core, kind) > 0) {
    p.view.list = kind;
    return;
  }
  p.core.table.count = dayCount;  // nothing was written over the day's slots
  p.viewer.statusMessage = specialListStatus(kind, false);
}

void showFirstList(Program& p, const StartOptions& opts) {
  switch (locateStartDay(p.core, opts.dateWord.c_str())) {
    case StartDay::NoCalls:
      showNoActivity(p);
    case StartDay::FellBackToLastDate:
      p.kit.beep(1000, 4);
      p.viewer.statusMessage = "Input date not found, going to last date";
      break;
    case StartDay::Found:
      break;
  }
  loadDay(p.core, 0);
  if (opts.firstList != ListKind::Day) showFirstSpecialList(p, opts.firstList);
  // The all-nodes view comes with its own command; until then the day list is shown and
  // the operator told so.
  if (opts.allNodes) p.viewer.statusMessage = kNotAvailableText;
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
  showFirstList(p, opts);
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

int runViewerProgram(const StartOptions& opts, kit::Terminal& terminal, std::ostream& out) {
  kit::Kit kit(terminal);
  Program p(kit);
  try {
    startViewer(p, opts, out);
  } catch (const ProgramExit& e) {
    kit.kitEnd();
    return e.code;
  } catch (const kit::ScriptEnded&) {
    return endOfScript(p);
  }
}

}  // namespace koralog

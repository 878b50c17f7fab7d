// The orderly end: every window closed, the screen and cursor as they were before the
// program drew anything, the terminal given back, exit code 0.
#include "viewer/program_exit.h"
#include "viewer/viewer.h"

namespace koralog {

[[noreturn]] void shutDown(Program& p) {
  p.core.log.logFile.reset();
  p.kit.closeAllWindows();
  if (p.viewer.screenSaved) {
    const kit::CursorState cursor = p.viewer.savedScreen.cursor;
    p.kit.restoreScreen(p.viewer.savedScreen);
    p.kit.setCursor(cursor.row, cursor.col);
  }
  p.kit.showCursor(true);
  p.kit.present();
  p.kit.kitEnd();
  throw ProgramExit{0};
}

}  // namespace koralog

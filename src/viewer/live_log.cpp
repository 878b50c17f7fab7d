// The log as the BBS keeps writing it: its end read again before every command, a log cut
// short or replaced by another file shown at its last day, and follow mode, in which the
// list's key wait looks at the log's size every 250 ms and the calls appended to the shown
// last day are read on into its list.
#include "log/day_navigation.h"
#include "log/log_refresh.h"
#include "viewer/viewer.h"

namespace koralog {

namespace {

constexpr const char* kTruncatedText = "The log was truncated; showing its last day";
constexpr const char* kTruncatedEmptyText = "The log was truncated; it holds no calls";
constexpr const char* kReplacedText = "The log was replaced; showing its last day";
constexpr const char* kReplacedEmptyText = "The log was replaced; it holds no calls";
constexpr const char* kNoCallsText = "The log holds no calls yet";
constexpr const char* kUnreadableText = "The log cannot be read now; the list is as it was";

// The day list in place of whatever list was shown; a search result's keys give way.
void backToDayList(Program& p) {
  const bool searchShown = isSearchList(p.view.list);
  p.view.list = ListKind::Day;
  if (searchShown) installKeysForView(p);
}

// The list stays as it was, with the bar where it stood; following goes on, and the log is
// read again once it can be.
void sayUnreadable(Program& p) {
  p.viewer.statusMessage = kUnreadableText;
  p.viewer.logUnreadable = true;
  p.viewer.keepBar = true;
}

// The bytes read from the log before it was cut or replaced are not to be trusted: it is
// opened afresh.
void showLastDayOfCutLog(Program& p, LogRefresh what) {
  p.core.log.logFile = openLogShared(p.viewer.logPath);
  if (!p.core.log.logFile) {
    sayUnreadable(p);
    return;
  }
  backToDayList(p);
  const bool loaded = loadLastDay(p.core) == DayMove::Loaded;
  if (what == LogRefresh::Replaced) {
    p.viewer.statusMessage = loaded ? kReplacedText : kReplacedEmptyText;
  } else {
    p.viewer.statusMessage = loaded ? kTruncatedText : kTruncatedEmptyText;
  }
}

bool lastDayShown(const Program& p) {
  return p.view.list == ListKind::Day &&
         dateKey(p.core.log.targetDate) == dateKey(p.core.log.lastLogDate);
}

// How the shown last day is brought up to date: read on from its last call (the list holds
// the day as the last look left it), or read again whole (the list may have been sorted). The
// all-nodes view is always read again whole: its last load was of another node's log.
enum class DayUpdate { ReadOn, ReadAgain };

// The log's last day, kept up: the shown day brought up to date with the bar kept on its
// call, or the view moved to a new last day. A day cut short by the slot limit has no room
// for more calls and stays as it is.
void showFollowedDay(Program& p, DayUpdate how) {
  p.viewer.statusMessage = kFollowingText;
  if (lastDayShown(p)) {
    if (p.core.table.cutShort) return;
    const bool readOn = how == DayUpdate::ReadOn && !p.view.allNodes &&
                        loadAppendedCalls(p.core) == DayMove::Loaded;
    if (readOn || reloadShownDay(p.core) == DayMove::Loaded) {
      p.viewer.keepBar = true;
      return;
    }
  }
  backToDayList(p);
  if (loadLastDay(p.core) != DayMove::Loaded) p.viewer.statusMessage = kNoCallsText;
}

}  // namespace

bool catchUpWithLog(Program& p) {
  if (!p.core.log.logFile) {
    sayUnreadable(p);
    return false;
  }
  p.viewer.logUnreadable = false;
  // The all-nodes view reads every node log afresh for each list; the log open here is only
  // the one of the record last under the bar.
  if (p.view.allNodes) return true;
  const LogRefresh found = refreshLastDate(p.core);
  if (found != LogRefresh::Truncated && found != LogRefresh::Replaced) return true;
  showLastDayOfCutLog(p, found);
  return false;
}

void toggleFollowing(Program& p) {
  if (p.viewer.following) {
    stopFollowing(p);
    return;
  }
  p.viewer.following = true;
  showFollowedDay(p, DayUpdate::ReadAgain);
}

void startFollowing(Program& p) {
  p.viewer.following = true;
  if (lastDayShown(p)) {
    p.viewer.statusMessage = kFollowingText;
  } else {
    showFollowedDay(p, DayUpdate::ReadAgain);
  }
}

void stopFollowing(Program& p) {
  p.viewer.following = false;
  p.viewer.statusMessage = kPressEnterText;
}

// A log that cannot be opened is a change once, when it goes, and again when it comes back.
// The terminal keeps showing the list while it is brought up to date.
bool logChangedWhileFollowing(Program& p) {
  LogState& log = p.core.log;
  log.logFile = openLogShared(p.viewer.logPath);
  const bool changed =
      log.logFile ? p.viewer.logUnreadable || logEndMoved(p.core) : !p.viewer.logUnreadable;
  log.logFile.reset();  // the list keeps the log closed while it waits
  if (changed) {
    p.viewer.pendingCommand = Command::FollowLog;
    p.kit.holdScreen();
  }
  return changed;
}

// The calls written up to the key are read first, so that End shows the call last written,
// not the last one the previous look found.
bool logChangedBeforeEnd(Program& p, kit::Key key) {
  if (key != kit::keys::End || !logChangedWhileFollowing(p)) return false;
  p.viewer.barToLastEntry = true;
  return true;
}

// The calls written since the last look are read on into the list, the call that was still
// being written read again from its header, so that it shows as it now stands.
void followLog(Program& p) { showFollowedDay(p, DayUpdate::ReadOn); }

}  // namespace koralog

// The log as the BBS keeps writing it: its end read again before every command, a log cut
// short or written anew shown at its last day, and follow mode, in which the list's key
// wait looks at the log's size every 250 ms and the shown last day keeps up with the calls.
#include "log/day_navigation.h"
#include "log/log_refresh.h"
#include "viewer/viewer.h"

namespace koralog {

namespace {

constexpr const char* kTruncatedText = "The log was truncated; showing its last day";
constexpr const char* kTruncatedEmptyText = "The log was truncated; it holds no calls";
constexpr const char* kNoCallsText = "The log holds no calls yet";
constexpr const char* kUnreadableText = "The log cannot be read now; the list is as it was";

// The day list in place of whatever list was shown; a search result's keys give way.
void backToDayList(Program& p) {
  const bool searchShown = isSearchList(p.view.list);
  p.view.list = ListKind::Day;
  if (searchShown) installKeysForView(p);
}

// The bytes read from the log before it was cut are not to be trusted: it is opened afresh.
void showLastDayOfCutLog(Program& p) {
  p.core.log.logFile = openLogShared(p.viewer.logPath);
  if (!p.core.log.logFile) {
    p.viewer.statusMessage = kUnreadableText;
    return;
  }
  backToDayList(p);
  const bool loaded = loadLastDay(p.core) == DayMove::Loaded;
  p.viewer.statusMessage = loaded ? kTruncatedText : kTruncatedEmptyText;
}

bool lastDayShown(const Program& p) {
  return p.view.list == ListKind::Day &&
         dateKey(p.core.log.targetDate) == dateKey(p.core.log.lastLogDate);
}

}  // namespace

bool catchUpWithLog(Program& p) {
  if (!p.core.log.logFile) {
    p.viewer.statusMessage = kUnreadableText;
    return false;
  }
  // The all-nodes view reads every node log afresh for each list; the log open here is only
  // the one of the record last under the bar.
  if (p.view.allNodes) return true;
  if (refreshLastDate(p.core) != LogRefresh::Truncated) return true;
  showLastDayOfCutLog(p);
  return false;
}

void toggleFollowing(Program& p) {
  if (p.viewer.following) {
    stopFollowing(p);
    return;
  }
  p.viewer.following = true;
  followLog(p);
}

void startFollowing(Program& p) {
  p.viewer.following = true;
  if (lastDayShown(p)) {
    p.viewer.statusMessage = kFollowingText;
  } else {
    followLog(p);
  }
}

void stopFollowing(Program& p) {
  p.viewer.following = false;
  p.viewer.statusMessage = kPressEnterText;
}

bool logChangedWhileFollowing(Program& p) {
  LogState& log = p.core.log;
  log.logFile = openLogShared(p.viewer.logPath);
  const bool changed = log.logFile && logEndMoved(p.core);
  log.logFile.reset();  // the list keeps the log closed while it waits
  if (changed) p.viewer.pendingCommand = Command::FollowLog;
  return changed;
}

// The shown day is read again from its first call, so calls written since and the call
// still being written show as they now stand. A day cut short by the slot limit has no room
// for more calls and stays as it is.
void followLog(Program& p) {
  p.viewer.statusMessage = kFollowingText;
  if (lastDayShown(p)) {
    if (p.core.table.cutShort) return;
    if (reloadShownDay(p.core) == DayMove::Loaded) {
      p.viewer.keepBar = true;
      return;
    }
  }
  backToDayList(p);
  if (loadLastDay(p.core) != DayMove::Loaded) p.viewer.statusMessage = kNoCallsText;
}

}  // namespace koralog

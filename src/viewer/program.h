// The viewer's state, owned by one Program that every viewer function takes: the kit, the
// log core, which list is shown (ViewMode) and the loop's own state (ViewerState). Nothing
// lives outside it, so a test builds a fresh program for every run.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "kit/kit.h"
#include "lists/list_kind.h"
#include "log/log_core.h"
#include "viewer/viewer_notices.h"

namespace koralog {

// What the screen shows: which list the call table holds, and whether its calls come from
// every node log (the all-nodes view) or from the one log in use.
struct ViewMode {
  ListKind list = ListKind::Day;
  bool allNodes = false;
};

// What a hot key asks the main loop to do once the list has returned.
enum class Command {
  None,
  ChangeLog,
  CriticalList,
  NewUserList,
  GoToDate,
  PreviousDay,
  NextDay,
  UserSearch,
  Quit,
  LocalCalls,
  StringSearch,
  Downloads,
  Uploads,
  AllNodes,
  SortOrder,
  HourChart,
  Report,     // ALT-R: the report of the 30 days ending at the shown day
  Follow,     // ALT-F: follow the log, or stop following it
  FollowLog,  // no key: the log followed changed while the list waited
};

// The four hot-key tables, built once at start-up.
struct HotKeyTables {
  kit::HotKeyTable mainKeys;
  kit::HotKeyTable userSearchKeys;
  kit::HotKeyTable stringSearchKeys;
  kit::HotKeyTable allNodesKeys;
};

struct ViewerState {
  Command pendingCommand = Command::None;
  std::string statusMessage;
  std::string headingLine;
  FileOffset highlightedOffset = 0;
  std::string logPath;
  std::string programDirectory;
  HotKeyTables keyTables;
  std::optional<int> titleWindow;  // nothing when it could not be shown
  kit::SavedScreen savedScreen;
  bool screenSaved = false;
  bool following = false;   // follow mode: the log's last day, kept up as the BBS writes
  std::size_t listTop = 0;  // the entry on the list's first row when the list last ended
  // Where the list opens next: the bar on this call, as it was, when the day was read again.
  bool keepBar = false;
  // Where the list opens next: the bar on its last entry (End while following).
  bool barToLastEntry = false;
  // The log could not be opened when it was last looked at: the status line says so.
  bool logUnreadable = false;
};

struct Program {
  explicit Program(kit::Kit& k) : kit(k), notices(k), progress(k) {
    core.notices = &notices;
    core.parse.progress = &progress;
  }
  Program(const Program&) = delete;
  Program& operator=(const Program&) = delete;

  kit::Kit& kit;
  ViewerNotices notices;
  ViewerProgress progress;
  LogCore core;
  ViewMode view;
  ViewerState viewer;
};

inline constexpr const char* kPressEnterText = "Press enter to view detail of highlighted call";
inline constexpr const char* kLocalCallsNotShownText = "Local calls NOT shown";
inline constexpr const char* kFollowingText = "Following the log: new calls appear as they come";

}  // namespace koralog

// The viewer's state, owned by one Program that every viewer function takes: the kit, the
// log core, which list is shown (ViewMode) and the loop's own state (ViewerState). Nothing
// lives outside it, so a test builds a fresh program for every run.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "viewer/viewer_notices.h"
#include "kit/kit.h"
#include "log/log_core.h"

namespace koralog {

// Which list the call table holds; at most one of the first four is set. The all-nodes
// flag virtualLog lives with the log state (core.log.virtualLog).
struct ViewMode {
  std::int16_t criticalShown = 0;
  std::int16_t newUsersShown = 0;
  std::int16_t downloadsShown = 0;
  std::int16_t uploadsShown = 0;
  std::int16_t userSearchShown = 0;
  std::int16_t stringSearchShown = 0;
};

// The four hot-key tables, built once at start-up.
struct HotKeyTables {
  kit::HotKeyTable mainKeys;
  kit::HotKeyTable userSearchKeys;
  kit::HotKeyTable stringSearchKeys;
  kit::HotKeyTable allNodesKeys;
};

struct ViewerState {
  std::int16_t pendingCommand = 0;
  std::string statusMessage;
  std::string headingLine;
  FileOffset highlightedOffset = 0;
  std::string logPath;
  std::string programDirectory;
  HotKeyTables keyTables;
  int titleWindow = -1;
  kit::SavedScreen savedScreen;
  bool screenSaved = false;
};

struct Program {
  explicit Program(kit::Kit& k) : kit(k), notices(k) { core.notices = &notices; }
  Program(const Program&) = delete;
  Program& operator=(const Program&) = delete;

  kit::Kit& kit;
  ViewerNotices notices;
  LogCore core;
  ViewMode view;
  ViewerState viewer;
};

// The command codes that the hot keys leave in pendingCommand.
namespace command {
inline constexpr std::int16_t None = 0;
inline constexpr std::int16_t ChangeLog = 2;
inline constexpr std::int16_t CriticalList = 3;
inline constexpr std::int16_t NewUserList = 5;
inline constexpr std::int16_t GoToDate = 6;
inline constexpr std::int16_t PreviousDay = 7;
inline constexpr std::int16_t NextDay = 8;
inline constexpr std::int16_t UserSearch = 9;
inline constexpr std::int16_t Quit = 10;
inline constexpr std::int16_t LocalCalls = 20;
inline constexpr std::int16_t StringSearch = 21;
inline constexpr std::int16_t Downloads = 22;
inline constexpr std::int16_t Uploads = 23;
inline constexpr std::int16_t AllNodes = 24;
inline constexpr std::int16_t SortOrder = 25;
}  // namespace command

inline constexpr const char* kPressEnterText = "Press enter to view detail of highlighted call";
inline constexpr const char* kNotAvailableText = "Not available yet";

}  // namespace koralog

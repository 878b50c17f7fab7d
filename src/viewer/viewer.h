// The viewer's operations: the main loop and its list, the fixed frame and status lines,
// the help and totals windows, day navigation, the date entry conversions and the end.
// Each takes the Program whose state it reads and changes.
#pragma once

#include <cstddef>
#include <optional>

#include "viewer/program.h"

namespace koralog {

// --- main loop (main_loop.cpp) ---------------------------------------------------------
// Shows the list and carries out the commands until the operator quits; never returns.
[[noreturn]] void runViewer(Program& p);
// How the list ended: Esc, or a hot key that left a command.
enum class ListExit { Escape, Command };
// Shows slots 0 to count-1 until Esc or a command key.
ListExit browseList(Program& p, std::size_t count);
// The list's on-open function: the heading of the view in the list window's top border.
void setHeading(Program& p);
// The heading text of the current view.
const char* headingForView(const Program& p);
// Carries out pendingCommand after the list has returned.
void carryOutCommand(Program& p);
// Esc in the list: ends the program in one log's day list, asks in the all-nodes day list,
// else returns to the day list.
void escapeFromList(Program& p);

// --- hot keys (key_tables.cpp) ---------------------------------------------------------
void buildKeyTables(Program& p);
void installKeysForView(Program& p);
void removeKeys(Program& p);

// --- frame (frame.cpp) -----------------------------------------------------------------
void drawTitleBar(Program& p);
void drawLegend(Program& p);
// The window beneath the list, drawn once at start-up.
void drawListFrame(Program& p);
void updateStatusLines(Program& p);

// --- help and totals (help_totals.cpp) -------------------------------------------------
void showHelp(Program& p);
void showTotals(Program& p);
void showFoundCount(Program& p);

// --- navigation (navigation.cpp) -------------------------------------------------------
void goToDate(Program& p);
void previousDay(Program& p);
void nextDay(Program& p);
void toggleLocalCalls(Program& p);

// --- the live log (live_log.cpp) -------------------------------------------------------
// Before a command: reads the log's end again, so that days appended since are reachable
// and show in the range line. When the log is cut short or replaced by another file it shows
// the log's last day and says which; when the log cannot be opened it says that and keeps
// the list and its bar. False in these cases: the command is not carried out.
bool catchUpWithLog(Program& p);
// ALT-F: follows the log (its last day, kept up as calls come), or stops following it.
void toggleFollowing(Program& p);
// FOLLOW at start-up: follows the log from the first list on.
void startFollowing(Program& p);
// Any command but ALT-F: follow mode ends, with the usual status line.
void stopFollowing(Program& p);
// The list's idle work while following: true, with the FollowLog command left, when the log
// is not as its end was read (looks at its size and file only), or has become unreadable or
// readable again.
bool logChangedWhileFollowing(Program& p);
// End in the list while following: true, with the FollowLog command left and the bar to go
// to the last call, when the log changed since the last look; false leaves End to the list.
bool logChangedBeforeEnd(Program& p, kit::Key key);
// FollowLog: the calls appended to the shown last day read on into its list with the bar
// kept on its call, or the view moved to a new last day.
void followLog(Program& p);

// --- date entry (date_entry.cpp) -------------------------------------------------------
// "mm/dd/yy" -> "mmddyy" in place.
void dateForEntry(char* text);
// "mmddyy" -> "mm/dd/yy" in place; text must have room for 9 bytes.
void dateFromEntry(char* text);
// The form mask of a date field: mm/dd/yy, with any year digits (00-79 are 2000-2079).
inline constexpr const char* kDateEntryMask = "<01>#'/'<0123>#'/'##";

// --- call detail (detail_view.cpp) ----------------------------------------------------
// The log's lines from offset to the end of the call in a full-screen window, coloured and
// paged, until the operator dismisses it; logFile is left where reading stopped.
void showCallDetail(Program& p, FileOffset offset);
// The colour of a line of the detail view; the header takes only the '!' and flag rules.
kit::Attr detailLineAttr(const char* line, bool isHeader, const FlagDefTable& flags);
// Whether the line reports a log-in failure, so that the view reads on past the end mark.
bool reportsLogInFailure(const char* line);

// --- special lists and sort orders (special_list_keys.cpp) ----------------------------
// F3, F5, ALT-D, ALT-U: the shown day's list of kind; when it finds nothing the list shown
// stays, the status line says so and a tone sounds.
void showSpecialList(Program& p, ListKind kind);
// Over a special list, builds that list again for the day just loaded (F6, ALT-L).
void rebuildSpecialList(Program& p);
// ALT-O: the sort menu of the list shown, then the table sorted in place by the choice.
void chooseSortOrder(Program& p);

// --- node logs (node_logs_view.cpp) ---------------------------------------------------
// F2: the menu "[ Pick log ]", then the day list of the log chosen, for the shown date or
// its last; a log that cannot be opened or holds no call is reported and the menu shown
// again, the view shown before kept.
void changeLog(Program& p);
// The menu of the node logs; the index chosen, nothing on Esc.
std::optional<std::size_t> pickLogMenu(Program& p);
// F2 and ALT-V without node logs: "KORALOG.CFG not found...see docs" until a key.
void showNoNodeLogs(Program& p);

// --- the all-nodes view (all_nodes_view.cpp) ------------------------------------------
// The list of kind (a search kind reads the day list) from every node log for the shown
// date, while a window says which node is read; the view becomes the all-nodes view.
std::size_t readEveryNode(Program& p, ListKind kind);
// Opens node 1's log and finds the shown date there; false when it cannot.
bool positionOnFirstNode(Program& p);
// ALT-V: the day list of every node for the shown date.
void showAllNodes(Program& p);
enum class DayStep { Previous, Next };
// F7 and F8 in the all-nodes view: by the dates of node 1's log.
void allNodesDayStep(Program& p, DayStep step);
// F3, F5, ALT-D and ALT-U in the all-nodes view.
void allNodesSpecialList(Program& p, ListKind kind);
// F6 and ALT-L in the all-nodes view: the list shown, read again from every node.
void rebuildEveryNode(Program& p);
// Esc over a special list or search result in the all-nodes view: the day list of every node.
void backToAllNodesDay(Program& p);
// Esc in the all-nodes day list: the question, and on Y the day list of savedNode's log.
void escapeFromAllNodes(Program& p);

// --- the day's activity (hour_chart.cpp) ----------------------------------------------
// ALT-H: the shown day's calls per hour as a bar chart over the list, until a key.
void showHourChart(Program& p);

// --- the report (report_window.cpp) ---------------------------------------------------
// ALT-R: the report of the 30 days ending at the shown day, of the shown log or of every
// node log in the all-nodes view, read under a progress window that Space stops, then shown
// in a window that scrolls until Esc.
void showReport(Program& p);

// --- searches (search_dialogs.cpp) ----------------------------------------------------
// F9: every call of one caller between two dates; ALT-S: every log line holding a text.
// Each asks in its dialog, searches the open log (every node log in the all-nodes view)
// and shows the hits as its list; nothing found or a stop with Space shows the day again.
void userSearch(Program& p);
void stringSearch(Program& p);

// --- the end (shut_down.cpp) -----------------------------------------------------------
// Restores the screen and cursor, gives the terminal back and ends with exit code 0.
[[noreturn]] void shutDown(Program& p);

}  // namespace koralog

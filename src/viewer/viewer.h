// The viewer's operations: the main loop and its list, the fixed frame and status lines,
// the help and totals windows, day navigation, the date entry conversions and the end.
// Each takes the Program whose state it reads and changes.
#pragma once

#include <cstddef>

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
// Esc in the list: ends the program in the plain day list, else returns to it.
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

// --- date entry (date_entry.cpp) -------------------------------------------------------
// "mm/dd/yy" -> "mmddyy" in place.
void dateForEntry(char* text);
// "mmddyy" -> "mm/dd/yy" in place; text must have room for 9 bytes.
void dateFromEntry(char* text);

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

// --- the day's activity (hour_chart.cpp) ----------------------------------------------
// ALT-H: the shown day's calls per hour as a bar chart over the list, until a key.
void showHourChart(Program& p);

// --- the end (shut_down.cpp) -----------------------------------------------------------
// Restores the screen and cursor, gives the terminal back and ends with exit code 0.
[[noreturn]] void shutDown(Program& p);

}  // namespace koralog

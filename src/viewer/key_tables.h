// The one table of hot keys: which key runs which handler and which command it leaves, what
// the kit returns after it, in which of the four tables it stands, and how the help window
// and the key legend name it. buildKeyTables, the help and the legend read it; so do the tests.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "kit/types.h"
#include "viewer/program.h"

namespace koralog {

// What a hot key does: leave a command, or show the help or the totals window at once.
enum class KeyRole : std::uint8_t { Command, Help, Totals };

struct KeyBinding {
  kit::Key key;
  KeyRole role;
  Command command;
  kit::Key returnKey;
  bool inMainKeys;
  bool inUserSearchKeys;
  bool inStringSearchKeys;
  bool inAllNodesKeys;
  const char* name;      // the key as the help and the legend write it
  const char* helpKeys;  // the keys its help line names, when more than name
  const char* help;      // its help line, "" when another key's line names it
  const char* legend;    // its entry in the legend, "" when it has none
};

namespace keytable {
using kit::keys::Enter;
using kit::keys::None;
inline constexpr KeyRole C = KeyRole::Command;
inline constexpr bool Y = true;
inline constexpr bool n = false;
// clang-format off
inline constexpr std::array<KeyBinding, 20> kKeyBindings{{
  {kit::keys::F1, KeyRole::Help, Command::None, None, Y, Y, Y, Y, "F1", "",
   "Display this screen", "Help"},
  {kit::keys::F2, C, Command::ChangeLog, Enter, Y, n, n, Y, "F2", "",
   "Change activity log", "Change Log"},
  {kit::keys::F3, C, Command::CriticalList, Enter, Y, n, n, Y, "F3", "",
   "View errors, user record changes & file overwrites", "Critical Errs"},
  {kit::keys::F4, KeyRole::Totals, Command::None, None, Y, Y, Y, Y, "F4", "",
   "View totals for displayed day (calls,uploads,..etc.)", "View Totals"},
  {kit::keys::F5, C, Command::NewUserList, Enter, Y, n, n, Y, "F5", "",
   "View today's new users ", "New Users"},
  {kit::keys::F6, C, Command::GoToDate, Enter, Y, n, n, Y, "F6", "",
   "Go to a particular date", "Goto Date"},
  {kit::keys::F7, C, Command::PreviousDay, Enter, Y, n, n, Y, "F7", "",
   "View previous day's activity", "Prev Date"},
  {kit::keys::F8, C, Command::NextDay, Enter, Y, n, n, Y, "F8", "",
   "View next day's activity", "Next Date"},
  {kit::keys::F9, C, Command::UserSearch, Enter, Y, Y, n, Y, "F9", "",
   "View all calls by a specified user", "View User"},
  {kit::keys::F10, C, Command::Quit, Enter, Y, Y, Y, Y, "F10", "ESC, F10 or ALT-X",
   "EXIT to DOS", "Quit"},
  {kit::keys::AltX, C, Command::Quit, Enter, Y, Y, n, Y, "ALT-X", "", "", ""},
  {kit::keys::AltL, C, Command::LocalCalls, Enter, Y, n, n, Y, "ALT-L", "",
   "Toggles local calls", ""},
  {kit::keys::AltS, C, Command::StringSearch, Enter, Y, n, Y, Y, "ALT-S", "",
   "String Search", ""},
  {kit::keys::AltD, C, Command::Downloads, Enter, Y, n, n, Y, "ALT-D", "",
   "View Downloads", ""},
  {kit::keys::AltU, C, Command::Uploads, Enter, Y, n, n, Y, "ALT-U", "",
   "View Uploads", ""},
  {kit::keys::AltV, C, Command::AllNodes, Enter, Y, n, n, n, "ALT-V", "",
   "View all nodes (KORALOG.CFG required)", ""},
  {kit::keys::AltO, C, Command::SortOrder, Enter, Y, n, n, Y, "ALT-O", "",
   "Change Sort Order", ""},
  {kit::keys::AltH, C, Command::HourChart, Enter, Y, n, n, Y, "ALT-H", "",
   "Calls per hour of the displayed day", ""},
  {kit::keys::AltR, C, Command::Report, Enter, Y, n, n, Y, "ALT-R", "",
   "Report of the 30 days up to the displayed day", ""},
  {kit::keys::AltF, C, Command::Follow, Enter, Y, n, n, n, "ALT-F", "",
   "Follow the log as the BBS writes it", ""},
}};
// clang-format on
}  // namespace keytable

using keytable::kKeyBindings;

// The table that installKeysForView puts in force for the current view.
const kit::HotKeyTable& tableForView(const Program& p);

// The help window's key lines, " F1 - Display this screen" and so on, in table order.
std::vector<std::string> helpLines();
// The legend's two rows: the keys with a legend entry alternate between the rows, and each
// column puts its '=' at a fixed place.
std::array<std::string, 2> legendRows();

}  // namespace koralog

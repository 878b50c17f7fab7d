// The one table of hot keys: which key runs which handler and which command it leaves,
// what the kit returns after it, and in which of the four tables it stands. buildKeyTables
// reads it; so do the tests.
#pragma once

#include <array>
#include <cstdint>

#include "viewer/program.h"
#include "kit/types.h"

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
};

namespace keytable {
using kit::keys::Enter;
using kit::keys::None;
inline constexpr KeyRole C = KeyRole::Command;
inline constexpr std::array<KeyBinding, 18> kKeyBindings{{
    {kit::keys::F1, KeyRole::Help, Command::None, None, true, true, true, true},
    {kit::keys::F2, C, Command::ChangeLog, Enter, true, false, false, true},
    {kit::keys::F3, C, Command::CriticalList, Enter, true, false, false, true},
    {kit::keys::F4, KeyRole::Totals, Command::None, None, true, true, true, true},
    {kit::keys::F5, C, Command::NewUserList, Enter, true, false, false, true},
    {kit::keys::F6, C, Command::GoToDate, Enter, true, false, false, true},
    {kit::keys::F7, C, Command::PreviousDay, Enter, true, false, false, true},
    {kit::keys::F8, C, Command::NextDay, Enter, true, false, false, true},
    {kit::keys::F9, C, Command::UserSearch, Enter, true, true, false, true},
    {kit::keys::F10, C, Command::Quit, Enter, true, true, true, true},
    {kit::keys::AltX, C, Command::Quit, Enter, true, true, false, true},
    {kit::keys::AltL, C, Command::LocalCalls, Enter, true, false, false, true},
    {kit::keys::AltS, C, Command::StringSearch, Enter, true, false, true, true},
    {kit::keys::AltD, C, Command::Downloads, Enter, true, false, false, true},
    {kit::keys::AltU, C, Command::Uploads, Enter, true, false, false, true},
    {kit::keys::AltV, C, Command::AllNodes, Enter, true, false, false, false},
    {kit::keys::AltO, C, Command::SortOrder, Enter, true, false, false, true},
    {kit::keys::AltF, C, Command::Follow, Enter, true, false, false, false},
}};
}  // namespace keytable

using keytable::kKeyBindings;

// The table that installKeysForView puts in force for the current view.
const kit::HotKeyTable& tableForView(const Program& p);

}  // namespace koralog

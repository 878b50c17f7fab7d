// The one table of hot keys: which key runs which handler and which command code it leaves,
// what the kit returns after it, and in which of the four tables it stands. buildKeyTables
// reads it; so do the tests.
#pragma once

#include <array>
#include <cstdint>

#include "viewer/program.h"
#include "kit/types.h"

namespace koralog {

// What a hot key does: leave a command code, or show the help or the totals window at once.
enum class KeyRole : std::uint8_t { Command, Help, Totals };

struct KeyBinding {
  kit::Key key;
  KeyRole role;
  std::int16_t command;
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
inline constexpr std::array<KeyBinding, 17> kKeyBindings{{
    {kit::keys::F1, KeyRole::Help, command::None, None, true, true, true, true},
    {kit::keys::F2, C, command::ChangeLog, Enter, true, false, false, true},
    {kit::keys::F3, C, command::CriticalList, Enter, true, false, false, true},
    {kit::keys::F4, KeyRole::Totals, command::None, None, true, true, true, true},
    {kit::keys::F5, C, command::NewUserList, Enter, true, false, false, true},
    {kit::keys::F6, C, command::GoToDate, Enter, true, false, false, true},
    {kit::keys::F7, C, command::PreviousDay, Enter, true, false, false, true},
    {kit::keys::F8, C, command::NextDay, Enter, true, false, false, true},
    {kit::keys::F9, C, command::UserSearch, Enter, true, true, false, true},
    {kit::keys::F10, C, command::Quit, Enter, true, true, true, true},
    {kit::keys::AltX, C, command::Quit, Enter, true, true, false, true},
    {kit::keys::AltL, C, command::LocalCalls, Enter, true, false, false, true},
    {kit::keys::AltS, C, command::StringSearch, Enter, true, false, true, true},
    {kit::keys::AltD, C, command::Downloads, Enter, true, false, false, true},
    {kit::keys::AltU, C, command::Uploads, Enter, true, false, false, true},
    {kit::keys::AltV, C, command::AllNodes, Enter, true, false, false, false},
    {kit::keys::AltO, C, command::SortOrder, Enter, true, false, false, true},
}};
}  // namespace keytable

using keytable::kKeyBindings;

// The table that installKeysForView puts in force for the current view.
const kit::HotKeyTable& tableForView(const Program& p);

}  // namespace koralog

// Building the four hot-key tables from the key table, putting the right one in force, and
// the help and legend texts the table names.
#include "viewer/key_tables.h"

#include <cstring>
#include <iterator>
#include <utility>

#include "viewer/viewer.h"

namespace koralog {

namespace {

// The handler of one binding in one table; F4 counts the hits in the string-search results.
std::function<void()> handlerFor(Program& p, const KeyBinding& b, bool stringSearchTable) {
  Program* pp = &p;
  switch (b.role) {
    case KeyRole::Help:
      return [pp] { showHelp(*pp); };
    case KeyRole::Totals:
      if (stringSearchTable) return [pp] { showFoundCount(*pp); };
      return [pp] { showTotals(*pp); };
    case KeyRole::Command:
      break;
  }
  Command command = b.command;
  return [pp, command] { pp->viewer.pendingCommand = command; };
}

// Defines the marked entries into the (empty) table in force, then takes the built table
// out again, leaving an empty one in force.
kit::HotKeyTable buildOneTable(Program& p, bool KeyBinding::*member, bool stringSearchTable) {
  for (const KeyBinding& b : kKeyBindings) {
    if (b.*member) p.kit.defineHotKey(b.key, handlerFor(p, b, stringSearchTable), b.returnKey);
  }
  return p.kit.swapHotKeys({});
}

}  // namespace

void buildKeyTables(Program& p) {
  HotKeyTables& t = p.viewer.keyTables;
  t.mainKeys = buildOneTable(p, &KeyBinding::inMainKeys, false);
  t.userSearchKeys = buildOneTable(p, &KeyBinding::inUserSearchKeys, false);
  t.stringSearchKeys = buildOneTable(p, &KeyBinding::inStringSearchKeys, true);
  t.allNodesKeys = buildOneTable(p, &KeyBinding::inAllNodesKeys, false);
}

const kit::HotKeyTable& tableForView(const Program& p) {
  const HotKeyTables& t = p.viewer.keyTables;
  if (p.view.list == ListKind::UserSearch) return t.userSearchKeys;
  if (p.view.list == ListKind::StringSearch) return t.stringSearchKeys;
  if (p.view.allNodes) return t.allNodesKeys;
  return t.mainKeys;
}

// The kit runs a handler from a copy of its entry, so a handler (F1, F4) may swap the table
// it came from.
void installKeysForView(Program& p) { p.kit.swapHotKeys(tableForView(p)); }

void removeKeys(Program& p) { p.kit.swapHotKeys({}); }

std::vector<std::string> helpLines() {
  std::vector<std::string> lines;
  for (const KeyBinding& b : kKeyBindings) {
    if (b.help[0] == '\0') continue;
    const char* keys = b.helpKeys[0] != '\0' ? b.helpKeys : b.name;
    lines.push_back(std::string(" ") + keys + " - " + b.help);
  }
  return lines;
}

std::array<std::string, 2> legendRows() {
  // Where each column's '=' stands.
  constexpr std::size_t kEquals[] = {3, 17, 34, 50, 66};
  std::array<std::string, 2> rows;
  std::size_t entry = 0;
  for (const KeyBinding& b : kKeyBindings) {
    if (b.legend[0] == '\0' || entry / 2 >= std::size(kEquals)) continue;
    std::string& row = rows[entry % 2];
    std::size_t start = kEquals[entry / 2] - std::strlen(b.name);
    if (row.size() < start) row.resize(start, ' ');
    row += std::string(b.name) + "=" + b.legend;
    ++entry;
  }
  return rows;
}

}  // namespace koralog

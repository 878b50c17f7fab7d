// Which list the call table holds. The viewer picks the heading, the hot keys in force, what
// Esc does and the sort menu by it; the print mode picks the builder by it.
#pragma once

namespace koralog {

enum class ListKind { Day, Critical, NewUsers, Downloads, Uploads, UserSearch, StringSearch };

// The heading written above a list of this kind.
const char* headingFor(ListKind kind);

// The downloads and uploads lists have their own columns and sort menu.
inline bool isTransferList(ListKind kind) {
  return kind == ListKind::Downloads || kind == ListKind::Uploads;
}

inline bool isSearchList(ListKind kind) {
  return kind == ListKind::UserSearch || kind == ListKind::StringSearch;
}

}  // namespace koralog

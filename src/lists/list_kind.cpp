/*
 * Maps each list kind to its heading text from list_headings.h, one switch case per enumerator.
 */
#include "lists/list_kind.h"

#include "lists/list_headings.h"

namespace koralog {

const char* headingFor(ListKind kind) {
  switch (kind) {
    case ListKind::Day:
      return heading::kDayList;
    case ListKind::Critical:
      return heading::kCritical;
    case ListKind::NewUsers:
      return heading::kNewUsers;
    case ListKind::Downloads:
      return heading::kDownloads;
    case ListKind::Uploads:
      return heading::kUploads;
    case ListKind::UserSearch:
      return heading::kUserSearch;
    case ListKind::StringSearch:
      return heading::kStringSearch;
  }
  // Reached only by a value that no case names, which gets the day list's heading.
  return heading::kDayList;
}

}  // namespace koralog

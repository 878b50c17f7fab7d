// The sort orders: column compares of the list lines, the reversed-name key, and the sort
// of the table's pointers.
#include "lists/sort_orders.h"

#include <algorithm>
#include <cstring>
#include <string_view>

namespace koralog {

namespace {

std::string_view lineOf(const CallRecord& record) {
  return {record.text, strnlen(record.text, sizeof record.text)};
}

// Compares count bytes from column from as unsigned bytes; a line's end stops the compare.
int compareColumns(std::string_view a, std::string_view b, std::size_t from, std::size_t count) {
  // Past a line's end a byte reads as 0, so a shorter line sorts first: "ab" against "abc" over
  // columns 0-2 gives 0 against 'c' at column 2, so -1.
  for (std::size_t i = from; i < from + count; ++i) {
    unsigned ca = i < a.size() ? static_cast<unsigned char>(a[i]) : 0;
    unsigned cb = i < b.size() ? static_cast<unsigned char>(b[i]) : 0;
    if (ca != cb) return ca < cb ? -1 : 1;
    // Both lines ended at the same column, so the rest of the range cannot differ.
    if (ca == 0) return 0;
  }
  return 0;
}

int compareColumns(const CallRecord& a, const CallRecord& b, std::size_t from, std::size_t count) {
  return compareColumns(lineOf(a), lineOf(b), from, count);
}

int compareLastNames(const CallRecord& a, const CallRecord& b) {
  // Only the first 20 bytes of each key count, so two keys that differ only beyond that tie.
  return compareColumns(reverseName(a.text), reverseName(b.text), 0, 20);
}

}  // namespace

int callListOrder(const CallRecord& a, const CallRecord& b, int sortChoice) {
  switch (sortChoice) {
    case 1:
      return compareColumns(a, b, 26, 5);
    case 2:
      // Negating the ascending result makes the order descending; ties stay 0.
      return -compareColumns(a, b, 26, 5);
    case 3:
      return compareColumns(a, b, 0, 5);
    case 4:
      return compareLastNames(a, b);
    case 5:
      return compareColumns(a, b, 32, 4);
    case 6:
      return -compareColumns(a, b, 39, 3);
    case 7:
      return -compareColumns(a, b, 44, 2);
    case 8:
      return -compareColumns(a, b, 47, 2);
    default:
      return 0;
  }
}

int transferListOrder(const CallRecord& a, const CallRecord& b, int sortChoice) {
  switch (sortChoice) {
    case 1:
      return compareColumns(a, b, 19, 5);
    case 2:
      return compareColumns(a, b, 0, 25);
    case 3:
      return compareLastNames(a, b);
    case 4:
      return compareColumns(a, b, 26, 12);
    default:
      return 0;
  }
}

int userSearchOrder(const CallRecord& a, const CallRecord& b) {
  // The date decides first, so times only order calls of the same date.
  if (a.date != b.date) return a.date < b.date ? -1 : 1;
  return compareColumns(a, b, 26, 5);
}

int stringSearchOrder(const CallRecord& a, const CallRecord& b) {
  if (a.date != b.date) return a.date < b.date ? -1 : 1;
  return compareColumns(a, b, 9, 5);
}

std::string reverseName(const char* text) {
  std::string name(text, strnlen(text, 19));
  while (!name.empty() && static_cast<unsigned char>(name.back()) <= 32) name.pop_back();
  std::size_t firstBlank = name.find(' ');
  if (firstBlank == std::string::npos) return name;
  // "Mary Ann Smith": the last blank is before "Smith" and the first is after "Mary", giving
  // "SmithMary".
  return name.substr(name.rfind(' ') + 1) + name.substr(0, firstBlank);
}

void sortTable(CallTable& table, const RecordOrder& order) {
  // A count larger than the slot vector is clamped so the range never runs past it.
  std::size_t count = std::min(static_cast<std::size_t>(table.count), table.slots.size());
  auto first = table.slots.begin();
  auto last = first + static_cast<std::ptrdiff_t>(count);
  auto before = [&order](const CallRecord* a, const CallRecord* b) { return order(*a, *b) < 0; };
  // A list already in order returns before any pointer moves.
  if (std::is_sorted(first, last, before)) return;
  std::stable_sort(first, last, before);
}

std::span<const char* const> sortMenuFor(ListKind kind) {
  if (isTransferList(kind)) {
    // The size drops the ending null while data() still points at the null-ended array.
    return {kTransferListSortMenu.data(), kTransferListSortMenu.size() - 1};
  }
  return {kCallListSortMenu.data(), kCallListSortMenu.size() - 1};
}

// A choice of 0 or out of range ties every pair, so the table keeps its order.
void sortByChoice(CallTable& table, ListKind kind, int sortChoice) {
  if (isTransferList(kind)) {
    sortTable(table, [sortChoice](const CallRecord& a, const CallRecord& b) {
      return transferListOrder(a, b, sortChoice);
    });
    return;
  }
  sortTable(table, [sortChoice](const CallRecord& a, const CallRecord& b) {
    return callListOrder(a, b, sortChoice);
  });
}

}  // namespace koralog

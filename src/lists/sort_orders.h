// The orders a list can be shown in. Every order compares fixed column ranges of the list
// lines, never parsed values: the records hold nothing else. Columns compare byte by byte as
// unsigned bytes over exactly their width (stopping early only at the line's end), and a
// descending order is the ascending result negated. Numbers stand right-aligned in their
// columns, so text order is numeric order (blank before '-' before the digits).
#pragma once

#include <array>
#include <functional>
#include <span>
#include <string>

#include "lists/list_kind.h"
#include "log/log_core.h"

namespace koralog {

// The Alt-O menus, each ended by a null as the pick list takes them. sortChoice is the
// index of the entry chosen plus 1 (0: no order).
inline constexpr std::array<const char*, 9> kCallListSortMenu = {
    "Chronological",    "Reverse",   "First Name", "Last Name", "Security Level",
    "Duration of Call", "Downloads", "Uploads",    nullptr};
inline constexpr std::array<const char*, 5> kTransferListSortMenu = {
    "Chronological", "First Name", "Last Name", "File Name", nullptr};

// A comparator: negative when a comes before b, 0 when they tie, positive after.
using RecordOrder = std::function<int(const CallRecord& a, const CallRecord& b)>;

// Day-list columns: 1 time, 2 time descending, 3 first five characters of the name,
// 4 reverseName, 5 security, 6 minutes descending, 7 downloads descending, 8 uploads
// descending; any other choice ties every pair.
int callListOrder(const CallRecord& a, const CallRecord& b, int sortChoice);
// Transfer-list columns: 1 time, 2 name then time, 3 reverseName, 4 first 12 characters of
// the file name; any other choice ties every pair.
int transferListOrder(const CallRecord& a, const CallRecord& b, int sortChoice);
// Search results, which span days and years: by the call's full date (the record's date),
// then by the time, which the user-search line holds in columns 26-30 and the string-search
// line in columns 9-13.
int userSearchOrder(const CallRecord& a, const CallRecord& b);
int stringSearchOrder(const CallRecord& a, const CallRecord& b);

// The name of a list line (its first 19 characters) as last name directly followed by first
// name, middle words dropped: "Mary Ann Smith" gives "SmithMary", "* Unknown *" gives "**".
// A name with no blank is its own key.
std::string reverseName(const char* text);

// Sorts the first count slots by order, moving only the pointers. A list already in order
// is left exactly as it is; records that tie keep their order.
void sortTable(CallTable& table, const RecordOrder& order);

// The menu of a list of this kind: its entries without the ending null (data() is the
// null-ended array for the pick list).
std::span<const char* const> sortMenuFor(ListKind kind);
// The sort Alt-O makes with the entry chosen: the transfer order for downloads and uploads,
// the call-list order for every other list.
void sortByChoice(CallTable& table, ListKind kind, int sortChoice);

}  // namespace koralog

// The print mode's lists as records of fields for CSV and JSON Lines: each call's fields
// (call_fields.h), plus what the list line adds (the message, the file name, the new user's
// note, the line found); the totals and the calls per hour.
#pragma once

#include <string>
#include <vector>

#include "cli/call_fields.h"
#include "cli/export_format.h"
#include "lists/hour_counts.h"
#include "lists/list_kind.h"
#include "log/log_core.h"

namespace koralog {

// The columns of a list of kind: the call's fields, then the one its line adds.
std::vector<std::string> exportColumns(ListKind kind);
std::vector<std::string> totalsColumns();

// One row per record of the call table, in the table's order. dayDate (mm-dd-yy) dates an
// "=" line of the errors list, which belongs to no call.
void exportTable(const LogCore& core, ListKind kind, const char* dayDate, TableCallFields& calls,
                 RecordWriter& writer);

// One row of the day's nine counters, after its date.
void exportTotals(const DayTotals& totals, const char* dayDate, RecordWriter& writer);

// 24 rows of hour and count.
void exportHours(const HourCounts& counts, RecordWriter& writer);

}  // namespace koralog

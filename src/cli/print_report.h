// The report of a range of days in the print mode: the range and the figures read through
// the lists' report reading, written as text, as ANSI for a BBS screen, as JSON or as a web
// page.
#pragma once

#include <ostream>
#include <string>

#include "cli/command_line.h"
#include "lists/report_figures.h"
#include "log/day_sweep.h"
#include "log/log_core.h"

namespace koralog {

enum class ReportFormat { Text, Ansi, Json, Html };

// The form a --format= word names for the report; false for any other word.
bool parseReportFormat(const std::string& word, ReportFormat& format);

// Refuses a report request the print mode cannot write (a format, a --top= or a date that
// is none, a range that ends before it starts); -1 when it can go ahead, else the exit code
// after writing the message to err.
int checkReportRequest(const LongOptions& longs, std::ostream& err);

// Reads the report of the open log (or with VIRTUAL every node log) and writes it to out;
// sweep: how the days before the range's last are read. Returns the exit code.
int printReport(LogCore& core, const LongOptions& longs, const StartOptions& options,
                std::ostream& out, std::ostream& err, const SweepTuning& sweep = {});

// The forms, each of figures already read.
void writeReportText(const ReportFigures& figures, std::ostream& out);
void writeReportAnsi(const ReportFigures& figures, std::ostream& out);
void writeReportJson(const ReportFigures& figures, std::ostream& out);
void writeReportHtml(const ReportFigures& figures, std::ostream& out);

}  // namespace koralog

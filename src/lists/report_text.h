// The report as text of at most 79 columns: the panels one under another, bars and boxes
// drawn in code page 437, fit to post as a bulletin. Each line is made of runs that say
// what they show, so the print mode can colour them for a BBS screen and the viewer draw
// them in its own colours. Log text stays as the log's bytes: whoever writes a line makes
// it safe for where it goes.
#pragma once

#include <string>
#include <vector>

#include "lists/report_figures.h"

namespace koralog {

enum class ReportRole { Plain, Title, Heading, Label, Figure, Bar, Name, Dim };

struct ReportRun {
  ReportRole role = ReportRole::Plain;
  std::string text;  // code page 437 bytes
};

using ReportLine = std::vector<ReportRun>;

// The widest line the text form writes.
inline constexpr std::size_t kReportWidth = 79;

std::vector<ReportLine> reportLines(const ReportFigures& figures);

// A line's bytes without its roles.
std::string plainText(const ReportLine& line);

}  // namespace koralog

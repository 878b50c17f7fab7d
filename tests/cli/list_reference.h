// A plain reference for the special lists, written for the print-mode tests straight from
// the rules and the raw log text, without the log core: it splits the log into the lines a
// 121-byte read delivers, walks them as calls and lines between calls, and formats the list
// lines. It knows the header layouts genlog writes, nothing more.
#pragma once

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

namespace koralog::testing {

// The lines as the reader delivers them: CR LF or LF ends, at most 120 characters a piece.
inline std::vector<std::string> readPieces(const std::string& bytes) {
  std::vector<std::string> pieces;
  std::size_t at = 0;
  while (at < bytes.size()) {
    std::size_t end = bytes.find('\n', at);
    if (end == std::string::npos) end = bytes.size();
    std::string line = bytes.substr(at, end - at);
    if (!line.empty() && line.back() == '\r') line.pop_back();
    for (; line.size() >= 120; line.erase(0, 120)) pieces.push_back(line.substr(0, 120));
    pieces.push_back(line);
    at = end + 1;
  }
  return pieces;
}

inline bool has(const std::string& line, const char* what) {
  return line.find(what) != std::string::npos;
}
// mm-dd-yy of a day the calendar has (the years 1980 to 2079, so every fourth is a leap year).
inline bool isRealDate(const std::string& d) {
  auto digit = [&](std::size_t i) { return d[i] >= '0' && d[i] <= '9'; };
  if (d.size() < 8 || d[2] != '-' || d[5] != '-') return false;
  for (std::size_t i : {0, 1, 3, 4, 6, 7})
    if (!digit(i)) return false;
  int month = (d[0] - '0') * 10 + d[1] - '0', day = (d[3] - '0') * 10 + d[4] - '0';
  int year = (d[6] - '0') * 10 + d[7] - '0';
  const int days[] = {31, year % 4 == 0 ? 29 : 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  return month >= 1 && month <= 12 && day >= 1 && day <= days[month - 1];
}
inline bool isHeaderLine(const std::string& l) {
  return l.size() >= 23 && l.find('(', 22) != std::string::npos && isRealDate(l);
}
inline bool isEndLine(const std::string& l) {
  return has(l, " Off ") || has(l, "******************");
}

inline std::string trimmedRight(std::string s) {
  while (!s.empty() && static_cast<unsigned char>(s.back()) <= 32) s.pop_back();
  return s;
}
inline std::string trimmed(const std::string& s) {
  std::size_t first = 0;
  while (first < s.size() && static_cast<unsigned char>(s[first]) <= 32) ++first;
  return trimmedRight(s.substr(first));
}

// A genlog header: "mm-dd-yy (hh:mm)  NAME (speed)" or "mm-dd-yy (hh:mm) (n) NAME (speed)".
struct RefCall {
  std::string name, time, speed;
  explicit RefCall(const std::string& h) : time(h.substr(10, 5)) {
    std::string rest = h.substr(17);
    rest = rest[0] == '(' ? rest.substr(rest.find(')') + 2) : rest.substr(1);
    name = rest.substr(0, std::min<std::size_t>(rest.find(" ("), 18));
    std::size_t open = h.find('(', 21);
    speed =
        has(h, "Local") ? "LOCAL" : h.substr(open + 1, h.find(')', open) - open - 1).substr(0, 6);
  }
  std::string capitalised() const {
    std::string out = name;
    bool start = true;
    for (char& c : out) {
      if (start && c >= 'a' && c <= 'z') c = static_cast<char>(c - 32);
      if (!start && c >= 'A' && c <= 'Z') c = static_cast<char>(c + 32);
      start = c == ' ' || c == ',' || c == '.' || c == '-';
    }
    return out;
  }
};

enum class RefList { Errors, NewUsers, Downloads, Uploads };

inline std::string refLine(const std::string& name, const std::string& time,
                           const std::string& what) {
  char text[128];
  std::snprintf(text, sizeof text, "%-18s %5s  %-50s", name.c_str(), time.c_str(), what.c_str());
  return text;
}

// The file name of a transfer line of the list, or "-" when the line is none.
inline std::string refFileName(const std::string& l, RefList list) {
  std::size_t from = 0;
  if (list == RefList::Downloads && l.size() >= 20 && l.compare(6, 14, "Free download:") == 0)
    from = 21;
  if (l.size() > 8 && has(l, "Completed")) {
    if (list == RefList::Downloads && l.substr(6, 3) == "(D)") from = 10;
    if (list == RefList::Uploads && l.substr(6, 3) == "(U)") from = 10;
  }
  if (from == 0) return "-";
  std::string name = from < l.size() ? l.substr(from, 30) : "";
  name = trimmedRight(name.substr(0, name.find(' ')));
  for (char& c : name)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 32);
  return name;
}

// One call's new-user line, or "" when it is no new user's call. lines: every line of the
// call after its header, the end line included.
inline std::string refNewUser(const std::string& header, const std::vector<std::string>& lines) {
  bool newUser = has(header, "NEW USER");
  std::string note;
  for (const std::string& l : lines) {
    if (newUser && note.empty()) note = trimmed(l).substr(0, 30);
    if (has(l, "Registration Information Saved")) newUser = true;
  }
  if (!newUser) return "";
  RefCall call(header);
  char text[128];
  std::snprintf(text, sizeof text, "%-18s %6s %5s %-30s %3d   %-7s", call.capitalised().c_str(),
                call.speed.c_str(), call.time.c_str(), note.c_str(), 1, "");
  return text;
}

// The entries of one call: body holds its lines between the header and the end line.
inline void addCallEntries(std::vector<std::string>& out, const std::string& header,
                           const std::vector<std::string>& body, RefList list) {
  RefCall call(header);
  for (const std::string& l : body) {
    for (const char* phrase : {"Access Denied", "Password Failure", "Attempted to logon as"}) {
      if (list == RefList::Errors && has(l, phrase))
        out.push_back(refLine(call.name, call.time, trimmed(l).substr(0, 50)));
    }
    if (list != RefList::Downloads && list != RefList::Uploads) continue;
    std::string file = refFileName(l, list);
    if (file != "-") out.push_back(refLine(call.capitalised(), call.time, file));
  }
}

// The list of the day whose date (mm-dd-yy) is given, in log order.
inline std::vector<std::string> referenceList(const std::vector<std::string>& lines,
                                              const std::string& date, RefList list) {
  std::vector<std::string> out;
  auto ofDay = [&](const std::string& l) { return l.compare(0, 8, date) == 0; };
  std::size_t i = 0;
  while (i < lines.size() && !(isHeaderLine(lines[i]) && ofDay(lines[i]))) ++i;
  for (; i < lines.size(); ++i) {
    if (isHeaderLine(lines[i])) {
      if (!ofDay(lines[i])) break;
      // The call's last line: its end line (the header itself may be one), or the line
      // before the next header when the end line never came.
      std::size_t end = i;
      while (!isEndLine(lines[end]) && end + 1 < lines.size() && !isHeaderLine(lines[end + 1]))
        ++end;
      bool endLine = isEndLine(lines[end]);
      bool cutOff = !endLine && end + 1 == lines.size();
      std::vector<std::string> after(lines.begin() + static_cast<long>(i) + 1,
                                     lines.begin() + static_cast<long>(end) + 1);
      if (list == RefList::NewUsers) {
        std::string line = refNewUser(lines[i], after);
        if (!line.empty()) out.push_back(line);
      }
      if (endLine && !after.empty()) after.pop_back();
      addCallEntries(out, lines[i], after, list);
      if (cutOff) break;
      if (end == i || !endLine) {
        i = end;  // the next line is outside any call, or the next header
        continue;
      }
      i = end;  // the end line counts as a line outside the call
    }
    if (list == RefList::Errors && !lines[i].empty() && lines[i][0] == '=') {
      std::size_t width = std::max<std::size_t>(78, std::min<std::size_t>(lines[i].size(), 85));
      out.push_back((lines[i] + std::string(78, ' ')).substr(0, width));
    }
  }
  return out;
}

}  // namespace koralog::testing

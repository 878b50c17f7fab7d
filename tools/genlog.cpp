// genlog: writes realistic BBS caller logs for the tests, the demo BBS and the benchmarks.
// The output is a function of the options alone (seeded, own random generator), so a test
// can regenerate the same log anywhere. One node writes DIR/CALLER; several nodes write
// DIR/NODE1.LOG ... and a KORALOG.CFG naming them. A small KORALOG.FLG goes with either.
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace {

// Filled only by parseArgs and then only read. writeLog, writeDay and writeCall consult it per
// log, day and call, while main uses outDir, nodes, name, lf and noFlags to choose which files to
// write. The defaults give one node with seven days of twenty calls each, starting 10-01-91 with
// seed 1.
struct Options {
  std::string outDir;
  int nodes = 1;
  std::string start = "10-01-91";
  long days = 7;
  long callsPerDay = 20;
  // For example, a value of 3 leaves day indices 2, 5, 8 and so on without calls, since writeLog
  // tests day % 3 == 2.
  long emptyEvery = 0;  // every K-th day has no calls; 0: none
  std::uint64_t seed = 1;
  bool lf = false;         // LF line ends instead of CR LF
  // Checked only between days, so the log always ends on a whole day and can pass this size by up
  // to one day of lines; when it is nonzero, days is ignored.
  std::uint64_t size = 0;  // when set, write days until the log reaches this many bytes
  std::string name = "CALLER";
  bool oddNames = false;  // some names carry control and high bytes
  bool noFlags = false;   // write no KORALOG.FLG
  bool tidy = false;      // every call has its end line
};

// splitmix64: small, fast and the same on every platform (unlike std distributions).
struct Rng {
  // Advanced by a fixed step on each next(), so two generators with equal state give equal
  // sequences; writeLog seeds one per node.
  std::uint64_t state;
  std::uint64_t next() {
    std::uint64_t z = (state += 0x9E3779B97F4A7C15ULL);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
    return z ^ (z >> 31);
  }
  // Each call to below or percent takes exactly one next(). below(4) yields 0 to 3 by remainder,
  // and percent(8) is true for 8 of the 100 values below(100) can give.
  int below(int n) { return static_cast<int>(next() % static_cast<std::uint64_t>(n)); }
  bool percent(int p) { return below(100) < p; }
};

struct Date {
  int year = 1991;
  int month = 10;
  int day = 1;
};

// month is 1-based into kDays. February gets 29 under the Gregorian rule, so 2000 is a leap year
// and 1900 is not.
int daysInMonth(int year, int month) {
  static const int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
  return month == 2 && leap ? 29 : kDays[month - 1];
}

// Rolls past the month's last day to the 1st of the next month, and past December into January of
// the next year, so 12-31-91 becomes 01-01-92.
void advance(Date& d) {
  if (++d.day > daysInMonth(d.year, d.month)) {
    d.day = 1;
    if (++d.month > 12) {
      d.month = 1;
      ++d.year;
    }
  }
}

// Two-digit years 80-99 are the 1900s, 00-79 the 2000s, as BBS logs of the time meant them.
bool parseDate(const std::string& text, Date& d) {
  int m = 0, dd = 0, y = 0;
  // Demands exactly eight characters with any single separator, so "10-01-91" and "10/01/91" parse
  // but "1-1-91" does not.
  if (text.size() != 8 || std::sscanf(text.c_str(), "%2d%*c%2d%*c%2d", &m, &dd, &y) != 3)
    return false;
  d.year = y >= 80 ? 1900 + y : 2000 + y;
  d.month = m;
  d.day = dd;
  // d is filled before the range check, so a false return still leaves the rejected fields in it;
  // for example, 02-30-91 fails because February 1991 has 28 days.
  return m >= 1 && m <= 12 && dd >= 1 && dd <= daysInMonth(d.year, m);
}

// Collects the log in memory and writes it in large blocks.
class Output {
 public:
  // Reserves a block plus slack, because line() flushes only once a line brings the buffer to
  // kBlock or beyond, so it can overshoot by one line.
  Output(std::FILE* file, bool lf) : file_(file), eol_(lf ? "\n" : "\r\n") {
    buffer_.reserve(kBlock + 4096);
  }
  void line(const char* text) {
    buffer_ += text;
    buffer_ += eol_;
    if (buffer_.size() >= kBlock) flush();
  }
  // written_ grows by the buffer size before fwrite. A short write sets failed_, which writeLog
  // reads after its final flush.
  void flush() {
    written_ += buffer_.size();
    if (!buffer_.empty() && std::fwrite(buffer_.data(), 1, buffer_.size(), file_) != buffer_.size())
      failed_ = true;
    buffer_.clear();
  }
  // Counts bytes handed to fwrite plus those still buffered; writeLog compares this with opt.size.
  std::uint64_t bytes() const { return written_ + buffer_.size(); }
  bool failed() const { return failed_; }

 private:
  static constexpr std::size_t kBlock = 1 << 20;
  std::FILE* file_;
  const char* eol_;
  std::string buffer_;
  std::uint64_t written_ = 0;
  bool failed_ = false;
};

const char* const kFirst[] = {"JOHN",   "MARY",  "BOB",   "ALICE", "FRANK",   "SUSAN",
                              "PETER",  "LINDA", "DAVE",  "KAREN", "MIKE",    "NANCY",
                              "TOM",    "BETTY", "STEVE", "JOAN",  "RICHARD", "PAULA",
                              "GEORGE", "EMMA",  "AL",    "JO"};
const char* const kLast[] = {"DOE",
                             "SMITH",
                             "O'BRIEN-SMITH",
                             "JONES",
                             "MILLER",
                             "WILSON",
                             "TAYLOR",
                             "ANDERSON",
                             "THOMAS",
                             "MOORE",
                             "JACKSON",
                             "MARTIN",
                             "VANDERBILT-HARRINGTON",
                             "LEE",
                             "WALKER",
                             "HALL",
                             "YOUNG",
                             "KING"};
// pick draws entries uniformly, so a speed listed twice, like 2400 or 14400, comes up twice as
// often.
const char* const kSpeeds[] = {"300",   "1200",  "2400",  "2400", "9600",
                               "14400", "14400", "28800", "33600"};
const char* const kFiles[] = {"GAME.ZIP",   "TOOLS.ARC",    "NEWS.TXT",  "PKZ110.EXE", "DOOM.ZIP",
                              "QMODEM.ZIP", "BULLETIN.ZIP", "FONTS.LZH", "SOURCE.ZIP", "PICS.GIF"};
const char* const kQuestions[] = {"NEWUSER.QUE", "SURVEY.QUE", "VOTE.QUE"};

// N is deduced from the array, so a table can grow without touching any count.
template <typename T, std::size_t N>
const char* pick(Rng& rng, T (&table)[N]) {
  return table[rng.below(static_cast<int>(N))];
}

// Gives "FIRST LAST". With oddNames, one name in ten gets a byte from kOdd inserted after its
// first, second or third character. Because percent(10) is drawn only under oddNames, the option
// shifts every later draw and so changes the whole rest of the log.
std::string makeName(Rng& rng, bool oddNames) {
  std::string name = pick(rng, kFirst);
  name += ' ';
  name += pick(rng, kLast);
  if (oddNames && rng.percent(10)) {
    static const char kOdd[] = {'\x07', '\x1b', '\x7f', '\x9b', '\xe9', '\x01'};
    name.insert(name.begin() + 1 + rng.below(3), kOdd[rng.below(6)]);
  }
  return name;
}

struct CallShape {
  bool local, newUser, critical, portPrefix, noEnd, longLine, securityLevel, linkLost, carrier;
};

// local, newUser and critical exclude each other and are tested in that order; a skipped test
// takes no draw, so the number of draws varies from call to call.
CallShape chooseShape(Rng& rng) {
  CallShape s{};
  s.local = rng.percent(8);
  s.newUser = !s.local && rng.percent(5);
  s.critical = !s.local && !s.newUser && rng.percent(5);
  s.portPrefix = rng.percent(3);
  s.noEnd = rng.percent(2);
  s.longLine = rng.percent(2);
  s.securityLevel = rng.percent(10);
  s.linkLost = rng.percent(2);
  s.carrier = rng.percent(3);
  return s;
}

// Minute 425 without a port prefix gives "10-01-91 (07:05)  JOHN DOE (2400)" with two spaces; with
// the prefix for node 2 it gives "10-01-91 (07:05) (2) JOHN DOE (2400)". Local calls take no speed
// draw.
void writeHeader(Output& out, Rng& rng, const char* date, int minute, const std::string& name,
                 const CallShape& s, int node) {
  char line[256];
  char prefix[16] = "";
  if (s.portPrefix) std::snprintf(prefix, sizeof prefix, "(%d) ", node);
  const char* speed = s.local ? "Local" : pick(rng, kSpeeds);
  std::snprintf(line, sizeof line, "%s (%02d:%02d) %s%s%s (%s)%s", date, minute / 60, minute % 60,
                s.portPrefix ? "" : " ", prefix, name.c_str(), speed, s.newUser ? " NEW USER" : "");
  out.line(line);
}

// Only calls that are neither new nor local draw a level, and 20 appears twice in the table, so it
// is twice as likely. securityLevel chooses between the two label spellings.
void writeSecurity(Output& out, Rng& rng, const CallShape& s) {
  static const int kLevels[] = {10, 20, 20, 30, 50, 100, 110};
  int level = s.newUser ? 10 : s.local ? 110 : kLevels[rng.below(7)];
  char line[64];
  if (s.securityLevel)
    std::snprintf(line, sizeof line, "      Security level: %-3d", level);
  else
    std::snprintf(line, sizeof line, "      Security:        %-3d", level);
  out.line(line);
}

// Downloads number 0 to 2. The message loop starts at below(4)-1, which is -1 to 2, so it writes
// 0, 0, 1 or 2 messages.
void writeActivity(Output& out, Rng& rng, const CallShape& s) {
  char line[256];
  for (int i = rng.below(3); i > 0; --i) {
    bool done = rng.percent(85);
    std::snprintf(line, sizeof line, "      (D) %-12s %7d bytes %s", pick(rng, kFiles),
                  1000 + rng.below(900000), done ? "Completed" : "Aborted");
    out.line(line);
  }
  if (rng.percent(15)) {
    std::snprintf(line, sizeof line, "      (U) %-12s %7d bytes Completed", pick(rng, kFiles),
                  500 + rng.below(300000));
    out.line(line);
  }
  if (rng.percent(10)) {
    std::snprintf(line, sizeof line, "      Free download: %s", pick(rng, kFiles));
    out.line(line);
  }
  for (int i = rng.below(4) - 1; i > 0; --i)
    out.line(rng.percent(70) ? "      Message Left: to ALL" : "      Message Left: to SYSOP");
  if (rng.percent(10)) out.line("      Comment Left: to SYSOP");
  if (rng.percent(6)) out.line("      Operator paged for CHAT");
  if (rng.percent(5)) {
    std::snprintf(line, sizeof line, "      Question answered: %s", pick(rng, kQuestions));
    out.line(line);
  }
  if (s.longLine)
    out.line(
        "      Message Left: to ALL  Re: a very long subject line that some BBS doors wrote in "
        "full, "
        "well past the width of any screen and of the reader's line limit of 120 characters");
}

// Writes one of four failure lines, then in half the calls a third-failure line after it.
void writeCritical(Output& out, Rng& rng) {
  switch (rng.below(4)) {
    case 0:
      out.line("      Access Denied - wrong password");
      break;
    case 1:
      out.line("      Password Failure #2");
      break;
    case 2:
      out.line("      Attempted to logon as SYSOP");
      break;
    default:
      out.line("      LOG-IN FAILURE");
      break;
  }
  if (rng.percent(50)) out.line("      Password Failure #3");
}

// Critical calls stop after the lost line and the optional star line, with no security, activity
// or minutes. Other calls end with the logoff line, which uses the name up to its first space, so
// a local call shows "SYSOP".
void writeCall(Output& out, Rng& rng, const Options& opt, const char* date, int minute, int node) {
  CallShape s = chooseShape(rng);
  // Applied after chooseShape, and the noEnd return comes after the last draw, so --tidy leaves
  // the random sequence unchanged and only drops or keeps end lines.
  if (opt.tidy) s.noEnd = false;
  std::string name = s.local ? "SYSOP" : makeName(rng, opt.oddNames);
  if (rng.percent(2)) out.line("===== Recycled BBS at the end of the call =====");
  writeHeader(out, rng, date, minute, name, s, node);
  if (s.newUser) {
    out.line("      Registration Information Saved");
    out.line("      From: SPRINGFIELD, IL");
  }
  if (s.critical) {
    writeCritical(out, rng);
    out.line(s.carrier ? "      Carrier Lost" : "      Link Lost");
    if (!s.noEnd) out.line("******************");
    return;
  }
  writeSecurity(out, rng, s);
  if (s.newUser) out.line("      Question answered: NEWUSER.QUE");
  writeActivity(out, rng, s);
  if (s.carrier) out.line("      Carrier Lost");
  if (s.linkLost) out.line("      Link Lost");
  char line[128];
  // Minutes fall in 1 to 20 for local calls and 1 to 90 otherwise.
  std::snprintf(line, sizeof line, "      Minutes Used: %5d", 1 + rng.below(s.local ? 20 : 90));
  out.line(line);
  if (s.noEnd) return;
  std::snprintf(line, sizeof line, "      %s Off at normal logoff",
                name.substr(0, name.find(' ')).c_str());
  out.line(line);
}

// Spreads the day's calls over the day in order: times never go back within a day.
void writeDay(Output& out, Rng& rng, const Options& opt, const Date& d, int node) {
  char date[16];
  // Year 2001 is written as "01".
  std::snprintf(date, sizeof date, "%02d-%02d-%02d", d.month, d.day, d.year % 100);
  long calls = opt.callsPerDay;
  // Zero or fewer calls writes nothing, but writeLog still advances the date.
  if (calls <= 0) return;
  for (long i = 0; i < calls; ++i) {
    // Call i gets the slot from i*1440/calls up to the next call's start. With 20 calls each slot
    // is 72 minutes, so call 1 falls in 72 to 143. With 2000 calls, call 0 has span 0 and takes
    // minute 0 without a draw.
    long from = i * 1440 / calls;
    long span = (i + 1) * 1440 / calls - from;
    int minute = static_cast<int>(from + (span > 0 ? rng.below(static_cast<int>(span)) : 0));
    writeCall(out, rng, opt, date, minute, node);
  }
}

bool writeLog(const Options& opt, const std::string& path, int node) {
  std::FILE* file = std::fopen(path.c_str(), "wb");
  if (!file) {
    std::fprintf(stderr, "genlog: cannot write %s: %s\n", path.c_str(), std::strerror(errno));
    return false;
  }
  Output out(file, opt.lf);
  // Mixing in the node gives each node its own log, which the same options always reproduce.
  Rng rng{opt.seed * 1000003ULL + static_cast<std::uint64_t>(node)};
  Date d;
  // opt.start has already passed parseDate in parseArgs.
  parseDate(opt.start, d);
  out.line("=== Log started ===");
  // With size set, days are added until bytes() reaches it; otherwise exactly opt.days days are
  // written. The date advances on empty days too, leaving a gap in the log's dates.
  for (long day = 0; opt.size ? out.bytes() < opt.size : day < opt.days; ++day, advance(d)) {
    bool empty = opt.emptyEvery > 0 && day % opt.emptyEvery == opt.emptyEvery - 1;
    if (!empty) writeDay(out, rng, opt, d, node);
  }
  out.flush();
  bool ok = !out.failed() && std::fclose(file) == 0;
  if (!ok) std::fprintf(stderr, "genlog: error writing %s\n", path.c_str());
  return ok;
}

// Each line gets CR LF, or LF under --lf; only a failed open is reported here.
bool writeText(const std::string& path, const std::vector<std::string>& lines, bool lf) {
  std::FILE* file = std::fopen(path.c_str(), "wb");
  if (!file) {
    std::fprintf(stderr, "genlog: cannot write %s: %s\n", path.c_str(), std::strerror(errno));
    return false;
  }
  for (const std::string& l : lines) std::fprintf(file, "%s%s", l.c_str(), lf ? "\n" : "\r\n");
  return std::fclose(file) == 0;
}

void usage() {
  std::fprintf(
      stderr,
      "usage: genlog --out DIR [--nodes N] [--start mm-dd-yy] [--days N]\n"
      "              [--calls-per-day N] [--empty-every K] [--seed S] [--lf]\n"
      "              [--size BYTES] [--name CALLER] [--odd-names] [--no-flags] [--tidy]\n");
}

// Reads "--key value" pairs; false on anything it does not know.
bool parseArgs(int argc, char** argv, Options& opt) {
  // Flags without values are matched first. Every other key takes the next argument, and a key
  // with no argument after it fails the parse.
  for (int i = 1; i < argc; ++i) {
    std::string key = argv[i];
    if (key == "--lf") {
      opt.lf = true;
      continue;
    }
    if (key == "--odd-names") {
      opt.oddNames = true;
      continue;
    }
    if (key == "--no-flags") {
      opt.noFlags = true;
      continue;
    }
    if (key == "--tidy") {
      opt.tidy = true;
      continue;
    }
    if (i + 1 >= argc) return false;
    const char* v = argv[++i];
    // atoi and atol read a non-number as 0, so --nodes abc fails the range check below, while
    // --days abc gives zero days.
    if (key == "--out")
      opt.outDir = v;
    else if (key == "--nodes")
      opt.nodes = std::atoi(v);
    else if (key == "--start")
      opt.start = v;
    else if (key == "--days")
      opt.days = std::atol(v);
    else if (key == "--calls-per-day")
      opt.callsPerDay = std::atol(v);
    else if (key == "--empty-every")
      opt.emptyEvery = std::atol(v);
    else if (key == "--seed")
      opt.seed = std::strtoull(v, nullptr, 10);
    else if (key == "--size")
      opt.size = std::strtoull(v, nullptr, 10);
    else if (key == "--name")
      opt.name = v;
    else
      return false;
  }
  Date d;
  // Requires an output directory, 1 to 99 nodes and a start that parseDate accepts.
  return !opt.outDir.empty() && opt.nodes >= 1 && opt.nodes <= 99 && parseDate(opt.start, d);
}

}  // namespace

// Exits 2 on bad arguments, 1 on any write failure and 0 otherwise. --name applies only to a
// single node.
int main(int argc, char** argv) {
  Options opt;
  if (!parseArgs(argc, argv, opt)) {
    usage();
    return 2;
  }
  std::string dir = opt.outDir + "/";
  if (opt.nodes == 1) {
    if (!writeLog(opt, dir + opt.name, 1)) return 1;
  } else {
    std::vector<std::string> cfg;
    for (int n = 1; n <= opt.nodes; ++n) {
      std::string file = "NODE" + std::to_string(n) + ".LOG";
      if (!writeLog(opt, dir + file, n)) return 1;
      cfg.push_back(file);
    }
    if (!writeText(dir + "KORALOG.CFG", cfg, opt.lf)) return 1;
  }
  // Written after the logs, so a failure here returns 1 with the logs already on disk.
  if (!opt.noFlags &&
      !writeText(dir + "KORALOG.FLG",
                 {"X \"ACCESS DENIED\"", "P \"PASSWORD\"", "C \"CHAT\"", "D \"GAME.ZIP\""}, opt.lf))
    return 1;
  return 0;
}

// The command line: option matchers, the option table's effects, the long words, the usage
// text and the fatal start-up messages.
#include "cli/command_line.h"

#include <algorithm>
#include <climits>

#include "log/text_util.h"
#include "platform/platform.h"
#include "version.h"

namespace koralog {
namespace {

// The length of the common leading run of a and b, stopping at the shorter one: "NOLOCALX" and
// "NOLOCAL" share 7, "NOM" and "NOLOCAL" share 2.
std::size_t sharedPrefix(std::string_view a, std::string_view b) {
  std::size_t n = 0;
  while (n < a.size() && n < b.size() && a[n] == b[n]) ++n;
  return n;
}

// The index of the first word (from word 1; word 0 is the program's path) that agrees with
// keyword in more than the reduced minimum, or 0 when none does (word 0 is never a match).
std::size_t findCandidate(std::string_view keyword, int minLength, const WordList& list,
                          std::size_t& shared) {
  // A word is a candidate when it shares more than minLength - 1 characters with the keyword. For
  // "NOLOCAL" with minLength 3 that is more than 2, so "NOL" (3) qualifies and "NO" (2) does not.
  // The cap to the keyword's size means a minLength longer than the keyword can never be met,
  // since no word shares more than the keyword's length.
  std::size_t reduced = static_cast<std::size_t>(minLength - 1);
  reduced = std::min(reduced, keyword.size());
  for (std::size_t i = 1; i < list.size(); ++i) {
    // shared is overwritten for each word tried. It is left holding the returned word's prefix
    // length, which is the only value the callers read.
    shared = sharedPrefix(list[i], keyword);
    if (shared > reduced) return i;
  }
  return 0;
}

// Accepts one optional leading '-' followed by at least one digit. "", "-" and "+5" are all false.
bool isSignedDecimal(std::string_view text) {
  if (!text.empty() && text.front() == '-') text.remove_prefix(1);
  return !text.empty() &&
         std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// Reads an optional '-' and digits, saturating at the limits of a signed 16-bit number.
std::int16_t readInt16(std::string_view text) {
  // Only called after isSignedDecimal has passed, so text is non-empty and holds nothing but
  // digits after the sign.
  bool negative = text.front() == '-';
  if (negative) text.remove_prefix(1);
  long n = 0;
  // Capping at 100000 keeps the running value from overflowing on long digit strings while still
  // leaving it past the 16-bit range. The clamp then saturates: "99999999" becomes 100000 and then
  // 32767, and "-40000" becomes -32768.
  for (char c : text) n = std::min(n * 10 + (c - '0'), 100000L);
  if (negative) n = -n;
  return static_cast<std::int16_t>(
      std::clamp(n, static_cast<long>(INT16_MIN), static_cast<long>(INT16_MAX)));
}

void applyJump(std::int32_t& field, std::int16_t n) {
  // A count in KiB becomes bytes: MAJ=400 gives 409600. Zero or a negative count leaves the
  // current jump untouched, and 32767 * 1024 still fits in 32 bits.
  if (n > 0) field = static_cast<std::int32_t>(n) * 1024;
}

}  // namespace

WordMatch takeFlagWord(std::string_view keyword, int minLength, WordList& list) {
  if (keyword.empty() || minLength < 2) return WordMatch::BadKeyword;
  std::size_t shared = 0;
  std::size_t at = findCandidate(keyword, minLength, list, shared);
  if (at == 0) return WordMatch::Absent;
  // The candidate must end exactly where the shared prefix ends. "NOL=1" shares 3 of its 5 bytes,
  // so it is Malformed and stays in the list for the date word.
  if (list[at].size() != shared) return WordMatch::Malformed;
  // Erasing shifts the later words down, so each later matcher and the date word see only what is
  // left.
  list.erase(list.begin() + static_cast<std::ptrdiff_t>(at));
  return WordMatch::Taken;
}

WordMatch takeValueWord(std::string_view keyword, int minLength, std::int16_t& value,
                        WordList& list) {
  if (keyword.empty() || minLength < 2) return WordMatch::BadKeyword;
  std::size_t shared = 0;
  std::size_t at = findCandidate(keyword, minLength, list, shared);
  if (at == 0) return WordMatch::Absent;
  const std::string& word = list[at];
  // The '=' must come right after the shared prefix. "MAJOR=1" shares 3 with "MAJ" but has 'O' at
  // index 3, so it is Malformed, while "MAJ=5" passes with "5" as the number.
  if (shared >= word.size() || word[shared] != '=') return WordMatch::Malformed;
  std::string_view number = std::string_view(word).substr(shared + 1);
  if (number.empty()) return WordMatch::NoValue;
  if (!isSignedDecimal(number)) return WordMatch::BadValue;
  value = readInt16(number);
  list.erase(list.begin() + static_cast<std::ptrdiff_t>(at));
  return WordMatch::Taken;
}

std::string programDirectoryOf(const std::string& programPath) {
  // Either separator counts, and the cut keeps it, so file names can be appended straight on:
  // "/usr/bin/koralog" gives "/usr/bin/".
  std::size_t cut = programPath.find_last_of("/\\");
  return cut == std::string::npos ? std::string() : programPath.substr(0, cut + 1);
}

std::string startFilesDirectory(const std::string& programDirectory, const char* filesDirectory) {
  // An empty KORALOG_DIR is treated like an unset one.
  if (filesDirectory == nullptr || *filesDirectory == '\0') return programDirectory;
  std::string directory = filesDirectory;
  // directory is non-empty here, so back() is valid.
  if (!platform::isDirectorySeparator(directory.back())) {
    directory += platform::kPathRules.directorySeparator;
  }
  return directory;
}

namespace {

// True when the flag word was given (and is now taken out of the list). A refused word
// stays in the list, where it is taken for the date.
bool flagGiven(std::string_view keyword, int minLength, WordList& list) {
  return takeFlagWord(keyword, minLength, list) == WordMatch::Taken;
}

// The number of a KEY=number word, 0 when the word was not given or was refused.
std::int16_t valueGiven(std::string_view keyword, int minLength, WordList& list) {
  // The 0 a refused or absent word leaves behind is the value applyJump ignores.
  std::int16_t value = 0;
  return takeValueWord(keyword, minLength, value, list) == WordMatch::Taken ? value : 0;
}

// The jump sizes: defaults picked by LARGE, then the MAJ=, MIN= and MAX= overrides.
void takeJumpOptions(WordList& list, StartOptions& o) {
  // LARGE is applied first, so any MAJ=, MIN= or MAX= given alongside it overrides its defaults.
  if (flagGiven("LARGE", 5, list)) o.jumps = JumpSizes{409600, 204800, 81920};
  std::int16_t major = valueGiven("MAJ", 3, list);
  std::int16_t minor = valueGiven("MIN", 3, list);
  std::int16_t maxBack = valueGiven("MAX", 3, list);
  applyJump(o.jumps.major, major);
  applyJump(o.jumps.minor, minor);
  applyJump(o.jumps.maxBack, maxBack);
}

// Each matcher judges only the first word that agrees with its keyword. The keywords' minimum
// lengths keep "NO"-words apart: "NOM" shares just 2 with NOLOCAL.
void takeViewOptions(WordList& list, StartOptions& o) {
  if (flagGiven("NOLOCAL", 3, list)) o.showLocalCalls = false;
  if (flagGiven("ERRORS", 3, list)) o.firstList = ListKind::Critical;
  if (flagGiven("NOMOUSE", 3, list)) o.mouseOn = false;
  if (flagGiven("NEW", 3, list)) o.firstList = ListKind::NewUsers;  // NEW wins over ERRORS
  if (flagGiven("VIRTUAL", 4, list)) o.allNodes = true;
  if (flagGiven("FOLLOW", 3, list)) o.follow = true;
}

void takeVideoAndNode(WordList& list, StartOptions& o) {
  static const struct {
    const char* keyword;
    int option;
  } kVideo[] = {{"MONO", 3}, {"BIOS", 2}, {"SNOW", 1}};
  // The option codes are pushed in table order, one for each video word that was given.
  for (const auto& v : kVideo) {
    if (flagGiven(v.keyword, 4, list)) o.videoOptions.push_back(v.option);
  }
  std::int16_t node = 0;
  // nodeNumber keeps its earlier value unless a NODE= word is taken.
  if (takeValueWord("NODE", 4, node, list) == WordMatch::Taken) o.nodeNumber = node;
  // logIndex is nodeNumber - 1 with a floor of 0. NODE=3 gives index 2, and NODE=0 or NODE=-2
  // gives 0, while nodeNumber itself keeps what was given.
  o.logIndex = static_cast<std::size_t>(std::max(o.nodeNumber - 1, 0));
}

}  // namespace

StartOptions parseStartOptions(const WordList& words) {
  StartOptions o;
  WordList list = words;
  // An empty argument list gets an empty program path, so list[0] exists and the directory comes
  // out as "".
  if (list.empty()) list.emplace_back();
  // Only words from 1 on are upper-cased, which makes matching ignore case; the program path keeps
  // its own case.
  for (std::size_t i = 1; i < list.size(); ++i) list[i] = toUpperAscii(list[i]);
  o.programDirectory = programDirectoryOf(list[0]);
  takeJumpOptions(list, o);
  takeViewOptions(list, o);
  takeVideoAndNode(list, o);
  // The first word still left after every matcher is taken as the date, and that includes refused
  // option words such as "NOLOCALX". A '?' anywhere in it asks for the usage text.
  if (list.size() > 1) {
    o.dateWord = list[1];
    o.usageWanted = list[1].find('?') != std::string::npos;
  }
  if (o.usageWanted) o.mouseOn = false;
  return o;
}

namespace {

// A prefix test. compare fails when the word is shorter than key, and the value may be empty:
// "--to=" sets to to "".
bool takeValue(const std::string& word, std::string_view key, std::string& into) {
  if (word.compare(0, key.size(), key) != 0) return false;
  into = word.substr(key.size());
  return true;
}

// One long word into o; false when it is not one of ours.
bool takeLongWord(const std::string& word, LongOptions& o) {
  std::string value;
  // The bare words must match exactly. "--help=x" matches none of them and no value prefix, so it
  // becomes the error word.
  if (word == "--help")
    o.help = true;
  else if (word == "--version")
    o.version = true;
  else if (word == "--scan")
    o.scan = true;
  else if (takeValue(word, "--print=", value)) {
    o.printGiven = true;
    // print and format are lower-cased and name and find upper-cased, while from, to and top are
    // kept as typed.
    for (char& c : value) c = toLowerAscii(c);
    o.print = value;
  } else if (takeValue(word, "--name=", value))
    o.name = toUpperAscii(value);
  else if (takeValue(word, "--find=", value))
    o.find = toUpperAscii(value);
  else if (takeValue(word, "--from=", value))
    o.from = value;
  else if (takeValue(word, "--to=", value))
    o.to = value;
  else if (takeValue(word, "--top=", value))
    o.top = value;
  else if (takeValue(word, "--format=", value)) {
    for (char& c : value) c = toLowerAscii(c);
    o.format = value;
  } else
    return false;
  return true;
}

}  // namespace

LongOptions takeLongOptions(const WordList& words) {
  LongOptions o;
  for (std::size_t i = 0; i < words.size(); ++i) {
    const std::string& word = words[i];
    // Word 0 always goes to rest, even when it begins with "--", and the other words keep their
    // relative order there.
    if (i == 0 || word.compare(0, 2, "--") != 0) {
      o.rest.push_back(word);
      continue;
    }
    // Only the first unknown word is recorded. Scanning goes on regardless, so known words after
    // it still take effect.
    if (!takeLongWord(word, o) && o.error.empty()) o.error = word;
  }
  return o;
}

void showUsage(std::ostream& out) {
  out << " Format: KORALOG mm/dd/yy params\n"
         " Params: NOLocal - Do not show local calls\n"
         "         ERRors  - Show errors for the day\n"
         "         NEW     - Show new users\n"
         "         MONO    - Force mono attributes\n"
         "         NOMOUSE - Turn Off Mouse\n"
         "         SNOW    - Turn on snow elimination\n"
         "         BIOS    - Use slow BIOS screen writes\n"
         "         NODE=x  - Show node x log\n"
         "         VIRT    - Virtual log\n"
         "         FOLlow  - Follow the log as the BBS writes it\n"
         "         LARge   - Use Large Jump Values\n"
         " If no date is entered, the last date in\n"
         " the activity log will be used.\n"
         "\n Example: To view all new users for 10/02/91\n"
         "          excluding all local activity-type:\n"
         "\n          KORALOG 10/02/91 NEW NOL\n";
}

void showLongOptions(std::ostream& out) {
  out << "\n More params (n in KiB, the date search's jumps):\n"
         "         MAJ=n   - Coarse jump\n"
         "         MIN=n   - Fine jump\n"
         "         MAX=n   - Extra distance of backward jumps\n"
         "         ?       - Show the params above and end\n"
         "\n Without a terminal (for scripts), with the params above:\n"
         "         --print=day       - Write the day's calls\n"
         "         --print=errors    - Write the day's errors and suspicious activity\n"
         "         --print=new       - Write the day's new users\n"
         "         --print=downloads - Write the day's downloads\n"
         "         --print=uploads   - Write the day's uploads\n"
         "         --print=totals    - Write the day's totals\n"
         "         --print=hours     - Write the day's calls per hour\n"
         "         --print=user      - Write the calls of --name=\n"
         "         --print=text      - Write the lines holding --find=\n"
         "         --print=report    - Write the report of a range of days (default: the\n"
         "                             30 days ending at the log's last date)\n"
         "         --name=NAME       - The user --print=user looks for\n"
         "         --find=TEXT       - The text --print=text looks for\n"
         "         --from=DATE       - The first date searched or written (default: the\n"
         "                             log's first; day lists: every day from there on)\n"
         "         --to=DATE         - The last date searched or written (default: the log's\n"
         "                             last; a search with VIRT reads every node log whole)\n"
         "         --format=text     - The lists as text (the default), or csv or json\n"
         "                             (CSV with a header row, or one JSON object a line);\n"
         "                             the report as text, ansi, json or html\n"
         "         --top=N           - Entries in each of the report's rankings (10)\n"
         "         --help            - Show this text\n"
         "         --version         - Show the version\n"
         "\n Dates (the date word, --from=, --to=): m/d/yy, mm/dd/yy, mm/dd/yyyy or\n"
         " yyyy-mm-dd; yy 80-99 is 1980-1999, 00-79 is 2000-2079.\n"
         "\n Exit codes:\n"
         "         0  Done: the viewer quit, or the list written (an empty search or\n"
         "            special list too, with its message on standard error)\n"
         "         1  The log or a configuration file not found or unreadable, an\n"
         "            invalid KORALOG.FLG line, a word or date that is none, or no\n"
         "            terminal the viewer can use\n"
         "         2  Not enough memory for the calls of a day\n"
         "         3  No calls on the date, or in the range, asked for\n"
         "         4  The list or the search was cut short by the call slots\n"
         "         5  The log changed while it was read; the output may be incomplete\n"
         "\n KORALOG.CFG and KORALOG.FLG are read beside the program, or in the\n"
         " directory KORALOG_DIR names. More in the manual page: man koralog\n";
}

void writeVersion(std::ostream& out) { out << "koralog " << kVersion << "\n"; }

void writeBadLongOption(std::ostream& err, const std::string& word) {
  err << "koralog: unknown option " << word << "\n"
      << "Try 'koralog --help' for the options.\n";
}

}  // namespace koralog

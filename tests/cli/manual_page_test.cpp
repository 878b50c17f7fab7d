// The manual page and the install step: groff shows the page without a warning, the page
// and --help name the same option words, and the install step of the build directory puts
// the program and the page under a prefix.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <iterator>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "temp_dir.h"
#include "version.h"

namespace koralog {
namespace {

using testing::TempDir;

const std::string kManualPage = std::string(KORALOG_SOURCE_DIR) + "/docs/koralog.1";

struct CommandRun {
  int code = -1;
  std::string out;
};

// Runs a shell command and captures its standard output.
CommandRun runCommand(const std::string& command) {
  CommandRun run;
  FILE* pipe = popen(command.c_str(), "r");
  if (pipe == nullptr) return run;
  char buffer[4096];
  std::size_t n = 0;
  while ((n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0) run.out.append(buffer, n);
  int status = pclose(pipe);
  run.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return run;
}

std::string readFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

std::vector<std::string> linesOf(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

// An option word as both texts write it, for comparing: a value's placeholder cut after
// its '=' (NODE=x and NODE=n are NODE=), the words without "--" in capitals; the list words
// of --print= stay whole.
std::string normalised(std::string word) {
  const bool isLong = word.rfind("--", 0) == 0;
  if (std::size_t eq = word.find('='); eq != std::string::npos && word.rfind("--print=", 0) != 0)
    word.erase(eq + 1);
  if (!isLong)
    for (char& c : word) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return word;
}

// The first word of each "WORD - what it does" line of --help.
std::vector<std::string> helpOptionWords(const std::string& help) {
  static const std::regex kOptionLine(R"(^\s*(?:Params:\s+)?(\S+)\s+- )");
  std::vector<std::string> words;
  std::smatch m;
  for (const std::string& line : linesOf(help))
    if (std::regex_search(line, m, kOptionLine)) words.push_back(normalised(m[1]));
  return words;
}

// A tag line's first argument without the roff escapes: ".BI \-\-print= list" -> "--print=".
std::string tagWord(const std::string& line) {
  std::istringstream in(line);
  std::string macro, word;
  in >> macro >> word;
  if (!word.empty() && word.front() == '"') word = word.substr(1, word.find('"', 1) - 1);
  word = std::regex_replace(word, std::regex(R"(\\-)"), "-");
  return std::regex_replace(word, std::regex(R"(\\f[BIRP])"), "");
}

// The option words of the page: the tags of the OPTIONS section's paragraphs (the line
// after each .TP), each with the "shortest form" its paragraph names, if any. The list
// words in the indented block after --print= stand for --print=WORD.
std::map<std::string, std::string> manualOptionWords(const std::string& page) {
  static const std::regex kShortest(R"(shortest form ([A-Z]+))");
  std::map<std::string, std::string> words;
  std::string last;
  bool inOptions = false, inPrintList = false, tagNext = false;
  for (const std::string& line : linesOf(page)) {
    if (line.rfind(".SH", 0) == 0) inOptions = line == ".SH OPTIONS";
    if (!inOptions) continue;
    if (line == ".RE") inPrintList = false;
    std::smatch m;
    if (tagNext) {
      std::string word = tagWord(line);
      inPrintList = inPrintList || word == "--print=";
      last = normalised(inPrintList && word != "--print=" ? "--print=" + word : word);
      if (word != "--print=") words[last];
    } else if (std::regex_search(line, m, kShortest) && words.count(last)) {
      words[last] = m[1];
    }
    tagNext = line == ".TP";
  }
  return words;
}

TEST(ManualPageTest, GroffShowsItWithoutWarnings) {
  if (runCommand("command -v groff").code != 0) GTEST_SKIP() << "groff missing";
  CommandRun run = runCommand("groff -ww -man -Tutf8 '" + kManualPage + "' 2>&1 >/dev/null");
  EXPECT_EQ(run.code, 0);
  EXPECT_EQ(run.out, "") << "groff's warnings";
  std::set<std::string> sections;
  for (const std::string& line : linesOf(readFile(kManualPage)))
    if (line.rfind(".SH ", 0) == 0) sections.insert(line.substr(4));
  for (const char* wanted : {"NAME", "SYNOPSIS", "DESCRIPTION", "OPTIONS", "\"PRINT MODE\"", "KEYS",
                             "FILES", "ENVIRONMENT", "\"EXIT STATUS\"", "EXAMPLES"})
    EXPECT_EQ(sections.count(wanted), 1u) << wanted;
}

// --help writes the shortest accepted form of VIRTUAL, the page the whole word and its
// shortest form: each word of --help must be one word of the page or its shortest form,
// and every word of the page be named by --help.
TEST(ManualPageTest, ListsTheOptionsOfHelp) {
  CommandRun help = runCommand(std::string("'") + KORALOG_BINARY_DIR + "/koralog' --help");
  ASSERT_EQ(help.code, 0);
  const std::map<std::string, std::string> manual = manualOptionWords(readFile(kManualPage));
  ASSERT_GT(manual.size(), 20u) << "the OPTIONS section was not read";
  std::set<std::string> named;
  for (const std::string& word : helpOptionWords(help.out)) {
    std::size_t matches = 0;
    for (const auto& [whole, shortest] : manual) {
      if (word != whole && word != shortest) continue;
      ++matches;
      named.insert(whole);
    }
    EXPECT_EQ(matches, 1u) << word << " of --help in the manual page";
  }
  for (const auto& entry : manual)
    EXPECT_EQ(named.count(entry.first), 1u) << entry.first << " not in --help";
}

// `make install` runs this install step with its own prefix.
TEST(InstallTest, ProgramAndManualPageGoUnderThePrefix) {
  TempDir prefix;
  CommandRun run = runCommand(std::string("'") + KORALOG_CMAKE_COMMAND + "' --install '" +
                              KORALOG_BINARY_DIR + "' --prefix '" + prefix.path() + "' 2>&1");
  ASSERT_EQ(run.code, 0) << run.out;
  const std::string program = prefix.file("bin/koralog");
  EXPECT_EQ(access(program.c_str(), X_OK), 0) << program;
  EXPECT_EQ(runCommand("'" + program + "' --version").out,
            std::string("koralog ") + kVersion + "\n");
  // The page as the build made it: the source with the version put in.
  std::string page = readFile(kManualPage);
  const std::string placeholder = "@PROJECT_VERSION@";
  ASSERT_NE(page.find(".TH KORALOG 1 \"\" \"koralog " + placeholder + "\""), std::string::npos);
  page.replace(page.find(placeholder), placeholder.size(), kVersion);
  EXPECT_EQ(page.find('@'), std::string::npos) << "one placeholder, the version";
  EXPECT_EQ(readFile(prefix.file("share/man/man1/koralog.1")), page);
}

}  // namespace
}  // namespace koralog

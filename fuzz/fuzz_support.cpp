// The fuzz targets' shared helpers: the scratch directory, the input's sections, the output
// checks and the failure report.
#include "fuzz_support.h"

#include <fcntl.h>
#include <stdlib.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <system_error>

#include "log/call_record.h"

namespace koralog::fuzz {

namespace {

// The scratch directory: made and entered once, removed with everything in it at the end.
class ScratchDir {
 public:
  ScratchDir() {
    const char* tmp = std::getenv("TMPDIR");
    std::string pattern =
        std::string(tmp != nullptr && *tmp != '\0' ? tmp : "/tmp") + "/koralog-fuzz-XXXXXX";
    if (mkdtemp(pattern.data()) == nullptr) fail("cannot make a scratch directory", pattern);
    path_ = pattern + "/";
  }
  ~ScratchDir() {
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
  }
  ScratchDir(const ScratchDir&) = delete;
  ScratchDir& operator=(const ScratchDir&) = delete;
  const std::string& path() const { return path_; }

 private:
  std::string path_;
};

// The length of the UTF-8 sequence that starts with lead, 0 for a byte no sequence starts
// with.
std::size_t sequenceLength(unsigned char lead) {
  if (lead < 0x80) return 1;
  if (lead >= 0xC2 && lead <= 0xDF) return 2;
  if (lead >= 0xE0 && lead <= 0xEF) return 3;
  if (lead >= 0xF0 && lead <= 0xF4) return 4;
  return 0;
}

// The code point of the sequence at text[i..i+n), or -1 when it is malformed, overlong, a
// surrogate or beyond U+10FFFF.
long decode(std::string_view text, std::size_t i, std::size_t n) {
  auto lead = static_cast<unsigned char>(text[i]);
  long cp = n == 1 ? lead : lead & (0x7F >> n);
  for (std::size_t k = 1; k < n; ++k) {
    auto next = static_cast<unsigned char>(text[i + k]);
    if ((next & 0xC0) != 0x80) return -1;
    cp = (cp << 6) | (next & 0x3F);
  }
  static const long kSmallest[] = {0, 0, 0x80, 0x800, 0x10000};
  if (cp < kSmallest[n] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return -1;
  return cp;
}

std::string escaped(std::string_view text) {
  std::string out;
  for (char c : text) {
    auto byte = static_cast<unsigned char>(c);
    if (byte >= 32 && byte < 127 && byte != '\\') {
      out += c;
    } else {
      char hex[8];
      std::snprintf(hex, sizeof hex, "\\x%02X", byte);
      out += byte == '\n' ? std::string("\\n\n") : std::string(hex);
    }
  }
  return out;
}

// The directory the process started in, kept open so that a failure can go back to it
// before libFuzzer writes the crashing input there (as a relative path).
int startDir() {
  static const int fd = ::open(".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  return fd;
}

void backToStartDir() {
  if (startDir() >= 0) (void)::fchdir(startDir());
}

}  // namespace

const std::string& workDir() {
  startDir();
  static ScratchDir dir;
  return dir.path();
}

InWorkDir::InWorkDir() : previous_(::open(".", O_RDONLY | O_DIRECTORY | O_CLOEXEC)) {
  if (previous_ < 0 || ::chdir(workDir().c_str()) != 0) fail("cannot enter", workDir());
}

InWorkDir::~InWorkDir() {
  if (::fchdir(previous_) != 0) fail("cannot go back to the starting directory");
  ::close(previous_);
}

void writeFile(const std::string& name, std::string_view bytes) {
  std::ofstream out(workDir() + name, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  if (!out) fail("cannot write " + name);
}

void removeFile(const std::string& name) {
  std::error_code ignored;
  std::filesystem::remove(workDir() + name, ignored);
}

std::uint8_t InputCursor::byte() {
  if (next_ >= text_.size()) return 0;
  return static_cast<std::uint8_t>(text_[next_++]);
}

std::string_view InputCursor::take(std::size_t n) {
  std::string_view part = text_.substr(next_, n);
  next_ += part.size();
  return part;
}

std::vector<std::string_view> sections(std::string_view text, std::size_t most) {
  std::vector<std::string_view> parts;
  constexpr std::string_view kSeparator = "\n%%\n";
  while (parts.size() + 1 < most) {
    std::size_t at = text.find(kSeparator);
    if (at == std::string_view::npos) break;
    parts.push_back(text.substr(0, at + 1));
    text.remove_prefix(at + kSeparator.size());
  }
  parts.push_back(text);
  return parts;
}

std::string withCrLf(std::string_view text) {
  std::string out;
  out.reserve(text.size() + text.size() / 16);
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '\n' && (i == 0 || text[i - 1] != '\r')) out += '\r';
    out += text[i];
  }
  return out;
}

std::vector<std::string> headerDates(std::string_view log) {
  constexpr std::size_t kPiece = 120;
  std::vector<std::string> dates;
  while (!log.empty()) {
    std::size_t end = log.substr(0, kPiece + 1).find('\n');
    std::size_t text = std::min(log.size(), kPiece);  // the piece's characters
    std::size_t length = text;                        // and with its line end
    std::size_t consumed = text;
    if (end != std::string_view::npos) {
      std::size_t before = end > 0 && log[end - 1] == '\r' ? end - 1 : end;
      if (before < kPiece) {
        text = before;
        length = before + 1;
        consumed = end + 1;
      }
    }
    std::string_view piece = log.substr(0, text);
    if (length > 23 && piece[2] == '-' && piece.find('(', 22) != std::string_view::npos &&
        koralog::isRealDate(piece.data()))
      dates.emplace_back(piece.substr(0, 8));
    log.remove_prefix(consumed);
  }
  return dates;
}

bool validUtf8(std::string_view text) {
  for (std::size_t i = 0; i < text.size();) {
    std::size_t n = sequenceLength(static_cast<unsigned char>(text[i]));
    if (n == 0 || i + n > text.size() || decode(text, i, n) < 0) return false;
    i += n;
  }
  return true;
}

bool safeForTerminal(std::string_view text) {
  for (std::size_t i = 0; i < text.size();) {
    std::size_t n = sequenceLength(static_cast<unsigned char>(text[i]));
    if (n == 0 || i + n > text.size()) return false;
    long cp = decode(text, i, n);
    bool control = (cp < 32 && cp != '\n') || (cp >= 0x7F && cp < 0xA0);
    if (cp < 0 || control) return false;
    i += n;
  }
  return true;
}

namespace {

// Whether each byte's code page 437 glyph is a printable character, encoded as valid UTF-8:
// the screen shows cells through this mapping, so it is judged once per process.
std::array<bool, 256> glyphTable() {
  std::array<bool, 256> shown{};
  for (int byte = 0; byte < 256; ++byte) {
    char32_t cp = kit::cp437ToUnicode(static_cast<unsigned char>(byte));
    bool control = cp < 0x20 || (cp >= 0x7F && cp < 0xA0);
    std::string utf8;
    kit::appendUtf8(utf8, cp);
    shown[static_cast<std::size_t>(byte)] = !control && validUtf8(utf8);
  }
  return shown;
}

}  // namespace

std::string screenFault(const kit::Screen& screen) {
  static const std::array<bool, 256> shown = glyphTable();
  for (int row = 0; row < kit::kScreenRows; ++row) {
    for (int col = 0; col < kit::kScreenCols; ++col) {
      std::uint8_t byte = screen.at(row, col).ch;
      if (!shown[byte])
        return "row " + std::to_string(row) + " col " + std::to_string(col) + " byte " +
               std::to_string(byte);
    }
  }
  return "";
}

void fail(const std::string& what, std::string_view text) {
  std::fprintf(stderr, "\n*** koralog fuzz check failed: %s\n", what.c_str());
  if (!text.empty()) std::fprintf(stderr, "--- text concerned:\n%s\n---\n", escaped(text).c_str());
  std::fflush(stderr);
  backToStartDir();
  std::abort();
}

void backToStartDirForReport() { backToStartDir(); }

void writeSampleBbs() {
  std::string command = std::string(KORALOG_GENLOG) + " --out " + workDir() +
                        " --nodes 3 --start 12-29-99 --days 5 --calls-per-day 7"
                        " --empty-every 4 --odd-names --seed 11";
  if (std::system(command.c_str()) != 0) fail("genlog failed", command);
}

}  // namespace koralog::fuzz

// The sanitizers call these just before their report, and libFuzzer writes the input after
// it: back in the starting directory, a relative artifact path means what it meant there.
extern "C" void __asan_on_error() { koralog::fuzz::backToStartDirForReport(); }
extern "C" void __ubsan_on_report() { koralog::fuzz::backToStartDirForReport(); }

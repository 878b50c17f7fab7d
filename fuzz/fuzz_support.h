// What the fuzz targets share: a scratch directory of the process's own (the program opens
// CALLER in the current directory and its configuration files beside its own path), the
// input taken apart into choices and file sections, the checks on what the program writes,
// and the report of a failed check.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "kit/screen.h"

namespace koralog::fuzz {

// The process's scratch directory, with a trailing '/': made under $TMPDIR (or /tmp) on the
// first call and removed when the process ends. A function-local object, because
// libFuzzer's entry point takes no state of its own.
const std::string& workDir();

// The scratch directory as the current directory while one input runs (the program opens
// CALLER there); libFuzzer's own relative paths need the directory it was started in back.
class InWorkDir {
 public:
  InWorkDir();
  ~InWorkDir();
  InWorkDir(const InWorkDir&) = delete;
  InWorkDir& operator=(const InWorkDir&) = delete;

 private:
  int previous_;
};
// Writes bytes to a file of the scratch directory, or removes the file.
void writeFile(const std::string& name, std::string_view bytes);
void removeFile(const std::string& name);

// Reads the input from its front: one byte per choice, then the rest as file text.
class InputCursor {
 public:
  InputCursor(const std::uint8_t* data, std::size_t size)
      : text_(reinterpret_cast<const char*>(data), size) {}
  // The next byte, 0 once the input is used up.
  std::uint8_t byte();
  // The next n bytes, fewer at the end of the input.
  std::string_view take(std::size_t n);
  std::string_view rest() const { return text_.substr(next_); }

 private:
  std::string_view text_;
  std::size_t next_ = 0;
};

// The sections of text between lines that hold "%%" alone, at most `most` of them (the
// last takes the rest, separators included).
std::vector<std::string_view> sections(std::string_view text, std::size_t most);
// Every '\n' not already after a '\r' becomes "\r\n", as a DOS BBS writes its files.
std::string withCrLf(std::string_view text);
// The dates (the first 8 characters) of the call headers among the pieces the log reader
// hands out (a line of up to 120 characters without its CR LF or LF, a longer one cut every
// 120): a piece with a real date, more than 23 characters with its line end and a '(' from
// column 22. A model of the reader written apart from it, for the fuzz targets' checks.
std::vector<std::string> headerDates(std::string_view log);

// True when text is valid UTF-8 (no overlong forms, no surrogates, nothing above U+10FFFF).
bool validUtf8(std::string_view text);
// True when text is valid UTF-8 and holds no control character but the line end '\n': no
// byte below 32, no DEL and no C1 control (U+0080 to U+009F, such as the 8-bit CSI).
bool safeForTerminal(std::string_view text);
// The first cell of the screen whose code page 437 glyph is a control character or is not
// encoded as valid UTF-8, as "row R col C byte B"; "" when every cell shows a glyph.
std::string screenFault(const kit::Screen& screen);

// Writes what failed and the text concerned (escaped) to standard error and aborts, so
// libFuzzer keeps the input as a crash.
[[noreturn]] void fail(const std::string& what, std::string_view text = {});

// Goes back to the directory the process started in (for the sanitizers' report hooks).
void backToStartDirForReport();

// Writes a small BBS with genlog into the scratch directory: three node logs of a few days
// around the change of century (some names with control and high bytes), KORALOG.CFG
// naming them, and KORALOG.FLG.
void writeSampleBbs();

}  // namespace koralog::fuzz

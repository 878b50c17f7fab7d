// The platform interface on Windows: files through CreateFileW with every sharing mode (the
// BBS keeps its log open for writing), positioned reads through ReadFile with an offset,
// UTF-8 in the program and UTF-16 at the system's calls.
// shellapi.h needs the types windows.h declares first.
// clang-format off
#include <windows.h>
#include <shellapi.h>
// clang-format on

#include <fcntl.h>
#include <io.h>

#include <atomic>
#include <cerrno>
#include <cstdio>

#include "platform/platform.h"

namespace koralog::platform {

namespace {

HANDLE toHandle(FileHandle file) { return reinterpret_cast<HANDLE>(file); }

// Text the program holds as UTF-8; a path read from a file written in the system's ANSI code
// page is not valid UTF-8 and is taken in that code page instead.
std::wstring wideText(const std::string& text) {
  if (text.empty()) return {};
  auto length = static_cast<int>(text.size());
  UINT codePage = CP_UTF8;
  int n = MultiByteToWideChar(codePage, MB_ERR_INVALID_CHARS, text.data(), length, nullptr, 0);
  if (n <= 0) {
    codePage = CP_ACP;
    n = MultiByteToWideChar(codePage, 0, text.data(), length, nullptr, 0);
  }
  if (n <= 0) return {};
  std::wstring wide(static_cast<std::size_t>(n), L'\0');
  MultiByteToWideChar(codePage, 0, text.data(), length, wide.data(), n);
  return wide;
}

std::string utf8Text(const wchar_t* text, std::size_t length) {
  if (length == 0) return {};
  auto wideLength = static_cast<int>(length);
  int n = WideCharToMultiByte(CP_UTF8, 0, text, wideLength, nullptr, 0, nullptr, nullptr);
  if (n <= 0) return {};
  std::string out(static_cast<std::size_t>(n), '\0');
  WideCharToMultiByte(CP_UTF8, 0, text, wideLength, out.data(), n, nullptr, nullptr);
  return out;
}

// The errno value the rest of the program knows for a failed open.
int errnoOf(DWORD error) {
  switch (error) {
    case ERROR_FILE_NOT_FOUND:
    case ERROR_PATH_NOT_FOUND:
    case ERROR_INVALID_NAME:
    case ERROR_INVALID_DRIVE:
    case ERROR_BAD_NETPATH:
    case ERROR_BAD_NET_NAME:
      return ENOENT;
    case ERROR_ACCESS_DENIED:
    case ERROR_SHARING_VIOLATION:
    case ERROR_LOCK_VIOLATION:
      return EACCES;
    case ERROR_FILENAME_EXCED_RANGE:
      return ENAMETOOLONG;
    default:
      return EIO;
  }
}

}  // namespace

// FILE_FLAG_BACKUP_SEMANTICS lets a directory open too, so that it is refused as not a
// regular file rather than as a denied access; a device (CON, NUL, COM1) is a character
// file, a pipe a pipe, and both are refused the same way.
FileHandle openRegularFile(const std::string& path, int& error) {
  HANDLE h = CreateFileW(
      wideText(path).c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
      nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL | FILE_FLAG_BACKUP_SEMANTICS, nullptr);
  if (h == INVALID_HANDLE_VALUE) {
    error = errnoOf(GetLastError());
    return kNoFile;
  }
  BY_HANDLE_FILE_INFORMATION info{};
  bool regular = GetFileType(h) == FILE_TYPE_DISK && GetFileInformationByHandle(h, &info) &&
                 (info.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) == 0;
  if (!regular) {
    CloseHandle(h);
    error = kNotRegularFile;
    return kNoFile;
  }
  error = 0;
  return reinterpret_cast<FileHandle>(h);
}

void closeFile(FileHandle file) { CloseHandle(toHandle(file)); }

// A read with an offset in its OVERLAPPED reads there on a synchronous handle, whatever
// the other threads read meanwhile.
long long readAt(FileHandle file, char* out, std::size_t n, std::int64_t offset) {
  OVERLAPPED at{};
  at.Offset = static_cast<DWORD>(static_cast<std::uint64_t>(offset) & 0xFFFFFFFFu);
  at.OffsetHigh = static_cast<DWORD>(static_cast<std::uint64_t>(offset) >> 32);
  DWORD want = n > 0x40000000u ? 0x40000000u : static_cast<DWORD>(n);
  DWORD got = 0;
  if (ReadFile(toHandle(file), out, want, &got, &at)) return got;
  return GetLastError() == ERROR_HANDLE_EOF ? 0 : -1;
}

std::optional<std::int64_t> fileSize(FileHandle file) {
  LARGE_INTEGER size{};
  if (!GetFileSizeEx(toHandle(file), &size)) return std::nullopt;
  return static_cast<std::int64_t>(size.QuadPart);
}

std::optional<FileIdentity> fileIdentity(FileHandle file) {
  BY_HANDLE_FILE_INFORMATION info{};
  if (!GetFileInformationByHandle(toHandle(file), &info)) return std::nullopt;
  std::uint64_t index = (std::uint64_t{info.nFileIndexHigh} << 32) | info.nFileIndexLow;
  return FileIdentity{info.dwVolumeSerialNumber, index};
}

bool isExecutableFile(const std::string& path) {
  DWORD attributes = GetFileAttributesW(wideText(path).c_str());
  return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) == 0;
}

std::optional<std::string> modulePath() {
  std::wstring path(MAX_PATH, L'\0');
  for (;;) {
    DWORD n = GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size()));
    if (n == 0) return std::nullopt;
    if (n < path.size()) return utf8Text(path.data(), n);
    if (path.size() >= 32768) return std::nullopt;
    path.resize(path.size() * 2);
  }
}

std::vector<std::string> programArguments(int argc, char** argv) {
  int count = 0;
  LPWSTR* words = CommandLineToArgvW(GetCommandLineW(), &count);
  if (words == nullptr) return std::vector<std::string>(argv, argv + argc);
  std::vector<std::string> out;
  for (int i = 0; i < count; ++i) out.push_back(utf8Text(words[i], wcslen(words[i])));
  LocalFree(words);
  return out;
}

std::optional<std::string> environmentVariable(const char* name) {
  std::wstring wideName = wideText(name);
  DWORD n = GetEnvironmentVariableW(wideName.c_str(), nullptr, 0);
  if (n == 0) return std::nullopt;
  std::wstring value(n, L'\0');
  n = GetEnvironmentVariableW(wideName.c_str(), value.data(), n);
  return utf8Text(value.data(), n);
}

namespace {

// The console's output code page before the program set UTF-8; 0 while nothing is to be
// given back. A handler of Ctrl-C and Ctrl-Break gives it back too, before the system ends
// the program.
std::atomic<UINT> savedCodePage = 0;

void restoreCodePage() {
  UINT page = savedCodePage.exchange(0);
  if (page != 0) SetConsoleOutputCP(page);
}

BOOL WINAPI onConsoleBreak(DWORD event) {
  if (event == CTRL_C_EVENT || event == CTRL_BREAK_EVENT || event == CTRL_CLOSE_EVENT) {
    restoreCodePage();
  }
  return FALSE;  // the next handler (the system's) ends the program
}

}  // namespace

ProgramStreams::ProgramStreams() {
  _setmode(_fileno(stdout), _O_BINARY);
  _setmode(_fileno(stderr), _O_BINARY);
  UINT page = GetConsoleOutputCP();
  if (page != 0 && page != CP_UTF8 && SetConsoleOutputCP(CP_UTF8)) {
    savedCodePage = page;
    SetConsoleCtrlHandler(onConsoleBreak, TRUE);
  }
}

ProgramStreams::~ProgramStreams() {
  std::fflush(stdout);
  std::fflush(stderr);
  restoreCodePage();
  SetConsoleCtrlHandler(onConsoleBreak, FALSE);
}

}  // namespace koralog::platform

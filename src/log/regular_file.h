// Opening the files the program reads: the logs, KORALOG.CFG and KORALOG.FLG. Only a regular
// file is one of them. The open never waits, so a FIFO or a device named by mistake (or a
// link to one) gives a reason at once instead of holding the program up or being read
// forever; the reason is then told in words.
#pragma once

#include <string>

#include "platform/platform.h"

namespace koralog {

// The open's error when the path names something other than a regular file (never an errno).
using platform::kNotRegularFile;

// Opens path read-only, shared with a writer, and keeps it only when it is a regular file.
// Returns the handle (on POSIX a blocking, close-on-exec descriptor), or kNoFile with error
// set to errno or kNotRegularFile.
using platform::openRegularFile;

// True when the error says nothing is there, which the program reports as "not found".
bool isMissingFile(int error);

// The error as a phrase: the system's text ("Permission denied"), or "not a regular file".
std::string openErrorText(int error);

}  // namespace koralog

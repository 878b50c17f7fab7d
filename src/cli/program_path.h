// Where the program was started from. KORALOG.CFG and KORALOG.FLG are read beside the
// program, so a command typed without a directory must be looked up in PATH as the shell
// looked it up, or the current directory would be taken for the program's own.
#pragma once

#include <string>

#include "platform/platform.h"

namespace koralog {

// The program's path as the shell ran it. A command holding a '/' (on Windows also a '\' or
// a drive's ':') is returned as typed (a symbolic link is not followed, so a link placed in a
// BBS directory reads that directory's files). Otherwise pathVariable is searched as a shell
// does: entries split at ':' (Windows: ';'), an empty entry the current directory ("./"),
// the first holding an executable file of the command's name (Windows: with ".exe" added
// when it has none) wins and the entry joined to that name is returned; the command
// unchanged when none does.
std::string commandPath(const std::string& command, const std::string& pathVariable,
                        const platform::PathRules& rules = platform::kPathRules);

// The program's own path: the file the system loaded where it can tell (Windows), else the
// command looked up in PATH.
std::string programPath(const std::string& command);

}  // namespace koralog

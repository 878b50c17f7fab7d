// Where the program was started from. KORALOG.CFG and KORALOG.FLG are read beside the
// program, so a command typed without a directory must be looked up in PATH as the shell
// looked it up, or the current directory would be taken for the program's own.
#pragma once

#include <string>

namespace koralog {

// The program's path as the shell ran it. A command holding a '/' is returned as typed (a
// symbolic link is not followed, so a link placed in a BBS directory reads that directory's
// files). Otherwise pathVariable is searched as a shell does: entries split at ':', an empty
// entry the current directory ("./"), the first holding an executable regular file of the
// command's name wins and the entry joined to the name is returned; the command unchanged
// when none does.
std::string commandPath(const std::string& command, const std::string& pathVariable);

}  // namespace koralog

// Runs of the print mode whose log the BBS cuts short or writes anew while they read it:
// they write what they could read, say so on standard error and end with exit code 5; a log
// that only grew is no change. And a search stopped by the call slots ends with exit code 4,
// as a list cut short does.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "cli/print_mode.h"
#include "log/start_failures.h"
#include "viewer/temp_bbs.h"

namespace koralog {
namespace {

using namespace koralog::testing;

constexpr const char* kChanged =
    "The log changed while it was read; the output may be incomplete\n";

std::string calls(const std::string& date, int count, const std::string& name = "") {
  std::string text;
  for (int i = 0; i < count; ++i) {
    char time[8];
    std::snprintf(time, sizeof time, "%02d:%02d", i / 60 % 24, i % 60);
    text += date + " (" + time + ")  " + (name.empty() ? "CALLER " + std::to_string(i) : name) +
            " (2400)\n      Minutes Used:    5\n      X Off at normal logoff\n";
  }
  return text;
}

struct PrintResult {
  int code;
  std::string out, err;
};

PrintResult print(const TempBbs& bbs, const std::vector<std::string>& typed, std::size_t slots,
                  const std::function<void()>& change) {
  WordList words{bbs.program()};
  words.insert(words.end(), typed.begin(), typed.end());
  std::ostringstream out, err;
  PrintHooks hooks{change};
  int code = runPrintMode(words, out, err, slots, {}, hooks);
  return {code, out.str(), err.str()};
}

TEST(LogChangedTest, ExportsAndSearchesSayTheLogChanged) {
  const std::string log = calls("03-08-94", 40) + calls("03-09-94", 40) + calls("03-10-94", 40);
  struct Case {
    const char* what;
    std::function<void()> change;
    bool changed;
  } cases[] = {
      {"untouched", [] {}, false},
      {"grown", [] { std::ofstream("CALLER", std::ios::app) << calls("03-11-94", 5); }, false},
      {"truncated", [] { std::filesystem::resize_file("CALLER", 2000); }, true},
      {"emptied", [] { std::filesystem::resize_file("CALLER", 0); }, true},
      {"written anew under its name",
       [] {
         std::ofstream("CALLER.NEW")
             << calls("03-08-94", 2) + calls("03-09-94", 2) + calls("03-10-94", 50);
         std::filesystem::rename("CALLER.NEW", "CALLER");
       },
       true},
      {"removed", [] { std::filesystem::remove("CALLER"); }, true},
  };
  const std::vector<std::string> requests[] = {
      {"--print=day", "--format=csv", "--from=03/08/94"},
      {"--print=day", "--format=json", "--from=03/08/94", "--to=03/10/94"},
      {"--print=user", "--name=CALLER 3"},
      {"--print=text", "--find=caller 1"},
      {"--print=day", "--from=03/08/94"},
  };
  for (const Case& c : cases) {
    for (const std::vector<std::string>& request : requests) {
      SCOPED_TRACE(std::string(c.what) + ": " + request[0] + " " + request[1]);
      TempBbs bbs;
      bbs.writeDos("CALLER", log);
      PrintResult run = print(bbs, request, kMostSlots, c.change);
      EXPECT_EQ(run.code, c.changed ? kExitLogChanged : kExitOk) << run.err;
      EXPECT_EQ(run.err.find(kChanged) != std::string::npos, c.changed) << run.err;
    }
  }
}

// 600 call slots: a list or a search stops past about 300 entries.
TEST(LogChangedTest, SearchStoppedByTheCallSlotsEndsWithFour) {
  TempBbs bbs;
  bbs.writeDos("CALLER", calls("03-08-94", 200, "SAME NAME") + calls("03-09-94", 200, "SAME NAME"));
  PrintResult user = print(bbs, {"--print=user", "--name=SAME NAME"}, 600, [] {});
  EXPECT_EQ(user.code, kExitListCut);
  EXPECT_NE(user.err.find("Search has been halted."), std::string::npos) << user.err;
  PrintResult text = print(bbs, {"--print=text", "--find=minutes"}, 600, [] {});
  EXPECT_EQ(text.code, kExitListCut);
  PrintResult few = print(bbs, {"--print=user", "--name=SAME NAME", "--to=03/08/94"}, 600, [] {});
  EXPECT_EQ(few.code, kExitOk) << few.err;
}

}  // namespace
}  // namespace koralog

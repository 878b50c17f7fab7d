// The scan titles of the search window.
#include "search/search_texts.h"

namespace koralog::search_text {

namespace {

// Longer titles keep only their first 60 characters, so a long log path in the all-nodes title can
// lose the date and the closing bracket.
constexpr std::size_t kLongestTitle = 60;

std::string cut(std::string title) {
  if (title.size() > kLongestTitle) title.resize(kLongestTitle);
  return title;
}

}  // namespace

// With an eight-character date this title is 19 characters, well under the limit.
std::string scanTitle(const char* date) { return cut("[Scanning " + std::string(date) + "]"); }

std::string allNodesScanTitle(const std::string& path, const char* date) {
  return cut("[ Reading: " + path + " Date: " + std::string(date) + " ]");
}

}  // namespace koralog::search_text

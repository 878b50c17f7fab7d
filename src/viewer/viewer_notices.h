// What the log core tells the operator while the viewer runs: the out-of-memory window when
// the call slots run out during a load, and an error pop-up for a KORALOG.CFG line that names
// a file that is missing or cannot be read, or names more logs than the table holds.
#pragma once

#include <cstddef>
#include <string>

#include "kit/kit.h"
#include "log/log_core.h"

namespace koralog {

class ViewerNotices : public LogNotices {
 public:
  explicit ViewerNotices(kit::Kit& kit) : kit_(kit) {}

  void outOfSlots() override;
  void nodeLogIgnored(const std::string& path, int openError) override;
  void tooManyNodeLogs(std::size_t kept) override;

 private:
  kit::Kit& kit_;
};

}  // namespace koralog

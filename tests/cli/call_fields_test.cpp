// The fields of a list's calls: those kept as the day load parses each call are the fields
// read again from the log at the call's offset, for one log and for all nodes merged and
// sorted; entries the load did not make are read again.
#include "cli/call_fields.h"

#include <gtest/gtest.h>

#include "lists/all_nodes.h"
#include "lists/list_build.h"
#include "log/day_load.h"
#include "log/day_locate.h"
#include "viewer/temp_bbs.h"

namespace koralog {
namespace {

using namespace koralog::testing;

struct GeneratedBbs {
  TempBbs bbs;
  LogCore core;

  GeneratedBbs() {
    bbs.genlog("--nodes 3 --days 3 --calls-per-day 80 --seed 23 --odd-names");
    readNodeLogConfig(core.nodes, bbs.program().substr(0, bbs.program().rfind('/') + 1), nullptr);
    EXPECT_EQ(core.nodes.nodeLogCount, 3u);
    core.log.logFile = LogReader::open(core.nodes.nodeLogs[0]);
    EXPECT_NE(core.log.logFile, nullptr);
    EXPECT_TRUE(reserveSlots(core.table));
  }

  // Every entry's fields from `kept` against a fresh read of its call; returns the calls.
  std::size_t compareWithReadAgain(TableCallFields& kept) {
    CallRereader again(core);
    std::size_t calls = 0;
    for (std::size_t i = 0; i < core.table.count; ++i) {
      const CallRecord& record = *core.table.slots[i];
      CallFields expected;
      bool isCall = again.read(record.node, record.logOffset, expected);
      const CallFields* got = kept.fieldsOf(record);
      EXPECT_EQ(got != nullptr, isCall) << i;
      if (got == nullptr || !isCall) continue;
      EXPECT_EQ(*got, expected) << "entry " << i << " " << record.text;
      ++calls;
    }
    return calls;
  }
};

TEST(TableCallFieldsTest, KeptFieldsAreTheFieldsReadAgain) {
  for (bool showLocal : {false, true}) {
    GeneratedBbs g;
    g.core.log.showLocalCalls = showLocal;
    TableCallFields kept(g.core);
    g.core.dayLoadObserver = &kept;
    ASSERT_EQ(locateStartDay(g.core, ""), StartDay::Found);
    loadDay(g.core, 0);
    ASSERT_GT(g.core.table.count, 40u);
    EXPECT_EQ(g.compareWithReadAgain(kept), g.core.table.count);
    EXPECT_EQ(kept.readAgain(), 0u);

    // All nodes, merged and sorted by time: still kept, by the records' places.
    readAllNodes(g.core, ListKind::Day, nullptr);
    ASSERT_GT(g.core.table.count, 120u);
    EXPECT_EQ(g.compareWithReadAgain(kept), g.core.table.count);
    EXPECT_EQ(kept.readAgain(), 0u);
  }
}

TEST(TableCallFieldsTest, EntriesTheLoadDidNotMakeAreReadAgain) {
  GeneratedBbs g;
  TableCallFields kept(g.core);
  ASSERT_EQ(locateStartDay(g.core, ""), StartDay::Found);
  buildListOfDay(g.core, ListKind::Critical);
  ASSERT_GT(g.core.table.count, 0u);
  g.compareWithReadAgain(kept);
  EXPECT_EQ(kept.readAgain(), g.core.table.count);
}

}  // namespace
}  // namespace koralog

// The records of a manual switching run and their summary, without a window.
#include "testctl/ManualSwitchingRecords.h"

#include <gtest/gtest.h>

using testctl::ManualSwitchingRecords;

namespace {

// A run of eventCount events fed the d(max) texts in order; returns the store that finished it
// (1-based), 0 when none did.
int feed(ManualSwitchingRecords& r, int eventCount, const QStringList& dmax) {
  // newRun starts every feed from empty records, even when the same store is fed twice.
  r.newRun();
  int finishedAt = 0;
  // Times run 10:00:00, 10:00:01 and so on. record returns true on the store that ends the run,
  // and only the first such store is kept, as a 1-based position.
  for (int i = 0; i < dmax.size(); ++i)
    if (r.record(QString("10:00:%1").arg(i, 2, 10, QChar('0')), dmax[i], eventCount) && !finishedAt) finishedAt = i + 1;
  return finishedAt;
}

// Collects column 3, the Max/Min mark, for events 1 to events; cells is 1-based.
QStringList statuses(const ManualSwitchingRecords& r, int events) {
  QStringList s;
  for (int e = 1; e <= events; ++e) s << r.cells(e)[3];
  return s;
}

}  // namespace

// The highest and lowest valid values get their marks, and the combined result is the mean of the
// rest. For example, 1, 2, 2.005, 2.01 and 9 drop 1 and 9 and average 6.015/3 = 2.005, shown as
// 2.01.
TEST(ManualSwitchingRecords, SummaryMarksTheHighestAndLowestAndAveragesTheRest) {
  struct Case {
    const char* name;
    int eventCount;
    QStringList dmax;
    int finishedAt, recorded;
    QString combined;
    QStringList status;
  };
  const Case cases[] = {
      {"three different", 3, {"2.31", "2.87", "1.94"}, 3, 3, "2.31", {" - ", " Max", " Min"}},
      {"two so far: no combined result, yet the marks", 3, {"2.31", "2.87"}, 0, 2, " -", {" Min", " Max"}},
      {"one so far: no marks", 3, {"2.31"}, 0, 1, " -", {""}},
      {"one event ends with its one step", 1, {"2.31"}, 1, 1, " -", {""}},
      {"all equal: Max and Min on event 1, shown as Max",
       3,
       {"1.50", "1.50", "1.50"},
       3,
       3,
       "1.50",
       {" Max", " - ", " - "}},
      {"a value that does not convert is left out",
       4,
       {"2.00", "abc", "1.00", "3.00"},
       4,
       4,
       "2.00",
       {" - ", " - ", " Min", " Max"}},
      {"an empty d(max) likewise", 4, {"2.00", "", "1.00", "4.00"}, 4, 4, "2.00", {" - ", " - ", " Min", " Max"}},
      {"mean rounded to 2 decimals",
       5,
       {"1", "2", "2.005", "2.01", "9"},
       5,
       5,
       "2.01",
       {" Min", " - ", " - ", " - ", " Max"}},
      {"steps after the end record nothing", 2, {"1.1", "1.2", "9.9", "0.1"}, 2, 2, " -", {"", ""}},
      {"a finished run of two events: no marks", 2, {"1.1", "1.2"}, 2, 2, " -", {"", ""}},
  };
  // Each case uses a fresh store, so no case depends on another.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ManualSwitchingRecords r;
    EXPECT_EQ(feed(r, c.eventCount, c.dmax), c.finishedAt);
    EXPECT_EQ(r.recordedEvents(), c.recorded);
    EXPECT_EQ(r.summarise(), c.combined);
    EXPECT_EQ(statuses(r, c.recorded), c.status);
  }
}

// Five events, three stored. Event 1 (2.31) is Max, "x" is kept as sent with an unmarked " - ",
// and rows 4 to 24 are blank; ManualStep points at 4, the next event.
TEST(ManualSwitchingRecords, CellsOfRecordedAndWaitingEvents) {
  ManualSwitchingRecords r;
  feed(r, 5, {"2.31", "x", "1.94"});
  r.summarise();
  EXPECT_EQ(r.cells(1), (QStringList{"1", "10:00:00", "2.31", " Max"}));
  EXPECT_EQ(r.cells(2), (QStringList{"2", "10:00:01", "x", " - "})) << "no value: shown as sent, not marked";
  EXPECT_EQ(r.cells(4), (QStringList{"4", "", "", ""})) << "the next step's row";
  EXPECT_EQ(r.cells(24), (QStringList{"24", "", "", ""}));
  EXPECT_EQ(r.ManualStep, 4);
}

TEST(ManualSwitchingRecords, ARunOfTwentyFourAndACountLoweredDuringTheRun) {
  ManualSwitchingRecords r;
  QStringList values;
  // Values run from 0.25 to 6.00 in steps of 0.25, so event 1 is Min and event 24 is Max.
  for (int e = 1; e <= 24; ++e) values << QString::number(e * 0.25, 'f', 2);
  EXPECT_EQ(feed(r, 24, values), 24);
  EXPECT_TRUE(r.ManualTestFinished);
  EXPECT_EQ(r.ManualStep, 24);
  EXPECT_EQ(r.summarise(), "3.13") << "the mean of 0.50 to 5.75, 3.125, rounded half away from zero";
  EXPECT_EQ(r.ManualMaxIndex, 24);
  EXPECT_EQ(r.ManualMinIndex, 1);
  EXPECT_EQ(r.cells(24)[3], " Max");

  // Five recorded, then the count says 3: the next store ends the run and keeps all six.
  EXPECT_EQ(feed(r, 24, {"1", "2", "3", "4", "5"}), 0);
  // With six already stored, a count of 3 makes this store end the run, and it is kept.
  EXPECT_TRUE(r.record("11:00:00", "6", 3));
  EXPECT_EQ(r.recordedEvents(), 6);
  EXPECT_FALSE(r.record("11:00:01", "7", 3));
  EXPECT_EQ(r.recordedEvents(), 6);

  // Any count out of 1..24 keeps the records inside their 24.
  for (int count : {0, -5, 25, 1000}) {
    // Feeds 48 values, more than any allowed run.
    feed(r, count, values + values);
    EXPECT_LE(r.recordedEvents(), 24) << count;
    EXPECT_GE(r.recordedEvents(), 1) << count;
  }
}

// After newRun, nothing from the earlier run of 5, 6 and 7 may show through.
TEST(ManualSwitchingRecords, ANewRunForgetsTheLastOne) {
  ManualSwitchingRecords r;
  feed(r, 3, {"5", "6", "7"});
  r.summarise();
  r.newRun();
  EXPECT_EQ(r.ManualStep, 1);
  EXPECT_FALSE(r.ManualTestFinished);
  EXPECT_EQ(r.recordedEvents(), 0);
  EXPECT_EQ(r.summarise(), " -");
  EXPECT_EQ(r.cells(1), (QStringList{"1", "", "", ""}));
  // A first step whose d(max) does not convert is no value, never the last run's.
  r.record("12:00:00", "--", 3);
  r.summarise();
  // Records are indexed by event number, so index 1 is the first event.
  EXPECT_FALSE(r.ManualRecords[1].Value.has_value());
}

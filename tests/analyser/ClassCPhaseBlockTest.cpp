// The phase-angle groups that follow the marks of a class C block L.
#include "analyser/ClassCPhaseBlock.h"

#include <gtest/gtest.h>

namespace {

using analyser::decodeClassCPhaseBlock;
using analyser::MeasurementModel;
using analyser::storeClassCPhaseBlock;

// A group: its letter, a separator and 24 characters of fields.
QByteArray group(char letter, const QByteArray& fields) {
  // Each group is 26 characters: letter, ',' and its fields blank-padded to 24, so kFull's B, E
  // and P start 26 apart and W follows them; longer fields are not truncated.
  return letter + QByteArray(",") + fields.leftJustified(24, ' ');
}

// Columns 1 to 1273 (nothing of interest there), then the groups from column 1274.
QByteArray line(const QByteArray& groups) { return "!2" + QByteArray(1271, ' ') + groups + "\n"; }

// The three W flags follow the groups, and the test reads them as start, peak and stop verdicts in
// that order.
const QByteArray kFull = group('B', "60,38.2,38.0,41.5,") + group('E', "90,151.6,151.4,149.8,") +
                         group('P', "65,62.1,62.0,64.3,") + "W100";

// Each row holds the four fields after a group's letter in the order limit, filtered, average,
// worst.
struct Texts {
  QString start[4], stop[4], peak[4];
};
Texts textsOf(const MeasurementModel& m) {
  return {{m.StartAngleLimitText, m.StartAngleFilteredText, m.StartAngleAverageText, m.StartAngleWorstText},
          {m.StopAngleLimitText, m.StopAngleFilteredText, m.StopAngleAverageText, m.StopAngleWorstText},
          {m.PeakAngleLimitText, m.PeakAngleFilteredText, m.PeakAngleAverageText, m.PeakAngleWorstText}};
}

TEST(ClassCPhaseBlock, GroupsGoToTheirTextsAndTheVerdictsToTheFlags) {
  MeasurementModel m;
  storeClassCPhaseBlock(decodeClassCPhaseBlock(line(kFull)), m);
  const Texts t = textsOf(m);
  const QString start[] = {"60", "38.2", "38.0", "41.5"};
  const QString stop[] = {"90", "151.6", "151.4", "149.8"};
  const QString peak[] = {"65", "62.1", "62.0", "64.3"};
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(t.start[i], start[i]) << i;
    EXPECT_EQ(t.stop[i], stop[i]) << i;
    EXPECT_EQ(t.peak[i], peak[i]) << i;
  }
  // "1", "0", "0": conduction start fails, current peak and conduction stop pass.
  EXPECT_FALSE(m.StartAngleOk);
  EXPECT_TRUE(m.PeakAngleOk);
  EXPECT_TRUE(m.StopAngleOk);
  // Set once a W with three flags has been read.
  EXPECT_TRUE(m.PhaseVerdictsReceived);
}

// Each case first stores kFull, so any field a line does not take still shows kFull's text; groups
// sit at fixed columns, so a wrong letter loses only that group, and a group cut even in its
// padding, as e.left(25) is, is not taken.
TEST(ClassCPhaseBlock, MissingOrCutShortGroupsLeaveWhatWasThere) {
  struct Case {
    const char* what;
    QByteArray groups;
    bool start, stop, peak, verdicts;  // which are taken from this line
  };
  const QByteArray b = group('B', "61,1,2,3,");
  const QByteArray e = group('E', "91,4,5,6,");
  const QByteArray p = group('P', "66,7,8,9,");
  const Case cases[] = {
      {"all of them", b + e + p + "W000", true, true, true, true},
      {"a wrong letter", b + group('X', "91,4,5,6,") + p + "W000", true, false, true, true},
      {"a lower-case letter", b + e + p + "w000", true, true, true, false},
      {"W with two flags", b + e + p + "W00", true, true, true, false},
      {"no W", b + e + p, true, true, true, false},
      {"the line ends inside P", b + e + p.left(10), true, true, false, false},
      {"the line ends inside E", b + e.left(25), true, false, false, false},
      {"the line ends at B's letter", "B", false, false, false, false},
      {"the line ends before B", "", false, false, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    MeasurementModel m;
    storeClassCPhaseBlock(decodeClassCPhaseBlock(line(kFull)), m);
    const Texts before = textsOf(m);
    for (const QByteArray& text : {line(c.groups), line(c.groups).chopped(1)}) {  // with and without its line end
      // A copy per variant, so the line with and the line without its end both start from the same
      // earlier state.
      MeasurementModel now = m;
      storeClassCPhaseBlock(decodeClassCPhaseBlock(text), now);
      const Texts t = textsOf(now);
      EXPECT_EQ(t.start[0], c.start ? QString("61") : before.start[0]);
      EXPECT_EQ(t.start[3], c.start ? QString("3") : before.start[3]);
      EXPECT_EQ(t.stop[1], c.stop ? QString("4") : before.stop[1]);
      EXPECT_EQ(t.peak[2], c.peak ? QString("8") : before.peak[2]);
      // StartAngleOk turns true only when "W000" is read whole; otherwise it keeps the FAIL from
      // kFull.
      EXPECT_EQ(now.StartAngleOk, c.verdicts) << "the earlier line's start verdict was FAIL";
    }
  }
}

TEST(ClassCPhaseBlock, FieldsOfAGroupByTheFieldRule) {
  MeasurementModel m;
  // Separators "," and ";" alike; a missing field is empty; blanks are kept.
  storeClassCPhaseBlock(decodeClassCPhaseBlock(line(group('B', "60;x, 7.5"))), m);
  EXPECT_EQ(m.StartAngleLimitText, QString("60"));
  EXPECT_EQ(m.StartAngleFilteredText, QString("x"));
  EXPECT_EQ(m.StartAngleAverageText, QString(" 7.5"));
  // Two separators give three fields, so the worst field is empty; the average keeps its leading
  // blank but not the group's padding after it.
  EXPECT_EQ(m.StartAngleWorstText, QString());
}

}  // namespace

// Range control over its buttons, the readings request and the fake port: the commands, the
// captions and the lock, from the range the analyser reports.
#include "testctl/RangeControl.h"

#include "analyser/NullReplyHosts.h"
#include "testctl/SenderRig.h"

#include <gtest/gtest.h>

#include <QPushButton>

namespace {

struct RangeControlTest : ::testing::Test, testctl_testing::SenderRig {
  int blanked = 0;
  struct Graph final : analyser::NullReplyHosts {
    explicit Graph(RangeControlTest& test) : t(test) {}
    RangeControlTest& t;
    void ClearGraphBitmap() override {
      ++t.blanked;
      t.scheduler.waitTicks(3);
    }
  } graph{*this};

  QPushButton* Button6 = make<QPushButton>();
  QPushButton* Button7 = make<QPushButton>();
  QPushButton* Button9 = make<QPushButton>();
  analyser::MeasurementModel model;
  testctl::RangeControl range{{Button6, Button7, Button9, ComboBox1}, {readings, link, model, scheduler}, guard, graph};

  RangeControlTest() { Button9->setText("Lock Range"); }
  void report(const char* code) { model.CurrentRangeCode = QString::fromLatin1(code); }
};

}  // namespace

TEST_F(RangeControlTest, StepsStartFromTheReportedRangeAndStopAtItsEnds) {
  const struct {
    const char* reported;
    const char* up;
    const char* down;
  } cases[] = {
      {"5", "I:4;", "I:6;"}, {"9", "I:8;", "I:A;"},   // upper-case hexadecimal on the wire
      {"A", "I:9;", "I:B;"}, {"0", "I:0;", "I:1;"},   // 400 A is the top
      {"E", "I:D;", "I:E;"},                          // 24 mA is the bottom: there is no range F
      {"F", "I:E;", "I:E;"}, {"b", "I:4;", "I:6;"},   // not an upper-case digit: taken as range 5
      {"", "I:4;", "I:6;"},  {"57", "I:4;", "I:6;"},  // the first character counts
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.reported);
    report(c.reported);
    Button6->click();
    EXPECT_EQ(sent(), QByteArray(c.up));
    Button7->click();
    EXPECT_EQ(sent(), QByteArray(c.down));
  }
}

TEST_F(RangeControlTest, AStepLocksResetsTheExtremesAsksForReadingsAndWaits) {
  ComboBox1->setCurrentIndex(0);  // harmonics, waveform view
  model.Extremes.LoadPowerMax = 905.0f;
  report("5");
  const auto before = scheduler.nowMs();
  Button7->click();
  EXPECT_EQ(port.takeWritten(), QByteArray("I:6;R:H;R:W;"));
  EXPECT_GE(scheduler.nowMs() - before, (3 + testctl::RangeControl::kStepTicks) * platform::kTickMs)
      << "three commands with their ticks, then 18 ticks for the analyser";
  EXPECT_EQ(model.RangeIndex, 6);
  EXPECT_EQ(model.Extremes.LoadPowerMax, 0.0f);
  EXPECT_TRUE(range.RangeLocked);
  EXPECT_EQ(Button9->text(), QString("Unlock Range"));
  EXPECT_EQ(blanked, 0);
}

TEST_F(RangeControlTest, LockRangeTogglesWithItsCaptions) {
  const struct {
    const char* click;
    const char* sent;
    const char* caption;
    bool locked;
  } steps[] = {
      {"lock", "I:L;", "Auto Range", true},  {"lock", "I:U;", "Lock Range", false},
      {"up", "I:4;", "Unlock Range", true},   // a step locks from either state...
      {"lock", "I:U;", "Lock Range", false},  // ...and one click unlocks it
      {"lock", "I:L;", "Auto Range", true},  {"down", "I:6;", "Unlock Range", true},
  };
  report("5");
  for (const auto& s : steps) {
    SCOPED_TRACE(s.click);
    QPushButton* button = s.click == std::string("lock") ? Button9 : s.click == std::string("up") ? Button6 : Button7;
    button->click();
    EXPECT_EQ(sent(), QByteArray(s.sent));
    EXPECT_EQ(Button9->text(), QString(s.caption));
    EXPECT_EQ(range.RangeLocked, s.locked);
  }
  EXPECT_EQ(blanked, 4) << "each lock toggle blanks the graph first";
}

TEST_F(RangeControlTest, WithoutAnAnsweringAnalyserTheCaptionAndLockChangeAllTheSame) {
  link.Connected = false;
  Button9->click();
  Button6->click();
  EXPECT_EQ(sent(), QByteArray());
  EXPECT_TRUE(range.RangeLocked);
  EXPECT_EQ(Button9->text(), QString("Unlock Range"));
}

TEST_F(RangeControlTest, TwoQuickClicksBeforeTheNextStatusFrameAskForTheSameRange) {
  report("5");
  scheduler.postAt(scheduler.nowMs() + 5 * platform::kTickMs, [&] { Button7->click(); });
  Button7->click();
  EXPECT_EQ(sent(), QByteArray("I:6;I:6;"));
}

TEST_F(RangeControlTest, TheModeResetUnlocks) {
  Button9->click();
  sent();
  range.unlockRange();
  EXPECT_EQ(sent(), QByteArray("I:U;"));
  EXPECT_FALSE(range.RangeLocked);
  EXPECT_EQ(Button9->text(), QString("Lock Range"));
}

// Under flicker the lock button is not offered for locking, but a range locked by a step must
// not stay locked for good: the button unlocks it, then goes back to disabled.
TEST_F(RangeControlTest, UnderFlickerALockedRangeCanBeUnlocked) {
  struct Case {
    const char* what;
    int standard;
    bool enabledAfterUnlock;
  };
  for (const Case& c : {Case{"flicker", 1, false}, Case{"harmonics", 0, true}}) {
    SCOPED_TRACE(c.what);
    ComboBox1->setCurrentIndex(c.standard);
    Button9->setEnabled(c.standard == 0);  // as the standard's layout leaves it
    report("5");
    Button6->click();
    EXPECT_TRUE(range.RangeLocked);
    EXPECT_TRUE(Button9->isEnabled());
    EXPECT_EQ(Button9->text(), QString("Unlock Range"));
    sent();
    Button9->click();
    EXPECT_FALSE(range.RangeLocked);
    EXPECT_TRUE(sent().startsWith("I:U;"));
    EXPECT_EQ(Button9->text(), QString("Lock Range"));
    EXPECT_EQ(Button9->isEnabled(), c.enabledAfterUnlock);
  }
}

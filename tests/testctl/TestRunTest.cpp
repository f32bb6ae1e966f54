// The test run buttons over their own controls, the settings sender and the fake port.
#include "testctl/TestRun.h"

#include "analyser/TestProgress.h"
#include "controls/ChosenSettings.h"
#include "testctl/SenderRig.h"

#include <gtest/gtest.h>

#include <QFrame>
#include <QPushButton>
#include <QRadioButton>

using analyser::FlickerView;
using analyser::HarmonicsView;

namespace {

// Every host at once, so the steps of a start are noted in the order they come, whichever
// part they reach.
struct TestRunTest : ::testing::Test,
                     testctl_testing::SenderRig,
                     testctl::ReportMenu,
                     testctl::TestStart,
                     analyser::TestReport,
                     testctl::StoredSettings,
                     testctl::UnsavedResults {
  // Each host call appends a label here, so one list shows the order of the steps across all the
  // hosts.
  QStringList steps;
  void setReportItemsEnabled(bool enabled) override { steps << (enabled ? "report items on" : "report items off"); }
  void ClearAllResults() override { steps << "clear results"; }
  void advanceReportNumber() override { steps << "advance number"; }
  void SaveSettings() override { steps << "save settings"; }
  void ClearReportLines() override { steps << "clear report"; }
  void BuildTestReport() override { steps << "build report"; }
  void rewriteReportDuration() override { steps << "rewrite duration"; }
  void noteTestStart() override { steps << "note start"; }
  void clearTwoHundredPercentRule() override { steps << "clear 200% rule"; }
  bool keepResults = false;  // the user's answer when asked to discard unsaved results
  int discardAsked = 0;
  // Counts each question and answers with the user's choice in keepResults.
  bool mayDiscardResults() override {
    ++discardAsked;
    return !keepResults;
  }
  void writeManualResults(const QList<QStringList>&, const QString&) override {}

  QPushButton* Button5 = make<QPushButton>();
  QPushButton* Button2 = make<QPushButton>();
  QPushButton* Button13 = make<QPushButton>();
  QPushButton* Button1 = make<QPushButton>();
  QPushButton* Button4 = make<QPushButton>();
  QLineEdit* Edit7 = edit("150");
  QLineEdit* Edit1 = edit("24");
  QRadioButton* RadioButton2 = make<QRadioButton>();
  QFrame* Panel1 = make<QFrame>();
  QFrame* Panel2 = make<QFrame>();

  analyser::MeasurementModel model;
  analyser::TestProgress progress;
  // The fixture serves as all five hosts, so every host call lands in steps.
  testctl::TestRun run{{.ComboBox1 = ComboBox1,
                        .Button5 = Button5,
                        .Button2 = Button2,
                        .Button13 = Button13,
                        .Button1 = Button1,
                        .Button4 = Button4,
                        .Edit7 = Edit7,
                        .Edit1 = Edit1,
                        .RadioButton2 = RadioButton2,
                        .Panel1 = Panel1,
                        .Panel2 = Panel2,
                        .RadioGroup1 = RadioGroup1,
                        .RadioGroup2 = RadioGroup2},
                       {sender, readings, link, model, progress},
                       dialogs,
                       guard,
                       {*this, *this, *this, *this, *this}};
};

}  // namespace

TEST_F(TestRunTest, AHarmonicsStartOpensTheReportThenSendsItsSequence) {
  ComboBox1->setCurrentIndex(0);
  ComboBox4->setCurrentIndex(1);
  Edit7->setText("5");
  model.CurrentRangeCode = "5";
  Button5->click();
  // A harmonics start clears the results and advances the report number before it clears and
  // builds the report. Settings are saved last.
  EXPECT_EQ(steps, (QStringList{"report items on", "clear results", "advance number", "clear report", "note start",
                                "build report", "clear 200% rule", "save settings"}));
  // Before the start, the pending method goes ("M:H,3;" from index 1), then the harmonics settings
  // and "D:5;" from Edit7. The readings request comes both before and after "T:S;".
  EXPECT_EQ(sent(), QByteArray("R:H;M:H,3;K:A;N:75;E:S;D:5;T:S;R:H;"));
  EXPECT_EQ(run.TestDuration, 5);
  EXPECT_EQ(controls::chosenHarmonicsView(RadioGroup1), HarmonicsView::Table) << "the table view";
  EXPECT_FALSE(Panel1->isEnabled());
  EXPECT_FALSE(Panel2->isEnabled());
  EXPECT_TRUE(Button1->isEnabled());
  EXPECT_EQ(Button13->text(), QString("Hold"));
  EXPECT_TRUE(progress.SupplyCheckRequested);
  // Range code "5" sets the scale to 1000.
  EXPECT_EQ(model.ThcScale, 1000.0f) << "range 5 is in milliamperes";
}

// A start over results the user chose to keep does nothing at all: no report cleared, no
// command sent, nothing disabled.
TEST_F(TestRunTest, AStartOverResultsTheUserKeepsDoesNothing) {
  // Runs once without manual switching and once with it.
  for (const bool manual : {false, true}) {
    SCOPED_TRACE(manual);
    ComboBox1->setCurrentIndex(1);
    RadioButton2->setChecked(manual);
    sent();
    steps.clear();
    discardAsked = 0;
    Panel2->setEnabled(true);
    keepResults = true;
    Button5->click();
    // The user is asked exactly once.
    EXPECT_EQ(discardAsked, 1);
    EXPECT_TRUE(steps.isEmpty()) << steps.join(", ").toStdString();
    EXPECT_EQ(sent(), QByteArray());
    EXPECT_TRUE(Panel2->isEnabled());
    keepResults = false;
    // With the results given up, the same press now starts the test.
    Button5->click();
    EXPECT_TRUE(steps.contains("clear report")) << "discarded: the test starts";
  }
}

TEST_F(TestRunTest, AManualSwitchingStepKeepsTheResultsAndTheView) {
  ComboBox1->setCurrentIndex(1);
  RadioButton2->setChecked(true);
  Edit7->setText("60");
  Edit1->setText("5");
  controls::chooseFlickerView(RadioGroup2, FlickerView::ManualSwitching);
  Button5->click();
  // A manual switching step neither clears the results nor advances the report number.
  EXPECT_EQ(steps, (QStringList{"report items on", "clear report", "note start", "build report", "clear 200% rule",
                                "save settings"}));
  // No harmonics method goes under flicker. "D:60;" comes from Edit7.
  EXPECT_EQ(sent(), QByteArray("R:F;M:F,0;Z:V;X:4;C:3.3,3.3,500;D:60;T:S;R:F;"));
  // The count comes from Edit1's "5".
  EXPECT_EQ(run.ManualEventCount, 5);
  EXPECT_EQ(controls::chosenFlickerView(RadioGroup2), FlickerView::ManualSwitching);
  EXPECT_FALSE(progress.SupplyCheckRequested);
}

TEST_F(TestRunTest, AnEventsCountOutOfOneToTwentyFourCollectsTwentyFour) {
  ComboBox1->setCurrentIndex(1);
  RadioButton2->setChecked(true);
  const struct {
    const char* typed;
    int count;
    const char* shown;
  } cases[] = {
      {"1", 1, "1"}, {"24", 24, "24"}, {"0", 24, "24"}, {"25", 24, "24"}, {"abc", 24, "24"}, {"", 24, "24"},
  };
  for (const auto& c : cases) {
    Edit1->setText(c.typed);
    Button5->click();
    EXPECT_EQ(run.ManualEventCount, c.count) << c.typed;
    EXPECT_EQ(Edit1->text(), QString(c.shown)) << c.typed;
  }
}

TEST_F(TestRunTest, AnInvalidDurationIsSetBackToTheDefaultInTheReportToo) {
  ComboBox1->setCurrentIndex(0);
  struct Case {
    const char* typed;
    int seconds;
    bool corrected;
  };
  // Valid durations are whole seconds from 1 to 60000. Anything else falls back to 150, and "D:"
  // carries the corrected value.
  const Case cases[] = {{"0", 150, true},   {"60001", 150, true},    {"-5", 150, true},
                        {"1.5", 150, true}, {"60000", 60000, false}, {"1", 1, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.typed);
    Edit7->setText(c.typed);
    steps.clear();
    dialogs.warnings.clear();
    run.SendTestDuration();
    EXPECT_EQ(sent(), "D:" + QByteArray::number(c.seconds) + ";");
    EXPECT_EQ(run.TestDuration, c.seconds);
    EXPECT_EQ(Edit7->text(), c.corrected ? QString("150") : QString(c.typed));
    EXPECT_EQ(steps, c.corrected ? QStringList{"rewrite duration"} : QStringList{});
    // A correction also resets Edit7, rewrites the report's duration and shows one warning.
    EXPECT_EQ(dialogs.warnings, c.corrected ? QStringList{"Invalid Entry. Default Value Set"} : QStringList{});
  }
}

TEST_F(TestRunTest, APressInsideTheStartIsIgnoredAndTheNextOneStartsAgain) {
  ComboBox1->setCurrentIndex(0);
  int nested = 0;
  // The task comes due 60 ms into virtual time, so it only runs if the first start lets the
  // scheduler run before returning.
  scheduler.postAt(scheduler.nowMs() + 60, [&] {
    ++nested;
    Button5->click();
  });
  Button5->click();
  // The nested press ran but started nothing: the number advanced once and one "T:S;" went.
  EXPECT_EQ(nested, 1);
  EXPECT_EQ(steps.count("advance number"), 1);
  EXPECT_EQ(sent().count("T:S;"), 1);
  // Once the first start is over, a press starts again.
  Button5->click();
  EXPECT_EQ(steps.count("advance number"), 2);
  EXPECT_EQ(sent().count("T:S;"), 1);
}

TEST_F(TestRunTest, WithNoStandardTheButtonsSendOnlyTheirOwnCommand) {
  // Button13 toggles: the first press sends "T:H;" and changes its text to Release.
  Button13->click();
  EXPECT_EQ(sent(), QByteArray("T:H;"));
  EXPECT_EQ(Button13->text(), QString("Release"));
  // The second press sends "T:F;".
  Button13->click();
  EXPECT_EQ(sent(), QByteArray("T:F;"));
  Button1->click();
  EXPECT_EQ(sent(), QByteArray("T:A;"));
  Button4->click();
  EXPECT_EQ(sent(), QByteArray("M:R;"));
  Button2->click();
  EXPECT_EQ(sent(), QByteArray("T:F;"));
  // With no standard, the start sends nothing but still opens the report.
  Button5->click();
  EXPECT_EQ(sent(), QByteArray()) << "no standard, no test";
  EXPECT_EQ(steps.count("advance number"), 1) << "the report is opened all the same";
}

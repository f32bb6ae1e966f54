// Flicker tests against the simulator in virtual time: a continuous test and manual switching
// runs of 3 and 24 events, followed on the screen and saved as text and CSV, compared byte for
// byte with the files kept beside this test (VELMORA_UPDATE_GOLDEN=1 rewrites them).
#include "controls/ChosenSettings.h"
#include "platform/Folders.h"
#include "sim/SimulatedAnalyser.h"
#include "support/Golden.h"
#include "support/WindowRig.h"
#include "ui_KR5800main.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QLocale>
#include <QTableWidget>
#include <QTemporaryDir>

#include <algorithm>
#include <vector>

using analyser::FlickerView;

namespace {

struct FlickerGolden : ::testing::Test, testing_support::WindowRig {
  std::optional<sim::SimulatedAnalyser> analyser;
  Ui::TKR5800form& ui = window.controls();
  QTemporaryDir out;

  void SetUp() override {
    // A start without a startup configuration: its load would shift the readings in time.
    QFile::remove(platform::resolveBareName("Startup.KRC"));
    analyser.emplace(scheduler, port, 1);
    window.parts().reports.setCurrentTime([] { return QDateTime(QDate(2024, 3, 5), QTime(14, 7)); });
    // Steps are stamped with the virtual clock from 09:00:00.
    window.parts().testSetup.manual.setCurrentTime([this] { return QTime(9, 0).addMSecs(int(scheduler.nowMs())); });
    scheduler.advance(4000);
    dialogs.messages.clear();  // the missing startup configuration
    ui.ComboBox1->setCurrentIndex(1);
    emit ui.ComboBox1->activated(1);
    scheduler.advance(26000);  // the settling pause
    ASSERT_TRUE(ui.Button5->isEnabled());
    ui.Edit4->setText("Drill D-18");
    ui.Edit9->setText("SN 7");
    ui.Edit10->setText("A. Tester");
    window.parts().settings.ReportNumber = 41;
  }

  // Texts as standard strings, which print readably when they differ.
  static std::string cell(QTableWidget* grid, int row, int column) {
    const QTableWidgetItem* item = grid->item(row, column);
    return item ? item->text().toStdString() : std::string();
  }

  // Saves both reports and compares them with the kept files of that name.
  void saveAndCompare(const QString& name) {
    dialogs.answerFile(out.path() + "/" + name + ".TXT");
    window.parts().reports.SaveTXTClick();
    dialogs.answerFile(out.path() + "/" + name + ".CSV");
    window.parts().reports.SaveCSVClick();
    for (const QString& file : {name + ".TXT", name + ".CSV"}) testing_support::expectMatchesGolden(out.path(), file);
  }

  // One manual switching step: each change of the banner with the seconds to go then, and
  // the test status texts from the step's end until the unit is switched off.
  struct Step {
    std::vector<std::string> prompts, status;
  };
  Step runStep() {
    Step step;
    QString banner;
    ui.Button5->click();
    for (int ms = 0; ms < 70000 && ui.Label59->text() != "Test Complete. Results Held."; ms += 250) {
      scheduler.advance(250);
      const QString shown = ui.Panel13->isHidden() ? QString("-") : ui.Panel13->text();
      if (shown == banner) continue;
      banner = shown;
      step.prompts.push_back((ui.Label43->text().section(' ', 0, 0) + " " + shown).toStdString());
    }
    for (int ms = 0; ms < 2000; ms += 250) {
      const std::string status = ui.Label59->text().toStdString();
      if (step.status.empty() || step.status.back() != status) step.status.push_back(status);
      scheduler.advance(250);
    }
    return step;
  }
};

}  // namespace

TEST_F(FlickerGolden, ContinuousTestFillsTheTablesAndItsReportsCarryTheResults) {
  sim::FlickerFigures figures;
  figures.dmax = "3.41";
  figures.dmaxVerdict = "0";
  figures.tmaxVerdict = "1";
  figures.tmax = "0.540";
  figures.dcMax = "2.12";
  figures.pst[4] = "1.004";  // Pst shows 1.00 and fails: above the limit of 1.0
  figures.plt = "0.65";      // exactly at the limit: passes
  figures.runningInterval = "5";
  analyser->engine().setFlicker(figures);
  ui.CheckBox6->setChecked(true);
  ui.CheckBox5->setChecked(true);
  ASSERT_TRUE(ui.RadioButton1->isChecked());
  ui.Edit7->setText("5");
  ui.Button5->click();
  scheduler.advance(8000);
  ASSERT_EQ(ui.Label59->text(), QString("Test Complete. Results Held."));

  // The voltage-fluctuation view was chosen at the start.
  ASSERT_EQ(controls::chosenFlickerView(ui.RadioGroup2), FlickerView::VoltageFluctuations);
  EXPECT_EQ(cell(ui.StringGrid2, 0, 0), "Voltage Variations");
  EXPECT_EQ(cell(ui.StringGrid2, 8, 0), "                         d(max): 3.41%          PASS");
  EXPECT_EQ(cell(ui.StringGrid2, 17, 0), "         Short Term Flicker Pst:   1.00         FAIL");
  EXPECT_EQ(cell(ui.StringGrid2, 18, 0), "          Long Term Flicker Plt: 0.65           PASS");
  // The flicker tables, refreshed block after block: the running interval is marked once.
  controls::chooseFlickerView(ui.RadioGroup2, FlickerView::FlickerTables);
  scheduler.advance(2000);
  EXPECT_EQ(cell(ui.StringGrid3, 1, 1), "    Plt Calculation");
  EXPECT_EQ(cell(ui.StringGrid3, 3, 0), "  0.1%       1.842");
  EXPECT_EQ(cell(ui.StringGrid3, 7, 1), "    5:       1.004 <");
  EXPECT_EQ(cell(ui.StringGrid3, 19, 0), "Peak pu 0.0831");
  EXPECT_EQ(cell(ui.StringGrid3, 19, 1), "  Plt =      0.65");
  int marks = 0;
  for (int row = 3; row <= 17; ++row) marks += int(std::ranges::count(cell(ui.StringGrid3, row, 1), '<'));
  EXPECT_EQ(marks, 1);
  saveAndCompare("flicker");
  EXPECT_TRUE(dialogs.errors.isEmpty()) << dialogs.errors.join("; ").toStdString();

  // Clearing the result grids empties every result row of both, Pst and Plt included; the
  // headings stay.
  analyser->engine().setSilent(true);
  ui.Button8->click();
  for (int row = 1; row <= 19; ++row) EXPECT_EQ(cell(ui.StringGrid2, row, 0), "") << row;
  for (int row = 3; row <= 19; ++row) {
    EXPECT_EQ(cell(ui.StringGrid3, row, 0), "") << row;
    EXPECT_EQ(cell(ui.StringGrid3, row, 1), "") << row;
  }
  EXPECT_EQ(cell(ui.StringGrid2, 0, 0), "Voltage Variations");
  EXPECT_EQ(cell(ui.StringGrid3, 2, 1), " Interval     Pst");
}

TEST_F(FlickerGolden, ManualSwitchingRunOfThreeEvents) {
  analyser->engine().setManualSteps({"2.31", "2.87", "1.94"});
  ui.RadioButton2->click();
  ASSERT_EQ(ui.Button5->text(), QString("Start Step 1"));
  ASSERT_EQ(ui.Edit7->text(), QString("60"));
  ui.Edit1->setText("3");
  controls::chooseFlickerView(ui.RadioGroup2, FlickerView::ManualSwitching);

  // Switch on in the step's first 15 seconds, off in its last 5.
  const Step first = runStep();
  EXPECT_EQ(first.prompts,
            (std::vector<std::string>{"60 Switch ON Unit Under Test.", "44 -", "5 Switch OFF Unit Under Test.", "1 -"}))
      << "the held result hides the banner after the last second counted";
  // The step is stored at its first held result; the unit is off until the next one.
  EXPECT_EQ(first.status, (std::vector<std::string>{"Test Complete. Results Held.", "Step 1 Complete. Results Held.",
                                                    "Load Power OFF"}));
  EXPECT_EQ(cell(ui.StringGrid1, 1, 2), "2.31");
  EXPECT_EQ(ui.Panel13->text(), QString("Use Unit Switch"));
  EXPECT_EQ(ui.Button5->text(), QString("Start Step 2"));
  runStep();
  EXPECT_EQ(ui.Label12->text(), QString(" -")) << "two events: no combined result yet";
  EXPECT_EQ(cell(ui.StringGrid1, 2, 3), " Max");
  EXPECT_EQ(cell(ui.StringGrid1, 1, 3), " Min");
  EXPECT_TRUE(dialogs.information.isEmpty());
  runStep();
  EXPECT_EQ(dialogs.information, QStringList{"Test has Finished"});
  EXPECT_EQ(ui.Label12->text(), QString("2.31"));
  EXPECT_EQ(cell(ui.StringGrid1, 3, 3), " Min");
  EXPECT_EQ(cell(ui.StringGrid1, 3, 1), "09:03:38");
  EXPECT_FALSE(ui.Button5->isEnabled()) << "the finished run's report is not saved yet";
  const auto& r = window.parts().reports.Report;
  EXPECT_EQ(r.ReportLines[13].toStdString(), "Manual Results : ");
  EXPECT_EQ(r.ReportLines[18].toStdString(), "       3  09:03:38   1.94     Min ");
  EXPECT_EQ(r.ReportLines[20].toStdString(), "Combined Result : 2.31");
  saveAndCompare("manual3");
  EXPECT_TRUE(ui.Button5->isEnabled()) << "saved: Start may run again";
  EXPECT_TRUE(dialogs.errors.isEmpty()) << dialogs.errors.join("; ").toStdString();

  // New Test: a new run from step 1 with an empty grid, its numbers kept.
  ui.Button8->click();
  scheduler.advance(500);
  EXPECT_EQ(ui.Button5->text(), QString("Start Step 1"));
  EXPECT_EQ(cell(ui.StringGrid1, 1, 0), "1");
  EXPECT_EQ(cell(ui.StringGrid1, 1, 1), "");
  EXPECT_EQ(ui.Label12->text(), QString(" -"));
}

// A finished run's results not saved yet stay in the report, the grid and the records,
// whatever the test type chosen and the blocks that follow, until saved or discarded with
// the user's word.
TEST_F(FlickerGolden, AFinishedRunIsKeptUntilSavedOrTheUserDiscardsIt) {
  const QString discard = "The results of the manual switching run have not been saved. Discard them?";
  analyser->engine().setManualSteps({"2.31", "2.87", "1.94"});
  ui.RadioButton2->click();
  ui.Edit1->setText("3");
  for (int step = 0; step < 3; ++step) runStep();
  ASSERT_EQ(dialogs.information, QStringList{"Test has Finished"});
  const auto& r = window.parts().reports.Report;
  ASSERT_EQ(r.ReportLines[13].toStdString(), "Manual Results : ");
  ASSERT_EQ(r.ReportLines[20].toStdString(), "Combined Result : 2.31");
  const auto rows = [&] {
    QStringList both;
    for (int i = 13; i <= 20; ++i) both << r.ReportLines[std::size_t(i)] << r.CsvReportLines[std::size_t(i)];
    return both;
  };
  const QStringList finished = rows();
  const auto kept = [&] {
    EXPECT_EQ(rows(), finished);
    EXPECT_EQ(cell(ui.StringGrid1, 3, 2), "1.94");
    EXPECT_EQ(ui.Label12->text(), QString("2.31"));
    EXPECT_EQ(window.parts().testSetup.manual.recordedEvents(), 3);
  };
  const auto starts = [&] {
    const auto& c = analyser->engine().commands();
    return std::count(c.begin(), c.end(), QByteArray("T:S;"));
  };

  // Continuous chosen, flicker blocks streaming: the results stay.
  ui.RadioButton1->click();
  controls::chooseFlickerView(ui.RadioGroup2, FlickerView::ManualSwitching);
  scheduler.advance(5000);
  kept();
  ASSERT_TRUE(ui.Button5->isEnabled()) << "a new test may be started, after a question";

  // A start, Manual Switching chosen again and New Test each ask; kept when the user says no.
  dialogs.yesAnswer = false;
  const auto startsBefore = starts();
  ui.Button5->click();
  ui.RadioButton2->click();
  ui.Button8->click();
  scheduler.advance(3000);
  EXPECT_EQ(dialogs.questions, QStringList(3, discard));
  EXPECT_EQ(dialogs.questionDefaults, std::vector(3, platform::Dialogs::Default::No)) << "Return keeps them";
  kept();
  EXPECT_EQ(starts(), startsBefore) << "no test started";

  // Saved, they may go without a question.
  dialogs.answerFile(out.path() + "/Run.TXT");
  window.parts().reports.SaveTXTClick();
  EXPECT_TRUE(QFile(out.path() + "/Run.TXT").open(QIODevice::ReadOnly));
  dialogs.questions.clear();
  ui.Button8->click();
  EXPECT_TRUE(dialogs.questions.isEmpty());
  EXPECT_EQ(cell(ui.StringGrid1, 3, 2), "");
  EXPECT_EQ(window.parts().testSetup.manual.recordedEvents(), 0);
}

TEST_F(FlickerGolden, ManualSwitchingRunOfTwentyFourEvents) {
  std::vector<QByteArray> dmax;
  for (int e = 1; e <= 24; ++e) dmax.push_back(QByteArray::number(1.0 + ((e * 7) % 24) * 0.11, 'f', 2));
  dmax[9] = "n/a";  // a step whose d(max) does not convert: no value, left out
  analyser->engine().setManualSteps(dmax);
  ui.RadioButton2->click();
  ui.Edit1->setText("24");
  ui.Edit7->setText("10");
  controls::chooseFlickerView(ui.RadioGroup2, FlickerView::ManualSwitching);
  for (int step = 1; step <= 24; ++step) {
    SCOPED_TRACE(step);
    ASSERT_EQ(ui.Button5->text(), QString("Start Step %1").arg(step));
    const Step run = runStep();
    // A short step: its last 5 seconds ask for the unit off, before that it is switched on.
    if (step == 1) {
      EXPECT_EQ(run.prompts,
                (std::vector<std::string>{"10 Switch ON Unit Under Test.", "5 Switch OFF Unit Under Test.", "1 -"}));
    }
  }
  EXPECT_EQ(dialogs.information, QStringList{"Test has Finished"});
  EXPECT_EQ(cell(ui.StringGrid1, 10, 2), "n/a") << "event 10 has no value: shown as sent";
  EXPECT_EQ(cell(ui.StringGrid1, 10, 3), " - ");
  EXPECT_EQ(cell(ui.StringGrid1, 5, 8), " Max") << "event 17";
  EXPECT_EQ(cell(ui.StringGrid1, 12, 8), " Min") << "event 24";
  int max = 0, min = 0;
  for (int row = 1; row <= 12; ++row)
    for (int column : {3, 8}) {
      max += cell(ui.StringGrid1, row, column) == " Max";
      min += cell(ui.StringGrid1, row, column) == " Min";
    }
  EXPECT_EQ(max, 1);
  EXPECT_EQ(min, 1);
  // A further press runs one more step, which records nothing.
  saveAndCompare("manual24");
  runStep();
  EXPECT_FALSE(ui.Button5->isEnabled());
  EXPECT_EQ(window.parts().testSetup.manual.recordedEvents(), 24);
  EXPECT_TRUE(dialogs.errors.isEmpty()) << dialogs.errors.join("; ").toStdString();
}

TEST_F(FlickerGolden, AHeldResultThatNoStepOfTheRunCountedDownIsNotRecorded) {
  ui.RadioButton2->click();
  scheduler.advance(1000);  // free run: nothing is held
  ASSERT_FALSE(window.parts().model.Progress.ResultsHeld);
  ui.Button8->click();
  // A held result out of order, as after a test the analyser ran on its own: no step of
  // this run counted down to it.
  analyser->engine().setSilent(true);
  sim::StatusFields held;
  held.state = "Q";
  for (int i = 0; i < 3; ++i)
    analyser->engine().injectRaw(
        sim::AnalyserSimulator::statusFrame(held, 'H', sim::AnalyserSimulator::flickerBlock()));
  scheduler.advance(500);
  EXPECT_EQ(ui.Label59->text(), QString("Test Complete. Results Held."));
  EXPECT_EQ(window.parts().testSetup.manual.recordedEvents(), 0);
  EXPECT_EQ(cell(ui.StringGrid1, 1, 1), "");
  EXPECT_EQ(ui.Button5->text(), QString("Start Step 1"));
  EXPECT_TRUE(dialogs.errors.isEmpty()) << dialogs.errors.join("; ").toStdString();
}

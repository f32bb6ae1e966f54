// The main window, linked to the analyser simulator, follows a timed test.
#include "app/KR5800main.h"

#include "controls/ChosenSettings.h"
#include "platform/FakeComPort.h"
#include "platform/VirtualScheduler.h"
#include "sim/SimulatedAnalyser.h"
#include "support/ScriptedDialogs.h"
#include "support/WindowRig.h"
#include "ui_KR5800main.h"

#include <gtest/gtest.h>

#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>

#include <algorithm>

using analyser::HarmonicsView;

namespace {

// Fixture that joins a gtest test to the window rig. The rig supplies the scheduler, port, window
// and dialogs used below, and the simulated analyser is added on top of them.
struct TimedTestFixture : ::testing::Test, testing_support::WindowRig {
  // Base classes are built before members, so the rig's scheduler and port already exist when the
  // simulator is built on them.
  sim::SimulatedAnalyser analyser{scheduler, port, 1};

  // Shorthand for the generated form's controls inside the window.
  Ui::TKR5800form& ui() { return window.controls(); }
  // Counts the exact matches of cmd among every command the simulated engine has recorded. A
  // command sent twice counts 2, and one never sent counts 0.
  long sentCount(const QByteArray& cmd) {
    const auto& c = analyser.engine().commands();
    return std::count(c.begin(), c.end(), cmd);
  }
};

}  // namespace

// Runs a five-second timed test on virtual time and checks each stage the window shows: the first
// readings, the count-down and the completion.
TEST_F(TimedTestFixture, LiveReadingsCountDownAndTestComplete) {
  scheduler.advance(3000);  // start-up opens the port; the analyser answers
  // This is an ASSERT because every later check needs the link up. Without it the test would stop
  // with a list of unrelated failures.
  ASSERT_TRUE(window.parts().link.Connected);
  EXPECT_EQ(ui().Label87->text(), QString("3.10"));
  EXPECT_EQ(ui().Label26->text(), QString("12 A Peak"));
  EXPECT_EQ(ui().Label59->text(), QString("Free Run."));
  EXPECT_FALSE(ui().Label42->text().isEmpty());
  EXPECT_EQ(ui().Label94->text(), QString("mA"));
  EXPECT_EQ(ui().Label2->text(), QString("PASS"));
  EXPECT_EQ(ui().Label63->text(), QString("Supply Meets EN Requirements"));
  EXPECT_TRUE(dialogs.errors.isEmpty()) << dialogs.errors.join("; ").toStdString();

  // What Start Timed Test will do for a harmonics test, reduced to the link.
  ui().ComboBox1->setCurrentIndex(0);
  // Sets the same state that the Start Timed Test path sets before it sends to the analyser.
  // Button1 is enabled here so that its disabling on completion can be seen.
  window.parts().model.Progress.SupplyCheckRequested = true;
  ui().Button1->setEnabled(true);
  // The three commands go out in order: read harmonics, a duration of 5, then T:S. The count-down
  // therefore starts at 5.
  window.parts().link.SendCommand("R:H;");
  window.parts().link.SendCommand("D:5;");
  window.parts().link.SendCommand("T:S;");

  // Holds each distinct text Label43 shows while it is visible. A text equal to the previous entry
  // is dropped, so each step of the count-down appears once.
  QStringList countDown;
  // 160 steps of 50 ms make 8000 ms of virtual time. That covers the 5 second test and leaves room
  // for the completion to arrive.
  for (int i = 0; i < 8 * 20; ++i) {
    scheduler.advance(50);
    const QString t = ui().Label43->text();
    if (!ui().Label43->isHidden() && !t.isEmpty() && (countDown.isEmpty() || countDown.last() != t)) countDown << t;
  }
  EXPECT_EQ(countDown.first(), QString("5 Seconds to Go."));
  EXPECT_TRUE(countDown.contains("3 Seconds to Go."));
  EXPECT_TRUE(countDown.contains("1 Seconds to Go."));
  EXPECT_EQ(controls::chosenHarmonicsView(ui().RadioGroup1), HarmonicsView::Table) << "the table view at 2 seconds";
  EXPECT_EQ(ui().Label59->text(), QString("Test Complete. Results Held."));
  EXPECT_TRUE(ui().Label43->isHidden());
  EXPECT_FALSE(ui().Button1->isEnabled());
  // The view switch makes exactly one R:V; request during the whole run.
  EXPECT_EQ(sentCount("R:V;"), 1);
  EXPECT_GE(window.parts().model.MaxThc, 400000.0f) << "about 411 mA on a milliampere range";
  EXPECT_TRUE(dialogs.errors.isEmpty()) << dialogs.errors.join("; ").toStdString();
}

// Feeds the decoder a frame with an unknown block, then a frame with a bad number. It checks that
// each failure is reported and that decoding goes on afterwards.
TEST_F(TimedTestFixture, UnknownBlockShowsParsingErrorAndTheNextFrameDecodes) {
  scheduler.advance(3000);
  analyser.engine().setSilent(true);  // only the injected lines arrive
  // 'Z' is a block letter the decoder does not know. The frame should be reported in Panel13, not
  // raised as an error box.
  analyser.engine().injectRaw(sim::AnalyserSimulator::statusFrame(sim::StatusFields{}, 'Z', "123"));
  scheduler.advance(20);
  EXPECT_EQ(window.controls().Panel13->text(), QString("Parsing Error"));
  // A well-formed 'V' frame with default fields. It is decoded in the same 20 ms as the bad frame
  // that follows, and it adds no error box.
  analyser.engine().injectRaw(sim::AnalyserSimulator::statusFrame(sim::StatusFields{}, 'V', "1"));
  // A frame whose fundamental current does not convert: the standard error box.
  sim::StatusFields bad;
  // The "x" stops the conversion to a floating-point value, which raises the message checked
  // below.
  bad.fundamentalCurrent = "3.9x";
  bad.state = "W";
  analyser.engine().injectRaw(sim::AnalyserSimulator::statusFrame(bad, 'V', sim::AnalyserSimulator::voltageSamples()));
  scheduler.advance(20);
  // Exactly one error arrives, so the unknown block and the good frame raised none.
  EXPECT_EQ(dialogs.errors, QStringList{"'3.9x' is not a valid floating point value"});
  EXPECT_EQ(ui().Label59->text(), QString("Ready to Start Timed Test.")) << "what came before the error stays";
  analyser.engine().setSilent(false);
  // The simulator sends its own frames again; 600 ms gives it time to send at least one.
  scheduler.advance(600);
  EXPECT_EQ(ui().Label59->text(), QString("Free Run.")) << "the next good frame decodes normally";
}

// Checks that the report's "Tested On" line states the duration actually sent. The duration entry
// is invalid, so the default of 150 seconds replaces it.
TEST_F(TimedTestFixture, TheReportStatesTheDurationTheTestRan) {
  scheduler.advance(3000);
  // An invalid duration is replaced by the default when it is sent, after the report was
  // opened: line 2 says what the analyser was told, and the rows since stay as written.
  struct Case {
    // Index into ComboBox1.
    int standard;
    // Whether RadioButton2 is clicked before starting. Only then does the text line gain " Per
    // Step".
    bool manual;
    const char* text;
    const char* csv;
  };
  const Case cases[] = {
      {0, false, " for 150 Seconds.", " for 150 Seconds."},
      {1, true, " for 150 Seconds. Per Step", " for 150 Seconds."},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.standard);
    ui().ComboBox1->setCurrentIndex(c.standard);
    // setCurrentIndex alone does not emit activated in Qt, so the signal is emitted by hand to run
    // the window's standard-change handling.
    emit ui().ComboBox1->activated(c.standard);
    scheduler.advance(26000);  // past a settling pause
    if (c.manual) ui().RadioButton2->click();
    // A duration of 0 is rejected, giving the warning checked below and the default of 150.
    ui().Edit7->setText("0");
    ui().Button5->click();
    EXPECT_EQ(dialogs.warnings.last(), QString("Invalid Entry. Default Value Set"));
    // The engine's command list is not cleared between cases. So the first case (standard 0)
    // expects 1 "D:150;", and the second (standard 1) expects 2.
    EXPECT_EQ(sentCount("D:150;"), c.standard + 1);
    const auto& r = window.parts().reports.Report;
    EXPECT_TRUE(r.ReportLines[2].startsWith("Tested On            : ")) << r.ReportLines[2].toStdString();
    EXPECT_TRUE(r.ReportLines[2].endsWith(c.text)) << r.ReportLines[2].toStdString();
    EXPECT_TRUE(r.CsvReportLines[2].startsWith("Tested On            :,"));
    EXPECT_TRUE(r.CsvReportLines[2].endsWith(c.csv)) << r.CsvReportLines[2].toStdString();
    EXPECT_TRUE(r.ReportLines[3].startsWith("Equipment Under Test : "));
    ui().Button2->click();  // free run between starts
  }
}

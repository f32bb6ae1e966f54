// Start Timed Test, Free Run, Hold, Abort and Reset Meter against the simulator.
#include "app/KR5800main.h"

#include "app/SettingsFile.h"
#include "controls/ChosenSettings.h"
#include "platform/FakeComPort.h"
#include "platform/VirtualScheduler.h"
#include "sim/SimulatedAnalyser.h"
#include "support/ScriptedDialogs.h"
#include "support/WindowRig.h"
#include "ui_KR5800main.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>

using analyser::FlickerView;
using analyser::HarmonicsView;

namespace {

// Each test gets its own temporary config directory, virtual clock, fake serial port, scripted
// dialogs, simulated analyser and command log. The window is built in the constructor body, after
// every member exists, so it can use the analyser already listening on the port.
struct RunFixture : ::testing::Test {
  QTemporaryDir config;
  // This is read when the fixture is built, before the constructor overrides the variable, so the
  // destructor can put back the value the process had.
  QByteArray oldConfig = qgetenv("XDG_CONFIG_HOME");
  platform::VirtualScheduler scheduler;
  platform::FakeComPort port{scheduler};
  testing_support::ScriptedDialogs dialogs;
  std::unique_ptr<app::TKR5800form> window;
  sim::SimulatedAnalyser analyser{scheduler, port, 1};
  // This records every command the analyser's engine receives. `take()` hands back the bytes
  // gathered since the last call and starts afresh.
  testing_support::SentCommands log{scheduler, analyser.engine()};

  RunFixture() {
    // Qt's configuration locations on Linux follow XDG_CONFIG_HOME. Setting it before the window
    // exists means the settings the window reads and saves live in this test's temporary
    // directory.
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(config.path()));
    window = std::make_unique<app::TKR5800form>(app::PlatformServices{scheduler, port, dialogs});
    // Four virtual seconds let the window's start-up exchange with the simulator finish before a
    // test begins.
    scheduler.advance(4000);
  }
  ~RunFixture() override {
    // The window is destroyed here, while the analyser, log and temporary directory still exist
    // and before the environment variable is restored. Member destruction alone would remove the
    // analyser and log first.
    window.reset();
    qputenv("XDG_CONFIG_HOME", oldConfig);
  }
  Ui::TKR5800form& ui() { return window->controls(); }
  // Tests call this with the result unused to throw away commands they are not checking.
  QByteArray sent() { return log.take(); }
  // `setCurrentIndex` does not emit `activated`, which Qt raises only for user choices. So the
  // signal is emitted by hand to run the window's reaction to picking a standard. The commands it
  // caused are then drained, so each test's expectations see only what the test itself triggers.
  void standard(int index) {
    ui().ComboBox1->setCurrentIndex(index);
    emit ui().ComboBox1->activated(index);
    scheduler.advance(26000);  // past a settling pause
    sent();
  }
};

}  // namespace

TEST_F(RunFixture, HarmonicsStartSendsItsSequenceAndRunsToCompletion) {
  standard(0);
  ui().Edit7->setText("5");
  // Starting a test advances the report number by one: 41 becomes 42, checked both in memory and
  // in the saved settings.
  window->parts().settings.ReportNumber = 41;
  ui().Button5->click();
  // The `D:5` in the sequence carries the five seconds typed into Edit7.
  EXPECT_EQ(sent(), QByteArray("R:H;K:A;N:75;E:S;D:5;T:S;R:H;R:H;"));
  EXPECT_EQ(window->parts().settings.ReportNumber, 42);
  EXPECT_EQ(app::LoadSettings(app::settingsFilePath(), 0).reportNumber, 42) << "saved at once";
  EXPECT_EQ(controls::chosenHarmonicsView(ui().RadioGroup1), HarmonicsView::Table);
  EXPECT_TRUE(ui().Button1->isEnabled());
  EXPECT_TRUE(window->parts().menu.menuItem("SaveTXT")->isEnabled());
  EXPECT_EQ(window->parts().testSetup.run.TestDuration, 5);
  EXPECT_EQ(window->parts().model.ThcScale, 1000.0f) << "the simulator's range 5 is in milliamperes";
  // Seven virtual seconds outlast the five-second test, so the completion status and the follow-up
  // request can be checked.
  scheduler.advance(7000);
  EXPECT_EQ(ui().Label59->text(), QString("Test Complete. Results Held."));
  EXPECT_TRUE(sent().contains("R:V;"));
  EXPECT_TRUE(ui().Panel1->isEnabled()) << "the end of the test enables the panels again";
}

TEST_F(RunFixture, FlickerStartSendsItsSequence) {
  standard(1);
  ui().Button5->click();
  // No duration was typed, so the start carries `D:600`, the value this standard leaves in Edit7.
  EXPECT_EQ(sent(), QByteArray("R:F;M:F,0;Z:V;X:4;C:3.3,3.3,500;D:600;T:S;R:F;R:F;"));
  EXPECT_EQ(controls::chosenFlickerView(ui().RadioGroup2), FlickerView::VoltageFluctuations);
  EXPECT_EQ(window->parts().testSetup.run.ManualEventCount, 24);
}

// Each row gives a duration and an event count and says what must be sent and shown. Durations 0,
// 60001, text and empty each raise one warning and fall back to 150. The edges 1 and 60000 pass
// untouched. Event counts 0, 25, 257 and "x" become 24, while 1 and 24 are kept. Every row with a
// bad count also has a bad duration, yet only one warning is expected.
TEST_F(RunFixture, InvalidDurationsAndEventCounts) {
  standard(1);
  struct Case {
    const char* duration;
    const char* events;
    int sentDuration;
    bool warned;
    int eventCount;
    const char* eventsAfter;
  };
  const Case cases[] = {
      {"0", "0", 150, true, 24, "24"}, {"60001", "25", 150, true, 24, "24"}, {"abc", "257", 150, true, 24, "24"},
      {"", "x", 150, true, 24, "24"},  {"60000", "1", 60000, false, 1, "1"}, {"1", "24", 1, false, 24, "24"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.duration) + " / " + c.events);
    // Warnings are cleared per row so the count checks only this row's start.
    dialogs.warnings.clear();
    ui().Edit7->setText(c.duration);
    ui().Edit1->setText(c.events);
    ui().Button5->click();
    EXPECT_TRUE(sent().contains("D:" + QByteArray::number(c.sentDuration) + ";T:S;"));
    EXPECT_EQ(dialogs.warnings.size(), c.warned ? 1 : 0);
    if (c.warned) {
      EXPECT_EQ(ui().Edit7->text(), QString("150"));
      EXPECT_EQ(dialogs.warnings[0], QString("Invalid Entry. Default Value Set"));
    }
    EXPECT_EQ(window->parts().testSetup.run.ManualEventCount, c.eventCount);
    EXPECT_EQ(ui().Edit1->text(), QString(c.eventsAfter));
    ui().Button2->click();  // free run between starts
    // The free run's commands are drained so the next row's check sees only its own start.
    sent();
  }
}

TEST_F(RunFixture, HoldReleaseAbortFreeRunAndReset) {
  standard(0);
  // With a 100-second test and no virtual time advanced, the test is still running for every
  // button pressed below.
  ui().Edit7->setText("100");
  ui().Button5->click();
  sent();
  ui().Button13->click();
  EXPECT_EQ(sent(), QByteArray("T:H;R:H;"));
  EXPECT_EQ(ui().Button13->text(), QString("Release"));
  ui().Button13->click();
  EXPECT_EQ(ui().Button13->text(), QString("Hold"));
  EXPECT_EQ(sent(), QByteArray("T:F;R:H;R:H;")) << "release sends the data request twice";
  // Abort disables its own button.
  ui().Button1->click();
  EXPECT_FALSE(ui().Button1->isEnabled());
  EXPECT_EQ(sent(), QByteArray("T:A;R:H;"));
  EXPECT_FALSE(window->parts().model.Progress.SupplyCheckRequested)
      << "an aborted test does not ask for the supply check";
  ui().Button4->click();
  EXPECT_EQ(sent(), QByteArray("M:R;R:H;"));
  // The panel is disabled first so the check after Free Run shows that Free Run is what enables
  // it.
  ui().Panel1->setEnabled(false);
  ui().Button2->click();
  EXPECT_TRUE(ui().Panel1->isEnabled());
  EXPECT_EQ(sent(), QByteArray("T:F;R:H;"));
}

TEST_F(RunFixture, ASecondPressInsideTheStartDoesNothing) {
  standard(0);
  int nested = 0;
  // While the start waits on its commands, the user presses Start again.
  scheduler.postAt(scheduler.nowMs() + 60, [&] {
    ++nested;
    ui().Button5->click();
  });
  window->parts().settings.ReportNumber = 0;
  ui().Button5->click();
  // A value of 1 proves the second press really happened inside the first start. The report number
  // going from 0 to 1 and a single `T:S;` show that the second press was ignored.
  EXPECT_EQ(nested, 1);
  EXPECT_EQ(window->parts().settings.ReportNumber, 1);
  EXPECT_EQ(sent().count("T:S;"), 1);
}

TEST_F(RunFixture, StartWithoutAnAnalyserStillAdvancesAndSavesTheReportNumber) {
  standard(0);
  // After switching to offline use, nothing reaches the port, yet the start still advances and
  // saves the report number (9 to 10). It also leaves the panel disabled and Abort available.
  window->parts().link.useOfflineClick();
  window->parts().settings.ReportNumber = 9;
  ui().Button5->click();
  EXPECT_EQ(sent(), QByteArray());
  EXPECT_EQ(window->parts().settings.ReportNumber, 10);
  EXPECT_EQ(app::LoadSettings(app::settingsFilePath(), 0).reportNumber, 10);
  EXPECT_FALSE(ui().Panel1->isEnabled());
  EXPECT_TRUE(ui().Button1->isEnabled());
}

TEST_F(RunFixture, StartOpensANewReportWithItsHeader) {
  standard(0);
  // The surrounding spaces are expected to be trimmed in the report's Equipment Under Test line.
  ui().Edit4->setText(" Kettle ");
  ui().ComboBox4->setCurrentIndex(1);  // as every configuration load leaves it
  // A stale row is planted so the test can show that the new test's harmonics rows overwrite it.
  window->parts().reports.Report.ReportLines[50] = "old row";
  window->parts().settings.ReportNumber = 6;
  ui().Button5->click();
  const auto& lines = window->parts().reports.Report.ReportLines;
  EXPECT_EQ(lines[0], QString("Velmora Plus. Software v4.00. Firmware v3.10"));
  EXPECT_EQ(lines[1], QString("Report Number        : 7    ")) << "the advanced number, this start's empty status";
  EXPECT_EQ(lines[3], QString("Equipment Under Test : Kettle"));
  // No duration was typed, so the header carries the 150-second default.
  EXPECT_TRUE(lines[2].endsWith(" for 150 Seconds."));
  EXPECT_TRUE(lines[7].startsWith("Supply Voltage       : 2")) << lines[7].toStdString();
  EXPECT_TRUE(lines[8].startsWith("Supply Meets EN Requirements")) << "the harmonics summary follows";
  EXPECT_EQ(lines[14], QString("Measurement Standard : EN61000-4-7:2002+A1:2009"));
  scheduler.advance(1000);  // harmonics blocks arrive: their rows replace the old report's
  EXPECT_TRUE(lines[50].startsWith("  31 : ")) << lines[50].toStdString();
  EXPECT_EQ(window->parts().reports.Report.ReportLineCount, 60);
}

TEST_F(RunFixture, AHarmonicsTestSavedAsTextAndCsv) {
  standard(0);
  ui().ComboBox4->setCurrentIndex(1);
  ui().Edit7->setText("3");
  ui().Button5->click();
  scheduler.advance(5000);
  ASSERT_EQ(ui().Label59->text(), QString("Test Complete. Results Held."));
  QTemporaryDir data;
  // Each answer is the path the next file dialog returns, so the two saves below write into this
  // temporary directory.
  dialogs.answerFile(data.path() + "/Pump 3.TXT");
  window->parts().reports.SaveTXTClick();
  dialogs.answerFile(data.path() + "/Pump 3.CSV");
  window->parts().reports.SaveCSVClick();
  QFile text(data.path() + "/Pump 3.TXT"), csv(data.path() + "/Pump 3.CSV");
  ASSERT_TRUE(text.open(QIODevice::ReadOnly));
  ASSERT_TRUE(csv.open(QIODevice::ReadOnly));
  const QByteArray t = text.readAll(), c = csv.readAll();
  // The report holds 60 lines. The text file is expected to have one more line break than the CSV.
  EXPECT_EQ(t.count("\r\n"), 61);
  EXPECT_EQ(c.count("\r\n"), 60);
  EXPECT_TRUE(t.startsWith("Velmora Plus. Software v4.00. Firmware v3.10\r\n"));
  EXPECT_TRUE(t.contains("\r\n  3 : ")) << "the measurement rows";
  EXPECT_TRUE(c.contains("\r\n3,")) << "their CSV twins";
  EXPECT_TRUE(t.contains("Max THC              : ")) << "the Max THC line of the count-down";
  EXPECT_TRUE(QFile::exists(data.path() + "/Pump 3.KRC")) << "the configuration beside the text report";
  // Both saves are expected to show the same dialog title, the text file's.
  EXPECT_EQ(dialogs.fileDialogTitles,
            (QStringList{"KR5800 Save Report as Text File", "KR5800 Save Report as Text File"}));
  EXPECT_TRUE(dialogs.errors.isEmpty());
}

namespace {

// Ways the program itself selects Continuous again after the user chose Manual Switching.
struct BackToContinuous {
  const char* name;
  // A function pointer is enough because the instances below use lambdas without captures.
  void (*act)(RunFixture&);
};

// GoogleTest prints parameters with this on failure, so the case shows by name rather than as raw
// bytes.
std::ostream& operator<<(std::ostream& os, const BackToContinuous& way) { return os << way.name; }

struct ManualThenContinuous : RunFixture, ::testing::WithParamInterface<BackToContinuous> {};

}  // namespace

TEST_P(ManualThenContinuous, LeavesOnlyContinuousWithItsLayoutAndStartsATimedTest) {
  standard(1);
  // The configuration saved next records whatever this box holds. Unticking it first means
  // returning to Continuous changes no tick.
  ui().CheckBox6->setChecked(false);  // as manual switching leaves it, so no tick changes on the way back
  // This is saved while Continuous is still chosen, so loading it later is one of the ways back to
  // Continuous.
  window->parts().configurations.SaveConfigFile("continuous.KRC");
  ui().RadioButton2->click();
  ASSERT_FALSE(ui().RadioButton1->isChecked());
  ASSERT_FALSE(ui().CheckBox3->isEnabled());

  // This either re-picks the standard or reloads the saved configuration. Both must end in the
  // same Continuous layout checked below.
  GetParam().act(*this);
  scheduler.advance(26000);  // past the settling pause
  EXPECT_TRUE(ui().RadioButton1->isChecked());
  EXPECT_FALSE(ui().RadioButton2->isChecked()) << "one test type at a time";
  EXPECT_TRUE(ui().CheckBox3->isEnabled());
  EXPECT_TRUE(ui().CheckBox6->isEnabled());
  EXPECT_TRUE(ui().Edit1->isHidden()) << "the continuous layout, not the manual one";
  EXPECT_TRUE(ui().Button8->isHidden());
  EXPECT_EQ(ui().Button5->text(), QString("Start Timed Test"));
  EXPECT_EQ(ui().Edit7->text(), QString("600"));

  sent();
  window->parts().settings.ReportNumber = 3;
  // The restored layout must run as a timed test: the report number goes from 3 to 4, and the
  // start carries the 600 seconds shown in Edit7.
  ui().Button5->click();
  EXPECT_EQ(window->parts().settings.ReportNumber, 4);
  EXPECT_EQ(controls::chosenFlickerView(ui().RadioGroup2), FlickerView::VoltageFluctuations)
      << "the voltage fluctuations view of a timed test";
  EXPECT_TRUE(sent().contains("D:600;T:S;"));
}

// The last argument names each instance after its parameter, so failures read as ModeReset or
// FlickerConfigurationLoad.
INSTANTIATE_TEST_SUITE_P(
    RunFixture, ManualThenContinuous,
    ::testing::Values(BackToContinuous{"ModeReset",
                                       [](RunFixture& f) {
                                         // This repeats what `standard(1)` does, without the
                                         // settling pause or the draining of commands.
                                         f.ui().ComboBox1->setCurrentIndex(1);
                                         emit f.ui().ComboBox1->activated(1);
                                       }},
                      BackToContinuous{
                          "FlickerConfigurationLoad",
                          [](RunFixture& f) { f.window->parts().configurations.LoadConfigFile("continuous.KRC"); }}),
    [](const ::testing::TestParamInfo<BackToContinuous>& caseInfo) { return std::string(caseInfo.param.name); });

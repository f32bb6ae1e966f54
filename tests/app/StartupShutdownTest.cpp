// Start-up and shut-down of the main window in virtual time, against the simulator.
#include "app/KR5800main.h"

#include "app/SettingsFile.h"
#include "platform/FakeComPort.h"
#include "platform/IniFile.h"
#include "platform/VirtualScheduler.h"
#include "sim/SimulatedAnalyser.h"
#include "support/Files.h"
#include "support/ScriptedDialogs.h"
#include "ui_KR5800main.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QMenu>
#include <QTemporaryDir>


namespace {

using NoResponse = testing_support::ScriptedDialogs::NoResponse;

struct ShellFixture : ::testing::Test {
  QTemporaryDir folder;  // the settings folder, also the working folder
  QString oldCurrent = QDir::currentPath();
  QByteArray oldConfig = qgetenv("XDG_CONFIG_HOME");
  platform::VirtualScheduler scheduler;
  platform::FakeComPort port{scheduler};
  testing_support::ScriptedDialogs dialogs;
  std::unique_ptr<app::TKR5800form> window;

  ShellFixture() {
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(folder.path()));
    QDir(folder.path()).mkpath("Velmora");
    QDir::setCurrent(folder.path() + "/Velmora");
  }
  ~ShellFixture() override {
    window.reset();
    QDir::setCurrent(oldCurrent);
    qputenv("XDG_CONFIG_HOME", oldConfig);
  }
  QString settingsFile() const { return folder.path() + "/Velmora/KR5800.INI"; }
  void writeSettings(const QByteArray& text) { testing_support::writeFile(settingsFile(), text); }
  void start() { window = std::make_unique<app::TKR5800form>(app::PlatformServices{scheduler, port, dialogs}); }
};

}  // namespace

TEST_F(ShellFixture, StartUpWithAnAnsweringAnalyserWritesTheOpeningCommands) {
  writeSettings("[Data]\r\ncomport=260\r\nreportno=17\r\n");
  sim::SimulatedAnalyser analyser(scheduler, port, 4);
  start();
  scheduler.advance(1999);
  EXPECT_TRUE(port.written().isEmpty()) << "nothing before the start-up timer";
  EXPECT_TRUE(window->Controls().Edit12->text().isEmpty()) << "the clock is empty until start-up";
  scheduler.advance(3000);
  EXPECT_EQ(window->Link().ComPortNumber, 4) << "260 keeps its low 8 bits";
  EXPECT_EQ(window->ReportNumber, 17);
  EXPECT_TRUE(window->StartupComplete);
  EXPECT_EQ(window->Controls().Label82->text(), QString("4.00"));
  EXPECT_FALSE(window->Controls().Edit12->text().isEmpty());
  EXPECT_EQ(analyser.engine().commands(), (std::vector<QByteArray>{"R:R;", "R:W;", "R:R;", "H:1;"}));
  EXPECT_TRUE(window->Link().Connected);
  EXPECT_TRUE(dialogs.dialogsShown.isEmpty());
}

TEST_F(ShellFixture, StartUpWithoutAnAnalyserAsksAfterTwoSeconds) {
  port.addDevice(1);  // a port that opens, with nothing behind it
  start();
  dialogs.answerNoResponse(NoResponse::Retry);
  dialogs.answerNoResponse(NoResponse::UseOffline);
  // The watchdog is armed once the port is open; the mode reset that ends start-up waits on.
  const std::int64_t armed = 2000 + 4 * platform::kTickMs;
  scheduler.advance(armed);
  EXPECT_EQ(port.takeWritten(), QByteArray("R:R;R:W;R:R;H:1;"));
  scheduler.advance(armed + 1999 - scheduler.nowMs());
  EXPECT_TRUE(dialogs.noResponseShown.isEmpty());
  scheduler.advance(1);
  EXPECT_EQ(dialogs.noResponseShown, QStringList{"1"});
  EXPECT_EQ(port.takeWritten(), QByteArray("R:R;R:W;H:1;R:W;")) << "Retry reopens and asks again";
  scheduler.advance(2000 + 4 * platform::kTickMs);
  EXPECT_EQ(dialogs.noResponseShown.size(), 2);
  EXPECT_EQ(window->Panel13()->text(), QString("Not Connected."));
  scheduler.advance(10000);
  EXPECT_EQ(dialogs.noResponseShown.size(), 2) << "Use Offline stops the checks";
}

TEST_F(ShellFixture, ReConnectShowsOnlyWhileTheAnalyserIsSilent) {
  sim::SimulatedAnalyser analyser(scheduler, port, 1);
  analyser.engine().setSilent(true);
  start();
  QAction* recon = window->MenuItem("recon");
  ASSERT_NE(recon, nullptr);
  window->FormPaint();
  EXPECT_TRUE(recon->isVisible());
  scheduler.advance(2300);
  analyser.engine().setSilent(false);
  window->Link().OpenComPort(1);
  scheduler.advance(500);
  window->FormPaint();
  EXPECT_FALSE(recon->isVisible());
  for (const char* name : {"pview", "Preport", "printpsq"}) EXPECT_FALSE(window->MenuItem(name)->isEnabled()) << name;
  EXPECT_FALSE(window->MenuItem("SaveTXT")->isEnabled()) << "every mode reset disables the report items";
  EXPECT_TRUE(window->MenuItem("SaveCurrentConfiguration1")->isEnabled());
  EXPECT_EQ(window->MenuItem("Exit1")->text(), QString("E&xit"));
}

TEST_F(ShellFixture, ClosingTellsARespondingAnalyserAndSavesTheSettings) {
  sim::SimulatedAnalyser analyser(scheduler, port, 1);
  start();
  scheduler.advance(3000);
  ASSERT_TRUE(window->Link().Connected);
  window->ReportNumber = 42;
  const auto before = analyser.engine().commands().size();
  EXPECT_TRUE(window->close());
  scheduler.advance(100);
  const auto& cmds = analyser.engine().commands();
  EXPECT_EQ(std::vector<QByteArray>(cmds.begin() + long(before), cmds.end()), (std::vector<QByteArray>{"T:F;", "M:L;"}));
  EXPECT_FALSE(port.isOpen());
  const auto saved = app::LoadSettings(settingsFile(), 0);
  EXPECT_EQ(saved.comPort, 1);
  EXPECT_EQ(saved.reportNumber, 42);
}

TEST_F(ShellFixture, ClosingWithoutAnAnalyserSendsNothing) {
  port.addDevice(1);
  start();
  scheduler.advance(2300);
  port.takeWritten();
  EXPECT_TRUE(window->close());
  EXPECT_TRUE(port.written().isEmpty());
}

TEST_F(ShellFixture, AnEarlyExitDoesNotOverwriteTheSettings) {
  writeSettings("[Data]\r\ncomport=7\r\nreportno=99\r\n");
  start();
  scheduler.advance(1000);
  EXPECT_TRUE(window->close());
  const auto saved = app::LoadSettings(settingsFile(), 0);
  EXPECT_EQ(saved.comPort, 7);
  EXPECT_EQ(saved.reportNumber, 99);
}

TEST_F(ShellFixture, ASettingsFileThatCannotBeWrittenIsReportedOnceAndNeverBlocks) {
  sim::SimulatedAnalyser analyser(scheduler, port, 1);
  start();
  scheduler.advance(6000);
  auto& ui = window->Controls();
  ui.ComboBox1->setCurrentIndex(0);
  emit ui.ComboBox1->activated(0);
  scheduler.advance(2000);
  const testing_support::FileSizeLimit fullDisk(0);
  ASSERT_TRUE(fullDisk.active());
  const int before = window->ReportNumber;
  for (int start = 0; start < 2; ++start) {
    ui.Button5->click();
    scheduler.advance(1000);
  }
  EXPECT_EQ(window->ReportNumber, before + 2);
  EXPECT_EQ(ui.RadioGroup1->itemIndex(), 2) << "the test started all the same";
  EXPECT_TRUE(analyser.engine().testDuration() > 0);
  EXPECT_EQ(dialogs.errors.size(), 1) << "one report, not one per start";
  const auto commands = analyser.engine().commands().size();
  EXPECT_TRUE(window->close()) << "the close box always closes";
  EXPECT_EQ(dialogs.errors.size(), 1);
  const auto& cmds = analyser.engine().commands();
  EXPECT_EQ(std::vector<QByteArray>(cmds.begin() + long(commands), cmds.end()), (std::vector<QByteArray>{"T:F;", "M:L;"}));
  EXPECT_FALSE(port.isOpen());
}

// Wherever a close finds the program, it ends it: the analyser hears "T:F;" "M:L;" last,
// the settings are saved once, and nothing runs, is sent or shown afterwards.
struct CloseAtAnyMoment : ShellFixture, ::testing::WithParamInterface<std::pair<const char*, std::int64_t>> {
  void closeAt(std::int64_t at) {
    scheduler.postAt(at, [this] {
      beforeClose = port.takeWritten();
      connectedAtClose = window->Link().Connected;
      window->close();
      atClose = port.takeWritten();
      QFile::remove(settingsFile());
      QFile::remove("startup.KRC");
    });
    scheduler.advance(at + 1 - scheduler.nowMs());
    scheduler.advance(60000);
  }
  void expectEverythingEnded() {
    EXPECT_EQ(atClose, connectedAtClose ? QByteArray("T:F;M:L;") : QByteArray());
    EXPECT_TRUE(port.written().isEmpty()) << "sent after the goodbye: " << port.written().toStdString();
    EXPECT_FALSE(port.isOpen());
    EXPECT_TRUE(dialogs.errors.isEmpty()) << dialogs.errors.join('|').toStdString();
    EXPECT_TRUE(dialogs.shownWhileClosing.isEmpty()) << dialogs.shownWhileClosing.join('|').toStdString();
    EXPECT_FALSE(QFile::exists(settingsFile())) << "saved again after the close";
    EXPECT_FALSE(QFile::exists("startup.KRC"));
  }
  QByteArray beforeClose, atClose;
  bool connectedAtClose = false;
};

TEST_P(CloseAtAnyMoment, InsideStartUp) {
  QFile::copy(":/settings/Default.KRC", "Startup.KRC");
  sim::SimulatedAnalyser analyser(scheduler, port, 1);
  start();
  closeAt(GetParam().second);
  expectEverythingEnded();
}

INSTANTIATE_TEST_SUITE_P(Moments, CloseAtAnyMoment,
                         ::testing::Values(std::pair{"BeforeStartUp", 1000}, std::pair{"OpeningThePort", 2100},
                                           std::pair{"LoadingTheStartupFile", 2600},
                                           std::pair{"InTheLoadsModeReset", 3200}, std::pair{"SendingSettings", 3400},
                                           std::pair{"InTheLastModeReset", 4200}),
                         [](const auto& info) { return std::string(info.param.first); });

// The same, from the press of Start Timed Test on (milliseconds after the press).
using CloseDuringATestStart = CloseAtAnyMoment;

TEST_P(CloseDuringATestStart, EndsTheSequence) {
  QFile::copy(":/settings/Default.KRC", "Startup.KRC");
  sim::SimulatedAnalyser analyser(scheduler, port, 1);
  start();
  scheduler.advance(8000);
  const std::int64_t pressed = scheduler.nowMs() + 100;
  scheduler.postAt(pressed, [this] { window->Controls().Button5->click(); });
  closeAt(pressed + GetParam().second);
  expectEverythingEnded();
  EXPECT_EQ(analyser.engine().commands().back(), QByteArray("M:L;"));
}

INSTANTIATE_TEST_SUITE_P(Moments, CloseDuringATestStart,
                         ::testing::Values(std::pair{"FirstRequest", 0}, std::pair{"Settings", 120},
                                           std::pair{"Duration", 280}, std::pair{"ViewSwitch", 400}),
                         [](const auto& info) { return std::string(info.param.first); });

TEST_F(ShellFixture, MissingMarkBitmapsAreReported) {
  QFile::copy(":/marks/tick.bmp", "tick.bmp");
  sim::SimulatedAnalyser analyser(scheduler, port, 1);
  start();
  scheduler.advance(2500);
  EXPECT_FALSE(window->TickBitmap.isNull());
  EXPECT_TRUE(window->CrossBitmap.isNull());
  EXPECT_EQ(window->Panel13()->text(), QString("Bitmap Files not Found"));
}

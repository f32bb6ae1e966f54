// Start-up and shut-down of the main window in virtual time, against the simulator.
#include "app/KR5800main.h"

#include "app/Resources.h"
#include "app/SettingsFile.h"
#include "app/StartFileGuards.h"
#include "controls/ChosenSettings.h"
#include "platform/FakeComPort.h"
#include "platform/Folders.h"
#include "platform/IniFile.h"
#include "platform/VirtualScheduler.h"
#include "sim/SimulatedAnalyser.h"
#include "support/Files.h"
#include "support/ScriptedDialogs.h"
#include "support/WindowRig.h"
#include "ui_KR5800main.h"

#include <gtest/gtest.h>

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QMenu>
#include <QTemporaryDir>

#include <fcntl.h>
#include <unistd.h>
#include <cstdio>
#include <system_error>
#include <tuple>

#include <sys/stat.h>

using analyser::HarmonicsView;

namespace {

using NoResponse = testing_support::ScriptedDialogs::NoResponse;

// A new user's machine: the settings folder does not exist yet. The working folder is the
// one the program was started from, which it never uses.
struct ShellFixture : ::testing::Test {
  // Stands in as the user's configuration folder for the length of each test.
  QTemporaryDir folder;  // $XDG_CONFIG_HOME
  QByteArray oldConfig = qgetenv("XDG_CONFIG_HOME");
  platform::VirtualScheduler scheduler;
  platform::FakeComPort port{scheduler};
  testing_support::ScriptedDialogs dialogs;
  testing_support::WindowOwnerLog owner;
  std::unique_ptr<app::TKR5800form> window;

  // Points XDG_CONFIG_HOME at the temporary folder, so the settings folder is created inside it.
  ShellFixture() { qputenv("XDG_CONFIG_HOME", QFile::encodeName(folder.path())); }
  ~ShellFixture() override {
    // The window goes first, while XDG_CONFIG_HOME still points at the temporary folder, so any
    // save it makes on destruction stays inside.
    window.reset();
    qputenv("XDG_CONFIG_HOME", oldConfig);
  }
  // The program's own subfolder, created only when something is written.
  QString settingsFolder() const { return folder.path() + "/Velmora"; }
  QString settingsFile() const { return settingsFolder() + "/KR5800.INI"; }
  void writeSettings(const QByteArray& text) {
    QDir().mkpath(settingsFolder());
    testing_support::writeFile(settingsFile(), text);
  }
  void start() {
    window = std::make_unique<app::TKR5800form>(
        app::PlatformServices{.scheduler = scheduler, .port = port, .dialogs = dialogs, .owner = &owner});
  }
};

// What is written to standard error meanwhile. A pipe, since on a full disk no file can take
// it; a flood beyond the pipe's room is dropped rather than waited on.
class StderrPipe {
public:
  StderrPipe() {
    // Output buffered before the redirect is flushed first, so it goes to the real standard error.
    static_cast<void>(std::fflush(stderr));
    // Non-blocking, so a write into a full pipe fails instead of blocking. If pipe2 fails, nothing
    // is redirected and text() returns an empty array.
    if (::pipe2(pipe_, O_CLOEXEC | O_NONBLOCK) != 0) return;
    // Keeps the real standard error, so text() can put it back.
    saved_ = ::dup(2);
    ::dup2(pipe_[1], 2);
  }
  // Puts standard error back even when a test never calls text().
  ~StderrPipe() { text(); }
  StderrPipe(const StderrPipe&) = delete;
  StderrPipe& operator=(const StderrPipe&) = delete;
  QByteArray text() {
    // saved_ drops to -1 after the first call, so later calls, and the destructor, return the text
    // already read.
    if (saved_ >= 0) {
      static_cast<void>(std::fflush(stderr));
      ::dup2(saved_, 2);
      ::close(saved_);
      saved_ = -1;
      ::close(pipe_[1]);
      char chunk[512];
      for (ssize_t n; (n = ::read(pipe_[0], chunk, sizeof chunk)) > 0;) text_.append(chunk, n);
      ::close(pipe_[0]);
    }
    return text_;
  }

private:
  int pipe_[2] = {-1, -1};
  int saved_ = -1;
  QByteArray text_;
};

}  // namespace

TEST_F(ShellFixture, StartUpWithAnAnsweringAnalyserWritesTheOpeningCommands) {
  // comport 260 is read as 4, and the simulated analyser listens on port 4.
  writeSettings("[Data]\r\ncomport=260\r\nreportno=17\r\n");
  sim::SimulatedAnalyser analyser(scheduler, port, 4);
  start();
  // 1999 ms is one short of the start-up timer, so nothing may be written yet.
  scheduler.advance(1999);
  EXPECT_TRUE(port.written().isEmpty()) << "nothing before the start-up timer";
  EXPECT_TRUE(window->controls().Edit12->text().isEmpty()) << "the clock is empty until start-up";
  // At 4999 ms in all, start-up must be over.
  scheduler.advance(3000);
  EXPECT_EQ(window->parts().link.ComPortNumber, 4) << "260 keeps its low 8 bits";
  EXPECT_EQ(window->parts().settings.ReportNumber, 17);
  EXPECT_TRUE(window->parts().start.StartupComplete);
  EXPECT_EQ(window->controls().Label82->text(), QString("4.00"));
  EXPECT_FALSE(window->controls().Edit12->text().isEmpty());
  // The opening command sequence, in order, as the analyser received it.
  EXPECT_EQ(analyser.engine().commands(), (std::vector<QByteArray>{"R:R;", "R:W;", "R:R;", "H:1;"}));
  EXPECT_TRUE(window->parts().link.Connected);
  EXPECT_TRUE(dialogs.dialogsShown.isEmpty());
}

TEST_F(ShellFixture, StartUpWithoutAnAnalyserAsksAfterTwoSeconds) {
  // A device exists on port 1, so the open succeeds, but no analyser answers.
  port.addDevice(1);  // a port that opens, with nothing behind it
  start();
  dialogs.answerNoResponse(NoResponse::Retry);
  dialogs.answerNoResponse(NoResponse::UseOffline);
  // The watchdog is armed once the port is open; the mode reset that ends start-up waits on.
  const std::int64_t armed = 2000 + 4 * platform::kTickMs;
  scheduler.advance(armed);
  EXPECT_EQ(port.takeWritten(), QByteArray("R:R;R:W;R:R;H:1;"));
  // advance takes a span, so subtracting nowMs puts the clock at armed + 1999, one millisecond
  // before the prompt is due.
  scheduler.advance(armed + 1999 - scheduler.nowMs());
  EXPECT_TRUE(dialogs.noResponseShown.isEmpty());
  scheduler.advance(1);
  EXPECT_EQ(dialogs.noResponseShown, QStringList{"1"});
  // Retry reopens the port, so the opening commands are sent again.
  EXPECT_EQ(port.takeWritten(), QByteArray("R:R;R:W;H:1;R:W;")) << "Retry reopens and asks again";
  // The second prompt comes one armed interval after the Retry.
  scheduler.advance(2000 + 4 * platform::kTickMs);
  EXPECT_EQ(dialogs.noResponseShown.size(), 2);
  EXPECT_EQ(window->controls().Panel13->text(), QString("Not Connected."));
  scheduler.advance(10000);
  EXPECT_EQ(dialogs.noResponseShown.size(), 2) << "Use Offline stops the checks";
}

TEST_F(ShellFixture, ReConnectShowsOnlyWhileTheAnalyserIsSilent) {
  sim::SimulatedAnalyser analyser(scheduler, port, 1);
  analyser.engine().setSilent(true);
  start();
  QAction* recon = window->parts().menu.menuItem("recon");
  ASSERT_NE(recon, nullptr);
  auto* settingsMenu = qobject_cast<QMenu*>(recon->parent());
  ASSERT_NE(settingsMenu, nullptr);
  // aboutToShow is emitted by hand because the menu refreshes the item's visibility then, and no
  // menu is opened in the test.
  emit settingsMenu->aboutToShow();
  // With the analyser silent, Re-Connect is offered.
  EXPECT_TRUE(recon->isVisible());
  scheduler.advance(2300);
  analyser.engine().setSilent(false);
  // Reopening the port once the analyser answers again connects it.
  window->parts().link.OpenComPort(1);
  scheduler.advance(500);
  emit settingsMenu->aboutToShow();
  EXPECT_FALSE(recon->isVisible());
  for (const char* name : {"pview", "Preport", "printpsq"})
    EXPECT_FALSE(window->parts().menu.menuItem(name)->isEnabled()) << name;
  EXPECT_FALSE(window->parts().menu.menuItem("SaveTXT")->isEnabled()) << "every mode reset disables the report items";
  EXPECT_TRUE(window->parts().menu.menuItem("SaveCurrentConfiguration1")->isEnabled());
  EXPECT_EQ(window->parts().menu.menuItem("Exit1")->text(), QString("E&xit"));
}

TEST_F(ShellFixture, ClosingTellsARespondingAnalyserAndSavesTheSettings) {
  sim::SimulatedAnalyser analyser(scheduler, port, 1);
  start();
  scheduler.advance(3000);
  ASSERT_TRUE(window->parts().link.Connected);
  // Set after start-up, so the saved 42 can only come from the close.
  window->parts().settings.ReportNumber = 42;
  const auto before = analyser.engine().commands().size();
  EXPECT_TRUE(window->close());
  scheduler.advance(100);
  const auto& cmds = analyser.engine().commands();
  // Only the goodbye, "T:F;" then "M:L;", is sent after the close.
  EXPECT_EQ(std::vector<QByteArray>(cmds.begin() + long(before), cmds.end()),
            (std::vector<QByteArray>{"T:F;", "M:L;"}));
  EXPECT_FALSE(port.isOpen());
  // The close saved the settings: port 1 and report 42.
  const auto saved = app::LoadSettings(settingsFile(), 0);
  EXPECT_EQ(saved.comPort, 1);
  EXPECT_EQ(saved.reportNumber, 42);
}

TEST_F(ShellFixture, ClosingWithoutAnAnalyserSendsNothing) {
  port.addDevice(1);
  start();
  scheduler.advance(2300);
  // The opening commands are taken away, so only what the close writes remains.
  port.takeWritten();
  EXPECT_TRUE(window->close());
  EXPECT_TRUE(port.written().isEmpty());
}

TEST_F(ShellFixture, AnEarlyExitDoesNotOverwriteTheSettings) {
  writeSettings("[Data]\r\ncomport=7\r\nreportno=99\r\n");
  start();
  // 1000 ms is before the start-up timer, so the settings read are never saved over the file.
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
  auto& ui = window->controls();
  ui.ComboBox1->setCurrentIndex(0);
  // setCurrentIndex alone does not emit activated, so the signal is raised as a user's choice
  // would.
  emit ui.ComboBox1->activated(0);
  scheduler.advance(2000);
  // A file-size limit of 0 bytes makes every write to the settings file fail, as on a full disk.
  const testing_support::FileSizeLimit fullDisk(0);
  ASSERT_TRUE(fullDisk.active());
  const int before = window->parts().settings.ReportNumber;
  for (int start = 0; start < 2; ++start) {
    // Each press of Button5 starts a timed test and tries to save the settings.
    ui.Button5->click();
    scheduler.advance(1000);
  }
  // The report number still goes up by one per start, even though no save succeeds.
  EXPECT_EQ(window->parts().settings.ReportNumber, before + 2);
  EXPECT_EQ(controls::chosenHarmonicsView(ui.RadioGroup1), HarmonicsView::Table) << "the test started all the same";
  EXPECT_TRUE(analyser.engine().testDuration() > 0);
  // The failed save is shown once, not once per start.
  EXPECT_EQ(dialogs.errors.size(), 1) << "one report, not one per start";
  const auto commands = analyser.engine().commands().size();
  // The close still sends the goodbye and closes the port, and shows no second error box.
  EXPECT_TRUE(window->close()) << "the close box always closes";
  EXPECT_EQ(dialogs.errors.size(), 1);
  const auto& cmds = analyser.engine().commands();
  EXPECT_EQ(std::vector<QByteArray>(cmds.begin() + long(commands), cmds.end()),
            (std::vector<QByteArray>{"T:F;", "M:L;"}));
  EXPECT_FALSE(port.isOpen());
}

// Who starts a close decides how a failed save is told. The user who closed the window sees
// the box; a signal or the display going away may have nobody there to click it, so the
// failure goes to standard error in the box's words and nothing at all is shown. Either way
// the analyser is told goodbye and the port is closed.
namespace {

struct CloseStart {
  const char* name;
  void (*close)(app::TKR5800form&);
  bool box;            // the failure is shown in the box, not written to standard error
  bool windowsClosed;  // the other windows go down: not when the display has gone already
};

// Lets gtest print a CloseStart by its name in failure messages.
void PrintTo(const CloseStart& c, std::ostream* os) { *os << c.name; }

}  // namespace

struct CloseOnAFullDisk : ShellFixture, ::testing::WithParamInterface<CloseStart> {
  // The lines of standard error that tell a failed save.
  static QStringList saveFailures(const QByteArray& errorOutput) {
    // Lines of standard error that hold "Unable to write", the words that start each failed-save
    // message.
    return QString::fromLocal8Bit(errorOutput).split('\n').filter("Unable to write");
  }
};

TEST_P(CloseOnAFullDisk, ReportsTheFailedSaveAndStillSaysGoodbye) {
  sim::SimulatedAnalyser analyser(scheduler, port, 1);
  start();
  // A reference, so the check further down reads the owner log's value after the close.
  const bool& windowsClosed = owner.windowClosedCalled;
  scheduler.advance(6000);
  ASSERT_TRUE(window->parts().link.Connected);
  const auto before = analyser.engine().commands().size();
  const testing_support::FileSizeLimit fullDisk(0);
  ASSERT_TRUE(fullDisk.active());

  // Standard error is captured from just before the close, so only the close's output is counted.
  StderrPipe errorOutput;
  GetParam().close(*window);
  scheduler.advance(1000);
  const QStringList written = saveFailures(errorOutput.text());

  const auto& cmds = analyser.engine().commands();
  EXPECT_EQ(std::vector<QByteArray>(cmds.begin() + long(before), cmds.end()),
            (std::vector<QByteArray>{"T:F;", "M:L;"}));
  EXPECT_FALSE(port.isOpen());
  EXPECT_EQ(windowsClosed, GetParam().windowsClosed);
  EXPECT_TRUE(dialogs.shownWhileClosing.isEmpty()) << dialogs.shownWhileClosing.join('|').toStdString();
  // The failure is looked for in the box or on standard error, whichever this start uses; the next
  // check requires the other one to be empty.
  const QStringList told = GetParam().box ? dialogs.errors : written;
  ASSERT_EQ(told.size(), 1) << "errors: " << dialogs.errors.join('|').toStdString()
                            << " written: " << written.join('|').toStdString();
  EXPECT_TRUE(told[0].startsWith("Unable to write to \"" + settingsFile() + "\": ")) << told[0].toStdString();
  EXPECT_EQ(GetParam().box ? written : dialogs.errors, QStringList()) << "told twice";
}

// Four ways a close starts: the close box, File Exit, a termination signal and the display going
// away. The name doubles as the test's suffix.
INSTANTIATE_TEST_SUITE_P(
    StartedBy, CloseOnAFullDisk,
    ::testing::Values(CloseStart{"CloseBox", [](app::TKR5800form& w) { w.close(); }, true, true},
                      CloseStart{"FileExit", [](app::TKR5800form& w) { w.parts().menu.menuItem("Exit1")->trigger(); },
                                 true, true},
                      CloseStart{"TerminationSignal", [](app::TKR5800form& w) { w.terminate(); }, false, true},
                      CloseStart{"DisplayGone", [](app::TKR5800form& w) { w.displayLost(); }, false, false}),
    [](const auto& caseInfo) { return std::string(caseInfo.param.name); });

// The display goes while the user's close shows its failed-save box: the process ends there,
// so the goodbye is said at once, and only once.
TEST_F(ShellFixture, TheDisplayGoingUnderTheFailedSaveBoxSaysGoodbyeOnce) {
  sim::SimulatedAnalyser analyser(scheduler, port, 1);
  start();
  scheduler.advance(6000);
  ASSERT_TRUE(window->parts().link.Connected);
  const auto before = analyser.engine().commands().size();
  const testing_support::FileSizeLimit fullDisk(0);
  ASSERT_TRUE(fullDisk.active());
  QByteArray sentUnderTheBox;
  // Runs while the failed-save box is open; the display goes away underneath it.
  dialogs.whileErrorOpen = [&] {
    window->displayLost();
    sentUnderTheBox = port.written();
  };
  StderrPipe errorOutput;
  EXPECT_TRUE(window->close());
  scheduler.advance(1000);
  const QStringList written = CloseOnAFullDisk::saveFailures(errorOutput.text());
  // The goodbye was sent before the box returned, not after.
  EXPECT_TRUE(sentUnderTheBox.endsWith("T:F;M:L;")) << sentUnderTheBox.toStdString();
  const auto& cmds = analyser.engine().commands();
  // The goodbye is sent once, not again when the box closes.
  EXPECT_EQ(std::vector<QByteArray>(cmds.begin() + long(before), cmds.end()),
            (std::vector<QByteArray>{"T:F;", "M:L;"}));
  EXPECT_EQ(dialogs.errors.size(), 1);
  // The box already told the failure, so nothing more is written to standard error.
  EXPECT_TRUE(written.isEmpty()) << "saved and told again: " << written.join('|').toStdString();
}

// Wherever a close finds the program, it ends it: the analyser hears "T:F;" "M:L;" last,
// the settings are saved once, and nothing runs, is sent or shown afterwards.
struct CloseAtAnyMoment : ShellFixture, ::testing::WithParamInterface<std::pair<const char*, std::int64_t>> {
  void closeAt(std::int64_t at) {
    // Runs the close at the absolute time 'at' and takes the bytes written before it and during
    // it.
    scheduler.postAt(at, [this] {
      beforeClose = port.takeWritten();
      connectedAtClose = window->parts().link.Connected;
      window->close();
      atClose = port.takeWritten();
      // Removed right after the close, so any later save would re-create the file and fail the
      // test.
      QFile::remove(settingsFile());
      QFile::remove("startup.KRC");
    });
    // Reaches just past 'at', so the close has run, then runs another minute so any timer left
    // over fires.
    scheduler.advance(at + 1 - scheduler.nowMs());
    scheduler.advance(60000);
  }
  void expectEverythingEnded() {
    // The goodbye is owed only to an analyser that was connected when the close came.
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

// Times in milliseconds from the window's creation, each inside a different step of start-up.
INSTANTIATE_TEST_SUITE_P(Moments, CloseAtAnyMoment,
                         ::testing::Values(std::pair{"BeforeStartUp", 1000}, std::pair{"OpeningThePort", 2100},
                                           std::pair{"LoadingTheStartupFile", 2600},
                                           std::pair{"InTheLoadsModeReset", 3200}, std::pair{"SendingSettings", 3400},
                                           std::pair{"InTheLastModeReset", 4200}),
                         [](const auto& caseInfo) { return std::string(caseInfo.param.first); });

// The same, from the press of Start Timed Test on (milliseconds after the press).
using CloseDuringATestStart = CloseAtAnyMoment;

TEST_P(CloseDuringATestStart, EndsTheSequence) {
  QFile::copy(":/settings/Default.KRC", "Startup.KRC");
  sim::SimulatedAnalyser analyser(scheduler, port, 1);
  start();
  scheduler.advance(8000);
  // The press is posted 100 ms ahead, so each close moment is counted from it.
  const std::int64_t pressed = scheduler.nowMs() + 100;
  scheduler.postAt(pressed, [this] { window->controls().Button5->click(); });
  closeAt(pressed + GetParam().second);
  expectEverythingEnded();
  // The goodbye's "M:L;" is the last thing the analyser heard; nothing from the test start came
  // after it.
  EXPECT_EQ(analyser.engine().commands().back(), QByteArray("M:L;"));
}

INSTANTIATE_TEST_SUITE_P(Moments, CloseDuringATestStart,
                         ::testing::Values(std::pair{"FirstRequest", 0}, std::pair{"Settings", 120},
                                           std::pair{"Duration", 280}, std::pair{"ViewSwitch", 400}),
                         [](const auto& caseInfo) { return std::string(caseInfo.param.first); });

TEST_F(ShellFixture, MissingMarkBitmapsAreReported) {
  QDir().mkpath(settingsFolder());
  // Only the tick bitmap is present, so loading stops at the cross.
  QFile::copy(":/marks/tick.bmp", settingsFolder() + "/tick.bmp");
  sim::SimulatedAnalyser analyser(scheduler, port, 1);
  start();
  scheduler.advance(2500);
  EXPECT_FALSE(window->parts().start.Marks.TickBitmap.isNull());
  EXPECT_TRUE(window->parts().start.Marks.CrossBitmap.isNull());
  EXPECT_EQ(window->controls().Panel13->text(), QString("Bitmap Files not Found"));
}

// Every file of the settings folder that start-up reads (the settings file, the mark bitmaps)
// is read as a plain file only, opened without waiting for a FIFO's writer, no longer than its
// bound. Anything else is a file that cannot be read: start-up goes on, a settings file that
// cannot be read gives the defaults and is never replaced (the first save says why), and a
// bitmap that cannot be read is reported as a missing one is.
namespace {

// How a start-up file is put in place: as a real file, a FIFO, a link to /dev/zero, a file past
// its bound, or a folder.
enum class StartFile { Plain, Fifo, LinkToDevZero, PastTheBound, Folder };

struct SettingsFolderFile : ShellFixture, ::testing::WithParamInterface<std::tuple<const char*, StartFile>> {
  static bool isFifo(const QString& path) {
    struct stat st {};
    return ::lstat(QFile::encodeName(path).constData(), &st) == 0 && S_ISFIFO(st.st_mode);
  }
  static QByteArray markPastTheBound() {
    // An 800x600 picture saved as BMP; the test checks that its size is past the mark-bitmap
    // bound.
    QImage image(800, 600, QImage::Format_RGB32);
    image.fill(Qt::darkGreen);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "BMP");
    return bytes;
  }
  // The file's contents when it is a plain one.
  QByteArray contents(const QString& name, StartFile kind) const {
    const bool settings = name == app::SettingsFileName;
    const QByteArray text = "[Data]\r\ncomport=1\r\nreportno=17\r\n";
    if (kind == StartFile::Plain) return settings ? text : testing_support::readFile(":/marks/" + name);
    if (!settings) return markPastTheBound();
    // One byte past the INI bound: text.size() + 2 + (kMaxFileBytes - text.size() - 1) =
    // kMaxFileBytes + 1.
    return text + "; " + QByteArray(platform::IniFile::kMaxFileBytes - text.size() - 1, 'x');
  }
  void make(const QString& path, const QByteArray& plain, StartFile kind) {
    switch (kind) {
      case StartFile::Plain:
      case StartFile::PastTheBound: testing_support::writeFile(path, plain); break;
      case StartFile::Fifo: ASSERT_EQ(::mkfifo(QFile::encodeName(path).constData(), 0600), 0); break;
      case StartFile::LinkToDevZero: ASSERT_TRUE(QFile::link("/dev/zero", path)); break;
      case StartFile::Folder: ASSERT_TRUE(QDir().mkdir(path)); break;
    }
  }
  // What counts as untouched depends on the kind: the same bytes, still a FIFO, still a link to
  // /dev/zero, or still a folder.
  bool unchanged(const QString& path, const QByteArray& plain, StartFile kind) const {
    switch (kind) {
      case StartFile::Plain:
      case StartFile::PastTheBound: return testing_support::readFile(path) == plain;
      case StartFile::Fifo: return isFifo(path);
      case StartFile::LinkToDevZero: return QFileInfo(path).symLinkTarget() == "/dev/zero";
      case StartFile::Folder: return QFileInfo(path).isDir();
    }
    return false;
  }
};

}  // namespace

TEST_P(SettingsFolderFile, IsReadOnlyAsAPlainFileWithinItsBound) {
  const auto [file, kind] = GetParam();
  const QString name = QString::fromLatin1(file);
  const QString path = settingsFolder() + "/" + name;
  const QByteArray plain = contents(name, kind);
  // A long mark must be too big yet still decode, so the only cause of its rejection is its size.
  if (kind == StartFile::PastTheBound && name != app::SettingsFileName) {
    ASSERT_GT(plain.size(), app::StartUp::kMaxMarkBitmapBytes);
    ASSERT_FALSE(QImage::fromData(plain, "BMP").isNull()) << "a bitmap, only too long";
  }
  ASSERT_TRUE(QDir().mkpath(settingsFolder()));
  make(path, plain, kind);
  sim::SimulatedAnalyser analyser(scheduler, port, 1);
  {
    testing_support::FifoRescue rescue({path});
    const testing_support::AddressSpaceCap memory;
    // The folder is seeded before the folder file is looked at, so the shipped marks and
    // configurations are there.
    app::seedSettingsFolder(platform::settingsFolder());  // as the program does before the window
    start();
    scheduler.advance(2500);
    ASSERT_TRUE(window->parts().start.StartupComplete);
    // A save is forced, so the check that the file is left as it was covers saving too.
    window->parts().settings.SaveSettings();
    EXPECT_FALSE(rescue.done()) << "start-up waited on the FIFO";
  }
  EXPECT_TRUE(dialogs.messages.isEmpty()) << dialogs.messages.join('|').toStdString();

  const auto& marks = window->parts().start.Marks;
  const QImage* loaded[] = {&marks.TickBitmap, &marks.CrossBitmap, &marks.FillBitmap};
  const char* markNames[] = {"tick.bmp", "cross.bmp", "fill.bmp"};
  const bool read = kind == StartFile::Plain;
  if (name == app::SettingsFileName) {
    // An unreadable settings file gives report 0, the fallback start-up uses.
    EXPECT_EQ(window->parts().settings.ReportNumber, read ? 17 : 0);
    EXPECT_TRUE(dialogs.errors.isEmpty()) << dialogs.errors.join('|').toStdString();
    if (read) {
      EXPECT_TRUE(dialogs.warnings.isEmpty()) << dialogs.warnings.join('|').toStdString();
    } else {
      // Told at start-up, once; no save replaces it.
      const QString reason = kind == StartFile::PastTheBound
                                 ? QString("It is longer than %1 bytes.").arg(platform::IniFile::kMaxFileBytes)
                                 : QString("It is not a plain file.");
      EXPECT_EQ(dialogs.warnings.join('|').toStdString(),
                ("The settings file " + path + " cannot be read. " + reason +
                 " The default settings are used, and the file is left as it is.")
                    .toStdString());
      EXPECT_TRUE(unchanged(path, plain, kind)) << "the save replaced it";
      // The startup configuration is saved even though the settings file is not replaced.
      EXPECT_TRUE(QFileInfo(settingsFolder() + "/Startup.KRC").isFile()) << "the startup configuration is saved";
    }
    for (const QImage* mark : loaded) EXPECT_FALSE(mark->isNull());
    EXPECT_TRUE(window->controls().Panel13->isHidden());
    return;
  }
  EXPECT_TRUE(dialogs.errors.isEmpty()) << dialogs.errors.join('|').toStdString();
  EXPECT_TRUE(dialogs.warnings.isEmpty()) << dialogs.warnings.join('|').toStdString();
  EXPECT_TRUE(unchanged(path, plain, kind));
  // The first mark that cannot be loaded ends the loading, as a missing one does.
  bool failed = false;
  for (int i = 0; i < 3; ++i) {
    // failed latches at the unreadable mark. With cross.bmp unreadable, tick loads, and cross and
    // fill stay empty.
    failed = failed || (!read && name == markNames[i]);
    EXPECT_EQ(loaded[i]->isNull(), failed) << markNames[i];
  }
  if (read) {
    EXPECT_TRUE(window->controls().Panel13->isHidden());
  } else {
    EXPECT_EQ(window->controls().Panel13->text(), QString("Bitmap Files not Found"));
  }
}

namespace {

std::string settingsFolderFileName(const ::testing::TestParamInfo<SettingsFolderFile::ParamType>& info) {
  // Indexed by the enum's value, so its order must follow StartFile.
  static const char* const kinds[] = {"Plain", "Fifo", "LinkToDevZero", "PastTheBound", "Folder"};
  // Dots become underscores because gtest test names allow only letters, digits and underscores.
  const QString file = QString::fromLatin1(std::get<0>(info.param)).replace('.', '_');
  return file.toStdString() + "_" + kinds[int(std::get<1>(info.param))];
}

}  // namespace

INSTANTIATE_TEST_SUITE_P(Files, SettingsFolderFile,
                         ::testing::Combine(::testing::Values("KR5800.INI", "tick.bmp", "cross.bmp", "fill.bmp"),
                                            ::testing::Values(StartFile::Plain, StartFile::Fifo,
                                                              StartFile::LinkToDevZero, StartFile::PastTheBound,
                                                              StartFile::Folder)),
                         settingsFolderFileName);

// A new user's startup configuration is copied from the default one of the folder, read as
// every configuration file is: a FIFO or a device of that name holds up nothing, and start-up
// reports the startup configuration as missing.
TEST_F(ShellFixture, ADefaultConfigurationThatIsNoPlainFileIsNotCopied) {
  for (const bool fifo : {true, false}) {
    SCOPED_TRACE(fifo ? "a FIFO" : "a link to /dev/zero");
    QTemporaryDir dir;
    const QString defaults = dir.filePath("Default.KRC");
    if (fifo) ASSERT_EQ(::mkfifo(QFile::encodeName(defaults).constData(), 0600), 0);
    else ASSERT_TRUE(QFile::link("/dev/zero", defaults));
    testing_support::FifoRescue rescue({defaults});
    // A 1 MiB file-size limit stops a copy of /dev/zero at 1 MiB instead of filling the disk.
    const testing_support::FileSizeLimit disk(1 << 20);
    app::seedSettingsFolder(dir.path());
    EXPECT_FALSE(rescue.done()) << "the copy waited on the FIFO";
    // Neither a FIFO nor a device is copied, so no startup configuration appears.
    EXPECT_FALSE(QFileInfo::exists(dir.filePath("Startup.KRC")));
  }
  QDir().mkpath(settingsFolder());
  const QString defaults = settingsFolder() + "/Default.KRC";
  ASSERT_EQ(::mkfifo(QFile::encodeName(defaults).constData(), 0600), 0);
  sim::SimulatedAnalyser analyser(scheduler, port, 1);
  testing_support::FifoRescue rescue({defaults});
  app::seedSettingsFolder(platform::settingsFolder());
  start();
  scheduler.advance(2500);
  EXPECT_FALSE(rescue.done()) << "start-up waited on the FIFO";
  EXPECT_TRUE(window->parts().start.StartupComplete);
  // With no startup configuration copied, start-up reports a read error and still completes.
  EXPECT_EQ(dialogs.messages.join('|').toStdString(), "Configuration File Read Error");
}

TEST_F(ShellFixture, AFirstStartRunsOnTheDefaultSettingsWithoutAnErrorBox) {
  app::seedSettingsFolder(platform::settingsFolder());  // as the program does before the window
  sim::SimulatedAnalyser analyser(scheduler, port, 1);
  start();
  scheduler.advance(3000);
  EXPECT_TRUE(dialogs.messages.isEmpty());
  // The copied default configuration sets harmonics and 230 in Edit13.
  EXPECT_EQ(window->controls().ComboBox1->currentIndex(), 0) << "the default configuration chooses harmonics";
  EXPECT_EQ(window->controls().Edit13->text(), QString("230"));
  EXPECT_FALSE(window->parts().start.Marks.FillBitmap.isNull());
  EXPECT_TRUE(window->controls().Panel13->isHidden());
}

TEST_F(ShellFixture, ASettingsFolderThatCannotBeCreatedIsReportedAndNothingIsWrittenElsewhere) {
  // Below a regular file no folder can be made, not even by root.
  testing_support::writeFile(folder.path() + "/file", "x");
  // Any folder below /file fails with "not a directory", so the settings folder can never be made.
  qputenv("XDG_CONFIG_HOME", QFile::encodeName(folder.path() + "/file/config"));
  const QDir work = QDir::current();
  // Lists the working folder, hidden files included, so any file written there instead shows up.
  const QStringList before = work.entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden);
  sim::SimulatedAnalyser analyser(scheduler, port, 1);
  start();
  scheduler.advance(3000);
  // The reason is the system's, in the user's language.
  const QString reason = QString::fromLocal8Bit(std::make_error_code(std::errc::not_a_directory).message());
  EXPECT_EQ(dialogs.warnings,
            QStringList{"The settings folder " + folder.path() + "/file/config/Velmora cannot be created: " + reason +
                        ". Settings will not be saved."});
  EXPECT_TRUE(window->parts().start.StartupComplete);
  window->parts().settings.ReportNumber = 5;
  window->parts().settings.SaveSettings();
  EXPECT_TRUE(window->close());
  EXPECT_TRUE(dialogs.errors.isEmpty());
  // A save with no folder is skipped quietly; it does not report a write error.
  EXPECT_FALSE(dialogs.messages.contains("Configuration File Write Error"));
  EXPECT_EQ(work.entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden), before);
  // The regular file in the way is left as it was.
  EXPECT_EQ(testing_support::readFile(folder.path() + "/file"), QByteArray("x"));
}

TEST(SettingsFolderSeed, CopiesWhatIsMissingAndStartsANewUserOnTheDefaults) {
  app::registerResources();
  const QByteArray shipped = testing_support::readFile(":/settings/Default.KRC");
  struct Case {
    const char* name;
    // Files written before seeding, as name and contents.
    std::vector<std::pair<const char*, QByteArray>> present;
    QStringList files;  // afterwards, sorted
    const char* startupName;
    QByteArray startup;
  };
  // Files are matched in any spelling, so only those missing are copied. Startup.KRC is copied
  // from a default present in the folder, or else from the shipped one.
  const Case cases[] = {
      {"empty folder", {}, {"Default.KRC", "Startup.KRC", "cross.bmp", "fill.bmp", "tick.bmp"}, "Startup.KRC", shipped},
      {"a startup file under another spelling",
       {{"startup.KRC", "mine"}},
       {"Default.KRC", "cross.bmp", "fill.bmp", "startup.KRC", "tick.bmp"},
       "startup.KRC",
       "mine"},
      {"an edited default",
       {{"default.krc", "edited"}},
       {"Startup.KRC", "cross.bmp", "default.krc", "fill.bmp", "tick.bmp"},
       "Startup.KRC",
       "edited"},
      {"own files under other spellings",
       {{"TICK.BMP", "own"}, {"STARTUP.KRC", "mine"}},
       {"Default.KRC", "STARTUP.KRC", "TICK.BMP", "cross.bmp", "fill.bmp"},
       "STARTUP.KRC",
       "mine"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    QTemporaryDir dir;
    for (const auto& [name, contents] : c.present) testing_support::writeFile(dir.filePath(name), contents);
    // Seeding twice must give the same folder, because a second run copies nothing.
    for (int round = 0; round < 2; ++round) app::seedSettingsFolder(dir.path());
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files, QDir::Name), c.files);
    EXPECT_EQ(testing_support::readFile(dir.filePath(c.startupName)), c.startup);
    // Every file that was already there keeps its own contents.
    for (const auto& [name, contents] : c.present) EXPECT_EQ(testing_support::readFile(dir.filePath(name)), contents);
  }
}

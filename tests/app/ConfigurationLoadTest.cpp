// Saving and loading configuration files through the window, against the simulator.
#include "app/ConfigurationFile.h"
#include "app/KR5800main.h"
#include "controls/ChosenSettings.h"

#include "link/comfault.h"
#include "link/connect.h"
#include "platform/FakeComPort.h"
#include "platform/Folders.h"
#include "platform/VirtualScheduler.h"
#include "sim/SimulatedAnalyser.h"
#include "support/Files.h"
#include "support/ScriptedDialogs.h"
#include "ui_KR5800main.h"

#include <gtest/gtest.h>

#include <functional>

#include <QClipboard>
#include <QDir>
#include <QGuiApplication>
#include <QLineEdit>
#include <QTemporaryDir>

#include <sys/stat.h>

using analyser::ClassCVariant;
using analyser::HarmonicsView;
using analyser::LimitsClass;
using testing_support::readFile;
using testing_support::writeFile;

namespace {

// The 33 lines of a default configuration file, index 0 being the title line. Tests copy the list,
// change single entries by index and turn it into a file with file(). The comments at those sites
// name the control each index feeds.
QStringList defaultLines() {
  QStringList l{"KR5800 Configuration File",
                "0",
                "24",
                "3.3",
                "10.0",
                "150",
                "Ann",
                "230",
                "10",
                "0.9",
                "0",
                "0",
                "0",
                "0",
                "0",
                "0",
                "1",
                "0",
                "0",
                "0",
                "TRUE",
                "FALSE",
                "FALSE",
                "FALSE",
                "TRUE",
                "FALSE",
                "FALSE",
                "TRUE",
                "FALSE",
                "0",
                "0",
                "0",
                "5"};
  return l;
}

// Joins the lines through the program's own formatter. The round-trip test expects a CR LF after
// every line, so 33 lines give 33 CR LF pairs.
QByteArray file(const QStringList& lines) { return app::formatConfiguration(lines); }

// The window and the simulated analyser share one virtual clock and one fake port. ScriptedDialogs
// records message boxes and file choices and supplies their answers, so no test ever waits on a
// user.
struct ConfigFixture : ::testing::Test {
  QTemporaryDir folder;  // the user's own files
  platform::VirtualScheduler scheduler;
  platform::FakeComPort port{scheduler};
  testing_support::ScriptedDialogs dialogs;
  std::unique_ptr<app::TKR5800form> window;
  std::unique_ptr<sim::SimulatedAnalyser> analyser;

  // The analyser is declared after the window, so by default it would be destroyed first.
  // Resetting the window here makes it go first, while the analyser, port, scheduler and dialogs
  // it was built on are still alive.
  ~ConfigFixture() override { window.reset(); }
  void start() {
    // The analyser is made before the window so that it is already on the port when the window
    // opens it.
    analyser = std::make_unique<sim::SimulatedAnalyser>(scheduler, port, 1);
    window = std::make_unique<app::TKR5800form>(app::PlatformServices{scheduler, port, dialogs});
    // Four seconds of virtual time let start-up run to its end. The banner tests show the port
    // opening at 2000 ms.
    scheduler.advance(4000);
  }
  Ui::TKR5800form& ui() { return window->controls(); }
  // The old window is destroyed before the new one is built, so the new one reads the startup file
  // as the old one left it.
  void restart() {
    window.reset();
    start();
  }
  QString path(const char* name) const { return folder.path() + "/" + name; }
  // Where the program's bare file names live.
  static QString inSettings(const char* name) { return platform::settingsFolder() + "/" + name; }
  // A startup configuration of the test's own, under the given spelling, in place of the one
  // the settings folder was seeded with.
  static void writeStartupFile(const char* name, const QByteArray& contents) {
    // On a case-sensitive file system "Startup.KRC" and "startup.KRC" are two files. Removing the
    // seeded one leaves only the spelling the test writes.
    QFile::remove(inSettings("Startup.KRC"));
    writeFile(inSettings(name), contents);
  }
};

}  // namespace

// Loads a file that differs from the defaults in seven lines, checks each control it feeds, then
// saves and reloads to show the saved form is stable.
TEST_F(ConfigFixture, SaveThenLoadGivesTheControlsBack) {
  start();
  EXPECT_TRUE(dialogs.messages.isEmpty()) << "a first start reads the default configuration";
  QStringList lines = defaultLines();
  lines[8] = "12";     // Edit14
  lines[15] = "2";     // class C
  lines[16] = "0";     // the 1993 method: read back as 2002
  lines[21] = "TRUE";  // Manual Switching: loads unchecked
  lines[22] = "TRUE";  // CheckBox1 and CheckBox9 together
  lines[29] = "1";     // class C variant
  lines[32] = "7";     // Edit3
  writeFile(path("mine.KRC"), file(lines));
  window->parts().configurations.LoadConfigFile(path("mine.KRC"));
  // Lets any work queued by the load's change handlers run before the controls are read.
  scheduler.advance(1000);
  EXPECT_EQ(ui().ComboBox1->currentIndex(), 0);
  EXPECT_EQ(ui().Edit14->text(), QString("12"));
  EXPECT_EQ(controls::chosenLimitsClass(ui().ComboBox3), LimitsClass::C);
  EXPECT_EQ(ui().ComboBox4->currentIndex(), 1);
  EXPECT_FALSE(ui().RadioButton2->isChecked());
  EXPECT_TRUE(ui().CheckBox1->isChecked());
  EXPECT_TRUE(ui().CheckBox9->isChecked());
  EXPECT_EQ(controls::chosenClassCVariant(ui().ComboBox8), ClassCVariant::Table3);
  EXPECT_EQ(ui().Edit3->text(), QString("7"));
  EXPECT_EQ(ui().Edit10->text(), QString("Ann"));

  window->parts().configurations.SaveConfigFile(path("again.KRC"));
  const QByteArray saved = readFile(path("again.KRC"));
  EXPECT_TRUE(saved.startsWith("KR5800 Configuration File\r\n0\r\n24\r\n"));
  // 33 CR LF pairs means one per line, with none missing or doubled.
  EXPECT_EQ(saved.count("\r\n"), 33);
  window->parts().configurations.LoadConfigFile(path("again.KRC"));
  window->parts().configurations.SaveConfigFile(path("third.KRC"));
  EXPECT_EQ(readFile(path("third.KRC")), saved) << "a saved file loads back to itself";
}

// Each case writes a file and loads it. The check is whether exactly one message box appeared, and
// what ComboBox1 shows when the file was read.
TEST_F(ConfigFixture, LoadingQuirksAndBadFiles) {
  start();
  struct Case {
    const char* name;
    QByteArray contents;
    // The expected ComboBox1 index, where -1 is no selection.
    int standard;
    // True when exactly one message box is expected, false when none is.
    bool readError;
  };
  QStringList notANumber = defaultLines();
  notANumber[1] = "x";
  QStringList noStandard = defaultLines();
  noStandard[1] = "2";
  QStringList badIndex = defaultLines();
  badIndex[14] = "abc";  // ComboBox2
  QStringList minusOne = defaultLines();
  minusOne[10] = "-1";  // RadioGroup1: the last button
  minusOne[14] = "-1";  // ComboBox2: no selection
  // The same default lines with bare LF endings. This case expects no error and the first
  // standard.
  QByteArray lfOnly = file(defaultLines()).replace("\r\n", "\n");
  const Case cases[] = {
      {"line 2 not a number selects harmonics", file(notANumber), 0, false},
      {"line 2 of 2 leaves no standard", file(noStandard), -1, false},
      {"empty file", QByteArray(), 0, false},
      {"five lines", file(defaultLines().mid(0, 5)), 0, false},
      {"500 lines", file(defaultLines() + QStringList(467, "0")), 0, false},
      {"LF line ends", lfOnly, 0, false},
      {"binary", QByteArray("\xfe\x01garb\n", 8).repeated(40), 0, true},
      {"a number line that is not a number", file(badIndex), 0, true},
      {"-1 read back as 255", file(minusOne), 0, false},
      {"the same again: no later handler moves the view", file(minusOne), 0, false},
  };
  // Messages are cleared and the same path is overwritten for every case, so each count belongs to
  // its own case alone.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    dialogs.messages.clear();
    writeFile(path("case.KRC"), c.contents);
    window->parts().configurations.LoadConfigFile(path("case.KRC"));
    scheduler.advance(2000);
    EXPECT_EQ(dialogs.messages.size(), c.readError ? 1 : 0);
    if (!c.readError) {
      // Only checked when the file was read, because after a read error the controls are not part
      // of the expectation.
      EXPECT_EQ(ui().ComboBox1->currentIndex(), c.standard);
    }
  }
  // These checks see the state left by the last two cases, which both load minusOne.
  EXPECT_EQ(controls::chosenHarmonicsView(ui().RadioGroup1), HarmonicsView::Table)
      << "-1 puts a radio group on its last button";
  EXPECT_EQ(ui().ComboBox2->currentIndex(), -1) << "and leaves a list without a selection";

  dialogs.messages.clear();
  // A file that does not exist gives the read error at once, without advancing the clock.
  window->parts().configurations.LoadConfigFile(path("missing.KRC"));
  EXPECT_EQ(dialogs.messages, QStringList{"Configuration File Read Error"});
}

TEST_F(ConfigFixture, OnlyPlainFilesAreReadAndOnlyTheirHead) {
  start();
  ui().Edit10->setText("Before");
  // ASSERT, because the loop below needs the FIFO to exist for its first case to mean anything.
  ASSERT_EQ(::mkfifo(QFile::encodeName(path("fifo.KRC")).constData(), 0600), 0);
  QDir(folder.path()).mkdir("folder.KRC");
  // A FIFO would block the window and a device never ends: neither is read.
  for (const QString& name : {path("fifo.KRC"), path("folder.KRC"), QString("/dev/zero")}) {
    SCOPED_TRACE(name.toStdString());
    dialogs.messages.clear();
    window->parts().configurations.LoadConfigFile(name);
    EXPECT_EQ(dialogs.messages, QStringList{"Configuration File Read Error"});
    EXPECT_EQ(ui().Edit10->text(), QString("Before"));
  }
  // A configuration is a few hundred bytes: what lies beyond the first 64 KiB is not read.
  QStringList lines = defaultLines();
  lines[0] = QString(1 << 20, 'x');
  lines[6] = "Far";
  writeFile(path("huge.KRC"), file(lines));
  dialogs.messages.clear();
  window->parts().configurations.LoadConfigFile(path("huge.KRC"));
  EXPECT_TRUE(dialogs.messages.isEmpty());
  EXPECT_EQ(ui().Edit10->text(), QString()) << "read as a file that ends within its title";
}

TEST_F(ConfigFixture, StartupFileIsFoundWhateverItsCase) {
  QStringList lines = defaultLines();
  lines[6] = "Startup Tester";
  // The lower-case file is the only startup file in the settings folder when the window starts.
  writeStartupFile("startup.KRC", file(lines));  // written in lower case, read as "Startup.KRC"
  start();
  EXPECT_TRUE(dialogs.messages.isEmpty());
  EXPECT_EQ(ui().Edit10->text(), QString("Startup Tester"));
  EXPECT_EQ(ui().ComboBox1->currentIndex(), 0);
  EXPECT_EQ(ui().Edit7->text(), QString("150")) << "the standard's own duration after start-up";
  ui().Edit10->setText("Bob");
  window->parts().settings.SaveSettings();
  // The save goes to the spelling that was found at start-up.
  EXPECT_TRUE(readFile(inSettings("startup.KRC")).contains("\r\nBob\r\n"));
  EXPECT_FALSE(QFile::exists(inSettings("Startup.KRC"))) << "one file, not two";
}

// Both spellings in the folder (copied over from a system that ignores case, or left by an
// older version): whichever is read at start-up is the one every save writes, so the saved
// settings come back at the next start.
TEST_F(ConfigFixture, WithTwoSpellingsOfTheStartupFileTheOneReadIsTheOneWritten) {
  // In both iterations "Startup.KRC" exists alongside a second spelling holding different
  // contents.
  for (const char* second : {"startup.KRC", "STARTUP.krc"}) {
    SCOPED_TRACE(second);
    QStringList lines = defaultLines();
    lines[6] = "First";
    writeStartupFile("Startup.KRC", file(lines));
    lines[6] = "Second";
    writeFile(inSettings(second), file(lines));
    start();
    ui().Edit10->setText("Saved");
    window->parts().settings.SaveSettings();
    // After the restart Edit10 shows "Saved" only if the file written by SaveSettings is the one
    // read at the next start.
    restart();
    EXPECT_EQ(ui().Edit10->text(), QString("Saved"));
    // Removing the second spelling and the window lets the next iteration start from a single
    // seeded file; writeStartupFile then replaces "Startup.KRC".
    QFile::remove(inSettings(second));
    window.reset();
  }
}

TEST_F(ConfigFixture, AFlickerStartupFileSettlesBeforeTheFirstTest) {
  QStringList lines = defaultLines();
  lines[1] = "1";
  writeStartupFile("Startup.KRC", file(lines));
  start();
  EXPECT_EQ(ui().ComboBox1->currentIndex(), 1);
  EXPECT_FALSE(ui().Panel2->isHidden());
  EXPECT_TRUE(ui().Panel1->isHidden()) << "the harmonics panel stays hidden under flicker";
  EXPECT_FALSE(ui().Button5->isEnabled());
  EXPECT_EQ(ui().Edit7->text(), QString("600"));
  const auto& cmds = analyser->engine().commands();
  // At start-up with this file, "M:H,3;" has not been sent to the analyser.
  EXPECT_EQ(std::count(cmds.begin(), cmds.end(), QByteArray("M:H,3;")), 0);
  // Button5 is disabled just after start-up and enabled once a further 25 s of virtual time have
  // passed.
  scheduler.advance(25000);
  EXPECT_TRUE(ui().Button5->isEnabled());
}

TEST_F(ConfigFixture, AFlickerFileSavedWithManualSwitchingLoadsWithNeitherTestType) {
  start();
  QStringList lines = defaultLines();
  lines[1] = "1";
  lines[20] = "FALSE";  // Continuous
  lines[21] = "TRUE";   // Manual Switching
  writeFile(path("manual.KRC"), file(lines));
  // RadioButton2 is checked before the load, so the check below shows that the load unchecks it.
  ui().RadioButton2->click();
  dialogs.messages.clear();
  window->parts().configurations.LoadConfigFile(path("manual.KRC"));
  EXPECT_FALSE(ui().RadioButton1->isChecked()) << "the mode reset selected it, line 21 unchecks it";
  EXPECT_FALSE(ui().RadioButton2->isChecked());
  EXPECT_TRUE(dialogs.messages.isEmpty());
}

TEST_F(ConfigFixture, MenuItemsForConfigurations) {
  start();
  // The file is expected at exactly the answered path, with no extension added.
  dialogs.answerFile(path("chosen"));  // the dialog adds the extension in the program
  window->parts().configurations.SaveCurrentConfiguration1Click();
  EXPECT_TRUE(QFile::exists(path("chosen")));
  EXPECT_EQ(dialogs.fileDialogTitles, QStringList{"KR5800 Configuration Files"});

  window->parts().configurations.SaveCurrentConfiguration1Click();  // cancelled: nothing written, nothing said
  dialogs.messages.clear();
  QStringList lines = defaultLines();
  lines[6] = "Loaded";
  writeFile(path("other.KRC"), file(lines));
  dialogs.answerFile(path("other.KRC"));
  window->parts().configurations.LoadConfiguration1Click();
  EXPECT_EQ(ui().Edit10->text(), QString("Loaded"));

  // Restore Default Settings asks first and reads Default.KRC from the settings folder.
  lines[6] = "Default";
  writeFile(inSettings("Default.KRC"), file(lines));
  // The question is asked but the answer is no, so Default.KRC is not loaded and Edit10 keeps
  // "Loaded".
  dialogs.yesAnswer = false;
  window->parts().configurations.RestoreDefaultSettings1Click();
  EXPECT_EQ(ui().Edit10->text(), QString("Loaded"));
  dialogs.yesAnswer = true;
  window->parts().configurations.RestoreDefaultSettings1Click();
  // Both clicks ask the same question, whichever answer is given.
  EXPECT_EQ(dialogs.questions, (QStringList{"Restore all Default Settings ?", "Restore all Default Settings ?"}));
  EXPECT_EQ(ui().Edit10->text(), QString("Default"));
  EXPECT_TRUE(dialogs.messages.isEmpty());
}

TEST_F(ConfigFixture, AWriteErrorLeavesTheOldFile) {
  start();
  writeFile(path("keep.KRC"), "old contents\r\n");
  dialogs.messages.clear();
  {
    // The disk fills up part way through the configuration.
    const testing_support::FileSizeLimit fullDisk(64);
    // ASSERT, so the test cannot pass merely because the limit could not be set.
    ASSERT_TRUE(fullDisk.active());
    window->parts().configurations.SaveConfigFile(path("keep.KRC"));
  }
  EXPECT_EQ(dialogs.messages, QStringList{"Configuration File Write Error"});
  EXPECT_EQ(readFile(path("keep.KRC")), QByteArray("old contents\r\n"));
  // Only keep.KRC is left in the folder, so no temporary or partial file from the failed save
  // remains.
  EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files), QStringList{"keep.KRC"}) << "no half-written file left";
}

TEST_F(ConfigFixture, HarmonicsStartupSendsItsSettingsOnceTheAnalyserAnswers) {
  // The default lines select the first standard, harmonics, for the startup file.
  writeStartupFile("Startup.KRC", file(defaultLines()));
  start();
  QByteArray all;
  // All commands are joined into one byte string so that order can be checked across separate
  // commands.
  for (const auto& c : analyser->engine().commands()) all += c;
  // Opening; the load's mode reset before start-up is complete (no layout); the handlers of
  // the lines that change; the end of start-up; the final mode reset with the layout.
  EXPECT_TRUE(all.startsWith("R:R;R:W;")) << all.constData();
  EXPECT_TRUE(all.contains("R:R;H:1;")) << all.constData();
  EXPECT_TRUE(all.endsWith("M:H,3;K:A;N:75;E:S;R:H;R:W;I:U;R:H;R:W;")) << all.constData();
  // "M:H," appears once in the whole sequence, although the mode is reset more than once.
  EXPECT_EQ(all.count("M:H,"), 1) << "the test method goes once";
}

TEST_F(ConfigFixture, AValueHoldingADelimiterNeverReachesTheAnalyser) {
  start();
  QStringList lines = defaultLines();
  lines[15] = "2";      // class C
  lines[29] = "0";      // table 2, with its typed basis
  lines[8] = "10;T:S";  // Edit14
  lines[3] = "3,3";     // Edit2 (dc limit)
  writeFile(path("evil.KRC"), file(lines));
  window->parts().configurations.LoadConfigFile(path("evil.KRC"));
  scheduler.advance(2000);
  // No command may contain the text after the ';', and none may start with "K:C,10", so "10;T:S"
  // never reaches the analyser as typed.
  for (const auto& c : analyser->engine().commands()) {
    EXPECT_FALSE(c.contains("T:S")) << c.constData();
    EXPECT_FALSE(c.startsWith("K:C,10")) << c.constData();
  }
}

// A pasted line break (QLineEdit keeps one) would shift every later line of the file.
TEST_F(ConfigFixture, FieldsHoldNoLineBreakSoAConfigurationStaysAligned) {
  start();
  ui().Edit13->clear();
  // insert() goes through the field's input handling, and the trailing LF is dropped.
  ui().Edit13->insert("230\n");
  EXPECT_EQ(ui().Edit13->text(), QString("230"));
  // The pasted text holds a CR LF and a tab, and both are dropped, giving "AnnLee".
  QGuiApplication::clipboard()->setText("Ann\r\nLee\t");
  ui().Edit10->selectAll();
  ui().Edit10->paste();
  EXPECT_EQ(ui().Edit10->text(), QString("AnnLee"));
  ui().Edit14->setText("12\r\n");
  EXPECT_EQ(ui().Edit14->text(), QString("12"));

  window->parts().configurations.SaveConfigFile(path("pasted.KRC"));
  // One LF per line, so the cleaned fields add no extra lines to the file.
  EXPECT_EQ(readFile(path("pasted.KRC")).count('\n'), app::kConfigurationLines);
  ui().Edit13->setText("110");
  ui().Edit10->setText("Other");
  // Edit13 and Edit10 are changed first, so the values read back come from the file.
  window->parts().configurations.LoadConfigFile(path("pasted.KRC"));
  scheduler.advance(2000);
  EXPECT_EQ(ui().Edit13->text(), QString("230"));
  EXPECT_EQ(ui().Edit10->text(), QString("AnnLee"));
  EXPECT_EQ(ui().Edit14->text(), QString("12"));
  EXPECT_TRUE(dialogs.messages.isEmpty());

  // The file stays aligned even for a field that somehow holds one.
  ui().Edit10->setValidator(nullptr);
  ui().Edit10->setText("Ann\r\nLee");
  window->parts().configurations.SaveConfigFile(path("raw.KRC"));
  EXPECT_EQ(readFile(path("raw.KRC")).count('\n'), app::kConfigurationLines);
  window->parts().configurations.LoadConfigFile(path("raw.KRC"));
  EXPECT_EQ(ui().Edit13->text(), QString("230"));
}

TEST_F(ConfigFixture, EveryLineEditOfTheProgramDropsLineBreaks) {
  start();
  // Two more forms are built on the window's own parts, so their line edits are covered as well as
  // the main window's.
  seriallink::TConnectform settings(window->parts().link, window->parts().settings.ReportNumber, window->parts().guard,
                                    window.get());
  seriallink::Tcomfaultform noResponse(window->parts().link, window->parts().guard, window.get());
  for (QWidget* form :
       {static_cast<QWidget*>(window.get()), static_cast<QWidget*>(&settings), static_cast<QWidget*>(&noResponse)}) {
    const auto edits = form->findChildren<QLineEdit*>();
    // ASSERT, so no form can pass by having no line edits at all.
    ASSERT_FALSE(edits.isEmpty());
    for (QLineEdit* edit : edits) {
      SCOPED_TRACE(edit->objectName().toStdString());
      edit->clear();
      // A CR, two LFs and the byte 0x01 around "1" and "2". Only "12" may remain.
      edit->insert("1\r\n2\x01\n");
      EXPECT_EQ(edit->text(), QString("12"));
    }
  }
}

// Each file dialog starts in the data folder, on the name last chosen in it; a cancelled
// dialog keeps the name it had, and no dialog sees another's choice.
TEST_F(ConfigFixture, EachFileDialogStartsOnTheNameLastChosenInIt) {
  start();
  struct Dialog {
    const char* name;
    // Runs the menu action that opens the dialog named in name.
    std::function<void(app::TKR5800form&)> show;
    const char* chosen;
  };
  const Dialog fileDialogs[] = {
      {"SaveDialog1", [](app::TKR5800form& w) { w.parts().reports.SaveTXTClick(); }, "report.TXT"},
      {"SaveDialog2", [](app::TKR5800form& w) { w.parts().reports.SaveCSVClick(); }, "report.CSV"},
      {"SaveDialog3", [](app::TKR5800form& w) { w.parts().configurations.SaveCurrentConfiguration1Click(); },
       "saved.KRC"},
      {"OpenDialog3", [](app::TKR5800form& w) { w.parts().configurations.LoadConfiguration1Click(); }, "saved.KRC"},
      {"OpenDialog1", [](app::TKR5800form& w) { w.parts().reports.ReCallReport1Click(); }, "report.TXT"},
  };
  for (const auto& d : fileDialogs) {
    SCOPED_TRACE(d.name);
    // Choices are cleared for each dialog, so indices 0 to 2 are its own three openings: chosen,
    // cancelled, then opened again.
    dialogs.fileChoices.clear();
    dialogs.answerFile(path(d.chosen));
    d.show(*window);
    dialogs.answerFile(QString());  // cancelled
    d.show(*window);
    d.show(*window);
    ASSERT_EQ(dialogs.fileChoices.size(), 3u);
    EXPECT_EQ(dialogs.fileChoices[0].folder, window->parts().DataFolder);
    // Earlier dialogs in the loop have already chosen names, but the first opening of this one is
    // still empty.
    EXPECT_EQ(dialogs.fileChoices[0].initialName, QString()) << "no other dialog's choice";
    EXPECT_EQ(dialogs.fileChoices[1].initialName, path(d.chosen));
    // The third opening follows a cancelled one, yet it still offers the name chosen at the first.
    EXPECT_EQ(dialogs.fileChoices[2].initialName, path(d.chosen));
    EXPECT_EQ(dialogs.fileChoices[2].folder, window->parts().DataFolder);
  }
}

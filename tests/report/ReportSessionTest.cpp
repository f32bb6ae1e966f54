// The report of the current test without a window: a host of plain answers that records what
// is asked of it, in place of the controls and the configuration files.
#include "report/ReportSession.h"

#include "analyser/NullReplyHosts.h"
#include "analyser/ReplyProcessor.h"
#include "analyser/SupplyCheckBlock.h"
#include "platform/ConversionError.h"
#include "platform/RecordingPrinter.h"
#include "report/ReportHosts.h"
#include "report/preview.h"
#include "sim/AnalyserSimulator.h"
#include "support/Files.h"
#include "support/ScriptedDialogs.h"
#include "ui_preview.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QPlainTextEdit>
#include <QTemporaryDir>

#include <functional>

using analyser::Standard;
using testing_support::readFile;
using testing_support::writeFile;

namespace {

// Fixture that wires one ReportSession to scripted dialogs, a fresh temporary data folder and
// recording hosts; tests drive the session's click handlers and then read back the files, the
// dialog messages and the record's calls. The same record object serves as three of the session's
// hosts.
struct SessionFixture : ::testing::Test {
  testing_support::ScriptedDialogs dialogs;
  // The guard runs a callable and reports false when it threw; the tests then find the error text
  // in dialogs.errors.
  platform::EventGuard guard{dialogs};
  analyser::MeasurementModel model;
  QTemporaryDir data;
  testing_support::WindowAnswers answers;
  testing_support::ReportRecord record;
  platform::RecordingPrinter printer;
  // The session takes the temporary folder as its data folder, so every file dialog starts there
  // and every saved file lands where path() can find it.
  report::ReportSession session{model, dialogs, guard, data.path(), {answers, record, record, record, printing}};
  report::ReportPrinting printing{session.Report, printer, dialogs, data.path(), answers};

  // What the window would show.
  Standard& shownStandard = answers.standard;
  report::ReportHeader& details = answers.details;
  report::HarmonicsSummary& summary = answers.summary;
  report::FlickerSettings& flicker = answers.flicker;
  bool classCTable = false;  // the class C tables shown, as a block's fan-out reads it
  // What reached the configuration files, in order.
  QStringList& calls = record.calls;
  std::optional<QByteArray>& configurationBeside = record.configurationBeside;

  // A fixed clock makes the report's time line comparable, down to the " 14:07 " the first test
  // expects.
  SessionFixture() {
    session.setCurrentTime([] { return QDateTime(QDate(2024, 3, 5), QTime(14, 7)); });

    // Firmware text and range code feed the report header; the first text line ends with "Firmware
    // v3.10".
    model.FirmwareVersionText = "3.10";
    model.CurrentRangeCode = "2";
    model.ResetReadingExtremes();
    model.ClearAllResults();
    // Every order from 1 to 41 of harmonic set 1 gets a text, so each harmonic row of the report
    // has a value to print.
    for (int n = 1; n <= 41; ++n) model.HarmonicTexts[1][std::size_t(n)] = "1.0";
    // All marks '0' keep the 200% rule off; a '2' at mark 23 turns it on (see
    // TheTwoHundredPercentRuleHoldsUntilTheNextStart).
    model.HarmonicMarks.fill('0');
    details.reportNumber = 17;
    details.duration = "5";
    details.equipment = "Kettle";
    summary.supplyVerdict = "Supply Meets EN Requirements";
  }
  // Joins a bare file name to the data folder; every file the tests check is named this way.
  QString path(const char* name) const { return data.path() + "/" + name; }
  bool exists(const char* name) const { return QFile::exists(path(name)); }
  // The analyser's supply-check block of a completed test, as the reply processor stores it.
  void supplyCheckArrives() {
    const auto block = analyser::decodeSupplyCheckBlock(sim::AnalyserSimulator::supplyCheckBlock());
    ASSERT_TRUE(block);
    analyser::storeSupplyCheckBlock(*block, model);
    session.supplyCheckStored(answers.nominals);
  }
  // The same order a real start takes: clearing the lines and noting the start also clears the
  // test's supply check and its print lines, and the 200% rule stays set until the last step
  // clears it.
  void startTest() {
    session.ClearReportLines();
    session.noteTestStart();
    session.BuildTestReport();
    session.clearTwoHundredPercentRule();
  }
  // Reads Latin-1 text and splits on CR LF; the final CR LF leaves one empty piece, which is
  // dropped.
  QStringList textLines(const char* name) const {
    QStringList lines = QString::fromLatin1(readFile(path(name))).split("\r\n");
    lines.removeLast();
    return lines;
  }
};

}  // namespace

// One report per case: the harmonics report has a summary and rows and gets the _psq companions
// beside it, the class C view drops the rows, and flicker gets neither summary nor companion.
TEST_F(SessionFixture, AStartedTestIsSavedWithItsConfigurationAndCompanionBeside) {
  struct Case {
    const char* what;
    Standard standard;
    bool classCTable;
    bool summary, rows, companion;
  };
  const Case cases[] = {
      {"harmonics", Standard::Harmonics, false, true, true, true},
      {"class C table on view", Standard::Harmonics, true, true, false, true},
      {"flicker", Standard::Flicker, false, false, false, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // Clearing the calls and the companions left by the previous case makes each case judge only
    // its own save.
    calls.clear();
    shownStandard = c.standard;
    classCTable = c.classCTable;
    for (const char* name : {"Run_psq.txt", "Run_psq.csv"}) QFile::remove(path(name));
    startTest();
    session.harmonicsBlockDone(classCTable);
    supplyCheckArrives();
    // The next file dialog answers with this name; the CSV save that follows gets its own answer.
    dialogs.answerFile(path("Run.TXT"));
    session.SaveTXTClick();
    dialogs.answerFile(path("Run.CSV"));
    session.SaveCSVClick();

    const QStringList text = textLines("Run.TXT");
    ASSERT_GE(text.size(), 9);
    EXPECT_EQ(text[0], QString("Velmora Plus. Software v4.00. Firmware v3.10"));
    EXPECT_TRUE(text[1].startsWith("Report Number        : 17")) << text[1].toStdString();
    EXPECT_TRUE(text[2].endsWith(" 2024 14:07 for 5 Seconds.")) << text[2].toStdString();
    EXPECT_EQ(text[3], QString("Equipment Under Test : Kettle"));
    EXPECT_EQ(text[8] == "Supply Meets EN Requirements", c.summary);
    if (c.standard == Standard::Harmonics) {
      EXPECT_EQ(text.size() > 21 && text[21].startsWith("  2 : "), c.rows);
    }
    // Only the text save writes the configuration, once, under the report's name with a .KRC
    // extension.
    EXPECT_EQ(calls, QStringList{"save " + path("Run.KRC")});
    EXPECT_EQ(exists("Run_psq.txt"), c.companion);
    EXPECT_EQ(exists("Run_psq.csv"), c.companion);
    EXPECT_FALSE(readFile(path("Run.CSV")).isEmpty());
  }
  // Across all three cases nothing was told to the user, not even for flicker's missing companion.
  EXPECT_TRUE(dialogs.messages.isEmpty());
}

TEST_F(SessionFixture, TheTwoHundredPercentRuleHoldsUntilTheNextStart) {
  startTest();
  model.HarmonicMarks[23] = '2';
  session.harmonicsBlockDone(classCTable);
  model.HarmonicMarks[23] = '0';
  session.harmonicsBlockDone(classCTable);
  EXPECT_TRUE(session.Report.ReportLines[60].startsWith("Evaluated Using the 200% Max")) << "a later block keeps it";
  startTest();
  session.harmonicsBlockDone(classCTable);
  EXPECT_TRUE(session.Report.ReportLines[60].startsWith("21 - 39    : "));
}

// A recalled _psq text file is previewed as it stands, with the configuration read from the
// report's .KRC; later saves reuse that configuration rather than the settings of the moment.
TEST_F(SessionFixture, ARecalledReportKeepsTheConfigurationReadBesideItAndHasNoCsvForm) {
  writeFile(path("Run_psq.TXT"), "header\r\nrow\r\n");
  // What the record hands back when the session reads the configuration beside the recalled
  // report.
  configurationBeside = QByteArray("kept");
  QStringList previewed;
  // Plays the preview dialog: activating it fills the memo, whose lines are captured, and
  // "preview" in the call list shows where the preview fell among the configuration calls.
  dialogs.answerDialog([&](QDialog& d) {
    auto& preview = dynamic_cast<report::Tpreviewform&>(d);
    preview.FormActivate();
    previewed = preview.controls().Memo1->toPlainText().split('\n');
    calls << "preview";
    return int(QDialog::Accepted);
  });
  dialogs.answerFile(path("Run_psq.TXT"));
  session.ReCallReport1Click();
  EXPECT_EQ(previewed, (QStringList{"header", "row"}));
  // Read before the preview, loaded only after it is accepted.
  EXPECT_EQ(calls, (QStringList{"read " + path("Run.KRC"), "preview", "load kept"})) << "restored after the preview";

  calls.clear();
  // A recalled report keeps no CSV lines, so this save is refused with a message and writes
  // nothing.
  session.SaveCSVClick();
  EXPECT_EQ(dialogs.messages, QStringList{"A recalled report has no CSV form. Save it as a text file."});
  dialogs.answerFile(path("Copy.TXT"));
  session.SaveTXTClick();
  EXPECT_EQ(readFile(path("Copy.TXT")), QByteArray("header\r\nrow\r\n"));
  // The recalled bytes are copied unchanged, and the configuration kept from the recall is written
  // beside the copy.
  EXPECT_EQ(calls, QStringList{"write " + path("Copy.KRC") + " kept"});

  // A new test's report is saved with the settings of the moment again.
  calls.clear();
  startTest();
  dialogs.answerFile(path("New.TXT"));
  session.SaveTXTClick();
  EXPECT_EQ(calls.first(), "save " + path("New.KRC"));
  // The first file dialog of the test, the recall's, started in the data folder.
  EXPECT_EQ(dialogs.fileChoices.front().folder, data.path()) << "the dialogs start in the data folder";
}

// A companion left under this report's name by an earlier test would pass for this one's:
// without this test's supply check it is removed, and the user is told either way.
TEST_F(SessionFixture, WithoutASupplyCheckOfThisTestNoEarlierCompanionIsLeftAndTheUserIsTold) {
  // The same message is told once for each save; its ending depends on whether an earlier
  // companion was removed.
  const QString told = "The PSQ report was not saved: this report has no supply check results";
  struct Case {
    const char* what;
    std::function<void()> during;  // between the test's start and the save
    bool earlier;                  // an earlier companion under the report's name
  };
  const Case cases[] = {
      {"none arrived", [] {}, true},
      {"one arrived for the test before", [] {}, true},
      {"this test's block held a crest phase that is not a number",
       [this] {
         const auto block = analyser::decodeSupplyCheckBlock(sim::AnalyserSimulator::supplyCheckBlock());
         ASSERT_TRUE(block);
         analyser::storeSupplyCheckBlock(*block, model);
         // Field 8 is the crest phase low; text that is not a number makes the session refuse the
         // block.
         model.SupplyCheckFields[8] = "x";
         EXPECT_FALSE(guard.run([this] { session.supplyCheckStored(answers.nominals); })) << "the standard error box";
       },
       true},
      {"none arrived and no earlier companion", [] {}, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    dialogs.messages.clear();
    for (const char* name : {"Run_psq.txt", "Run_psq.csv"}) {
      QFile::remove(path(name));
      // Each companion gets content unlike any this test would write, so a survivor would be
      // noticed.
      if (c.earlier) writeFile(path(name), "report 42\r\n");
    }
    // Arrives before the start, so the start must forget it.
    supplyCheckArrives();  // the test before's
    startTest();
    c.during();
    dialogs.answerFile(path("Run.TXT"));
    session.SaveTXTClick();
    dialogs.answerFile(path("Run.CSV"));
    session.SaveCSVClick();
    EXPECT_TRUE(textLines("Run.TXT").size() > 8) << "the report itself is saved";
    EXPECT_FALSE(exists("Run_psq.txt"));
    EXPECT_FALSE(exists("Run_psq.csv"));
    const QString message = told + (c.earlier ? "; the earlier PSQ report of that name was removed." : ".");
    // One message for the text save and one for the CSV save.
    EXPECT_EQ(dialogs.messages, QStringList(2, message));
  }
}

// A harmonics save leaves good_psq.txt and .csv; a flicker report saved under the same name
// removes both and says so on each save.
TEST_F(SessionFixture, AFlickerReportSavedOverAHarmonicsReportLeavesNoCompanionOfThatTest) {
  startTest();
  supplyCheckArrives();
  for (const char* name : {"good.TXT", "good.CSV"}) {
    dialogs.answerFile(path(name));
    QString(name).endsWith("TXT") ? session.SaveTXTClick() : session.SaveCSVClick();
  }
  ASSERT_TRUE(exists("good_psq.txt") && exists("good_psq.csv"));

  shownStandard = Standard::Flicker;
  startTest();
  for (const char* name : {"good.TXT", "good.CSV"}) {
    dialogs.answerFile(path(name));
    QString(name).endsWith("TXT") ? session.SaveTXTClick() : session.SaveCSVClick();
  }
  EXPECT_FALSE(exists("good_psq.txt"));
  EXPECT_FALSE(exists("good_psq.csv"));
  EXPECT_EQ(
      dialogs.messages,
      QStringList(2, "This report has no supply check results; the earlier PSQ report of that name was removed."));
}

// Field 9, the crest phase high, with a letter O: the report file is written first, then building
// the companion throws, the older companion is removed, and one error box says both.
TEST_F(SessionFixture, ACompanionThatCannotBeBuiltEndsTheSaveAfterTheReportAndRemovesTheEarlierOne) {
  startTest();
  supplyCheckArrives();
  writeFile(path("Run_psq.txt"), "older\r\n");
  model.SupplyCheckFields[9] = "9O.5";
  dialogs.answerFile(path("Run.TXT"));
  EXPECT_FALSE(guard.run([this] { session.SaveTXTClick(); }));
  EXPECT_EQ(dialogs.errors, QStringList{"'9O.5' is not a valid floating point value\n\nThe PSQ report was not saved; "
                                        "the earlier PSQ report of that name was removed."});
  EXPECT_EQ(textLines("Run.TXT")[3], QString("Equipment Under Test : Kettle"));
  EXPECT_FALSE(exists("Run_psq.txt"));
}

// A later block Q that cannot be read is not applied: the test keeps the last one that could,
// for its companions and its print lines.
TEST_F(SessionFixture, ALaterSupplyCheckThatCannotBeReadLeavesTheLastValidOne) {
  // The window's fan-out of a block Q, as far as it reaches the report.
  struct SupplyChecks final : analyser::NullReplyHosts {
    SupplyChecks(report::ReportSession& s, const report::SupplyNominals& n) : session(s), nominals(n) {}
    void supplyCheckStored() override { session.supplyCheckStored(nominals); }
    report::ReportSession& session;
    const report::SupplyNominals& nominals;
  } checks{session, answers.nominals};
  // The same object serves as the processor's hosts and as its notice sink.
  analyser::ReplyProcessor processor{model, checks.hosts(), checks};
  sim::StatusFields complete;
  // A block Q is framed with a completed test's status, as the analyser sends it after a test.
  complete.state = "Q";
  const auto blockQ = [&](const sim::SupplyCheck& check) {
    processor.ProcessAnalyserReply(
        sim::AnalyserSimulator::statusFrame(complete, 'Q', sim::AnalyserSimulator::supplyCheckBlock(check)));
  };
  startTest();
  blockQ({});
  // Snapshots of the model fields and print lines built from the valid block, for comparison after
  // the bad one.
  const auto fields = model.SupplyCheckFields;
  const auto lines = session.Report.PsqLines;
  sim::SupplyCheck bad;
  bad.crestPhaseLow = "err";
  EXPECT_FALSE(guard.run([&] { blockQ(bad); })) << "the conversion box";
  EXPECT_EQ(dialogs.errors, QStringList{"'err' is not a valid floating point value"});
  // Neither the model nor the print lines change, so the block is refused before anything is
  // stored.
  EXPECT_EQ(model.SupplyCheckFields, fields);
  EXPECT_EQ(session.Report.PsqLines, lines);

  dialogs.answerFile(path("Run.TXT"));
  session.SaveTXTClick();
  dialogs.answerFile(path("Run.CSV"));
  session.SaveCSVClick();
  EXPECT_TRUE(dialogs.messages.isEmpty()) << dialogs.messages.join('\n').toStdString();
  // Field 8 is the crest phase low of the valid block; it still reaches the companion.
  EXPECT_TRUE(textLines("Run_psq.txt").join('\n').contains(fields[8]));
  EXPECT_TRUE(exists("Run_psq.csv"));
}

// Building the print lines either succeeds as a whole or leaves the previous lines and the decoded
// flag untouched.
TEST_F(SessionFixture, TheSupplyCheckBuildsThePrintLinesAllOrNothing) {
  startTest();
  supplyCheckArrives();
  const auto built = session.Report.PsqLines;
  EXPECT_EQ(built[9], QString("Nominal Supply Voltage   : 230"));
  EXPECT_TRUE(built[63].startsWith("40 ")) << built[63].toStdString();
  EXPECT_TRUE(built[64].isEmpty());

  // A nominal voltage that is not a number makes the build throw, even though model field 0 has
  // already been changed.
  answers.nominals = {"two hundred", 1};
  model.SupplyCheckFields[0] = "231.0";
  EXPECT_THROW(session.supplyCheckStored(answers.nominals), platform::ConversionError);
  EXPECT_EQ(session.Report.PsqLines, built) << "the lines of the last block that built stay";
  EXPECT_TRUE(session.Report.SupplyCheckDecoded) << "and so does the test's supply check";

  answers.nominals = {"230", 1};
  supplyCheckArrives();
  EXPECT_TRUE(session.Report.SupplyCheckDecoded);
  // Only a test start clears the decoded flag and the lines.
  startTest();
  EXPECT_FALSE(session.Report.SupplyCheckDecoded);
  EXPECT_TRUE(session.Report.PsqLines[9].isEmpty()) << "a test start clears the lines of the test before";
}

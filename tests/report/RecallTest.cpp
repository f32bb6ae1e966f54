// Re-Call Report: a text report read back, shown in the preview, its settings restored.
#include "app/ConfigurationFile.h"
#include "platform/RecordingPrinter.h"
#include "report/preview.h"
#include "sim/SimulatedAnalyser.h"
#include "support/Files.h"
#include "support/WindowRig.h"
#include "ui_KR5800main.h"
#include "ui_preview.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QPlainTextEdit>
#include <QTemporaryDir>

#include <vector>

#include <sys/stat.h>

using testing_support::readFile;
using testing_support::writeFile;

namespace {

const QString kNoSupplyCheck = "The PSQ report was not saved: this report has no supply check results.";

struct RecallFixture : ::testing::Test, testing_support::WindowRig {
  QTemporaryDir data;
  QStringList previewed;
  report::ReportSession& session = window.parts().reports;

  RecallFixture() {
    scheduler.advance(4000);
    dialogs.messages.clear();  // the first start's missing startup configuration
  }
  QString path(const char* name) const { return data.path() + "/" + name; }
  // The preview is answered by noting what it shows and pressing a button.
  void answerPreview(const std::function<void(report::Tpreviewform&)>& whileOpen = {}) {
    dialogs.answerDialog([this, whileOpen](QDialog& d) {
      auto& preview = dynamic_cast<report::Tpreviewform&>(d);
      preview.FormActivate();
      previewed = preview.controls().Memo1->toPlainText().split('\n');
      if (whileOpen) whileOpen(preview);
      return int(QDialog::Accepted);
    });
  }
};

}  // namespace

TEST_F(RecallFixture, ShowsTheLinesAndRestoresTheSettingsBesideThem) {
  writeFile(path("Pump 3.TXT"), "line one\r\nline two\r\n");
  window.controls().Edit10->setText("Saved Tester");
  window.parts().configurations.SaveConfigFile(path("Pump 3.KRC"));
  window.controls().Edit10->setText("Someone Else");
  dialogs.answerFile(path("Pump 3.TXT"));
  answerPreview();
  session.ReCallReport1Click();
  EXPECT_EQ(previewed, (QStringList{"line one", "line two"}));
  EXPECT_EQ(window.controls().Edit10->text(), QString("Saved Tester"));
  EXPECT_TRUE(dialogs.messages.isEmpty());
}

TEST_F(RecallFixture, FileShapes) {
  struct Case {
    const char* what;
    QByteArray contents;
    int lines;
  };
  QByteArray hundred;
  for (int i = 0; i < 100; ++i) hundred += "row " + QByteArray::number(i) + "\r\n";
  const Case cases[] = {
      {"empty", "", 1},
      {"LF only", "a\nb\nc\n", 3},
      {"no final line end", "a\r\nb", 2},
      {"100 lines", hundred, 81},
      {"binary", QByteArray("\x00\xff\r\n\x80", 5), 2},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    writeFile(path("r.TXT"), c.contents);
    dialogs.answerFile(path("r.TXT"));
    answerPreview();
    session.ReCallReport1Click();
    EXPECT_EQ(previewed.size(), c.lines);
    EXPECT_EQ(session.Report.ReportLineCount, c.lines - 1);
  }
  EXPECT_EQ(dialogs.messages.size(), 5) << "no configuration beside these reports";
  EXPECT_EQ(dialogs.messages.last(), QString("Configuration File Read Error"));
}

TEST_F(RecallFixture, SavingOverTheRecalledReportKeepsItsSettingsAndItsLength) {
  writeFile(path("Run.TXT"), "header\r\nrow\r\n");
  window.controls().Edit10->setText("Original");
  window.parts().configurations.SaveConfigFile(path("Run.KRC"));
  const QByteArray recalledSettings = readFile(path("Run.KRC"));
  window.controls().Edit10->setText("Changed since");
  dialogs.answerFile(path("Run.TXT"));
  answerPreview([&](report::Tpreviewform& preview) {
    dialogs.answerFile(path("Run.TXT"));  // "Save as TEXT File" onto the same name
    preview.controls().Button3->click();
  });
  session.ReCallReport1Click();
  EXPECT_EQ(readFile(path("Run.TXT")), QByteArray("header\r\nrow\r\n")) << "no empty line added";
  EXPECT_EQ(readFile(path("Run.KRC")), recalledSettings) << "the configuration read with the report is saved with it";
  EXPECT_EQ(window.controls().Edit10->text(), QString("Original")) << "the recalled settings, not the current ones";

  // A later save of the recalled report, and a second recall, keep them too.
  window.controls().Edit10->setText("Changed again");
  dialogs.answerFile(path("Copy.TXT"));
  session.SaveTXTClick();
  EXPECT_EQ(readFile(path("Copy.KRC")), recalledSettings);
  dialogs.answerFile(path("Run.TXT"));
  answerPreview();
  session.ReCallReport1Click();
  EXPECT_EQ(window.controls().Edit10->text(), QString("Original"));
  EXPECT_EQ(dialogs.messages, QStringList(2, kNoSupplyCheck)) << "a recalled report has no supply check to save";
}

TEST_F(RecallFixture, ARecalledReportWithoutItsConfigurationIsSavedWithTheCurrentSettings) {
  writeFile(path("Lone.TXT"), "header\r\n");
  window.controls().Edit10->setText("Current");
  dialogs.answerFile(path("Lone.TXT"));
  answerPreview([&](report::Tpreviewform& preview) {
    dialogs.answerFile(path("Lone.TXT"));
    preview.controls().Button3->click();
  });
  session.ReCallReport1Click();
  EXPECT_TRUE(readFile(path("Lone.KRC")).contains("\r\nCurrent\r\n"));
  EXPECT_EQ(dialogs.messages, (QStringList{kNoSupplyCheck, "Configuration File Read Error"}))
      << "none was read with the report";
}

TEST_F(RecallFixture, ARecalledReportHasNoCsvFormUntilTheNextTestStarts) {
  const QString noCsv = "A recalled report has no CSV form. Save it as a text file.";
  writeFile(path("Run.TXT"), "header\r\nrow\r\n");
  writeFile(path("Run.CSV"), "kept\r\n");
  dialogs.answerFile(path("Run.TXT"));
  answerPreview([&](report::Tpreviewform& preview) { preview.controls().Button4->click(); });
  session.ReCallReport1Click();
  session.SaveCSVClick();  // from the menu after the preview
  EXPECT_EQ(dialogs.messages, (QStringList{noCsv, "Configuration File Read Error", noCsv}));
  EXPECT_EQ(dialogs.fileDialogTitles.size(), 1) << "only the recall asked for a file";
  EXPECT_EQ(readFile(path("Run.CSV")), QByteArray("kept\r\n"));
  EXPECT_FALSE(QFile::exists(path("Run_psq.csv")));

  session.ClearReportLines();  // a test starts a new report
  dialogs.answerFile(path("Run.CSV"));
  session.SaveCSVClick();
  EXPECT_NE(readFile(path("Run.CSV")), QByteArray("kept\r\n"));
}

TEST_F(RecallFixture, OnlyTheHeadOfAHugeFileIsRead) {
  writeFile(path("huge.TXT"), QByteArray(1 << 20, 'x') + "\r\nsecond\r\n");
  dialogs.answerFile(path("huge.TXT"));
  answerPreview();
  session.ReCallReport1Click();
  EXPECT_EQ(session.Report.ReportLineCount, 0);
  EXPECT_LE(session.Report.ReportLines[0].size(), 64 * 1024);
}

TEST_F(RecallFixture, AReportThatCannotBeOpenedChangesNothing) {
  session.Report.ReportLines[0] = "kept";
  session.Report.ReportLineCount = 0;
  ASSERT_EQ(::mkfifo(QFile::encodeName(path("fifo.TXT")).constData(), 0600), 0);
  QDir(data.path()).mkdir("folder.TXT");
  // A FIFO or a device would block the window or never end: only plain files are read.
  for (const QString& name : {path("missing.TXT"), path("fifo.TXT"), path("folder.TXT"), QString("/dev/zero")}) {
    SCOPED_TRACE(name.toStdString());
    dialogs.answerFile(name);
    try {
      session.ReCallReport1Click();
      ADD_FAILURE() << "no error";
    } catch (const std::runtime_error& e) {  // the standard error box at the event boundary
      EXPECT_TRUE(QString(e.what()).contains(name)) << e.what();
    }
    EXPECT_EQ(session.Report.ReportLines[0], QString("kept"));
  }
  EXPECT_EQ(dialogs.dialogsShown.size(), 0) << "no preview";
  dialogs.answerFile(QString());  // cancelled
  session.ReCallReport1Click();
  EXPECT_EQ(session.Report.ReportLines[0], QString("kept"));
}

namespace {

// A recalled report while the analyser streams: its blocks go on arriving, through the
// preview and after it.
struct StreamingRecall : ::testing::Test {
  platform::VirtualScheduler scheduler;
  platform::FakeComPort port{scheduler};
  testing_support::ScriptedDialogs dialogs;
  platform::RecordingPrinter printer;
  app::TKR5800form window{{scheduler, port, dialogs, &printer}};
  sim::SimulatedAnalyser analyser{scheduler, port, 1};
  QTemporaryDir data;
  report::ReportSession& session = window.parts().reports;

  StreamingRecall() { scheduler.advance(3000); }
  QString path(const char* name) const { return data.path() + "/" + name; }
  QStringList printedLines() const {
    QStringList lines;
    for (const auto& page : printer.jobs.back().pages)
      for (const auto& text : page.texts) lines << text.text;
    return lines;
  }
};

QByteArray numberedFile(const char* prefix, int lines) {
  QByteArray file;
  for (int i = 0; i < lines; ++i) file += prefix + QByteArray::number(i) + "\r\n";
  return file;
}

}  // namespace

// What the preview shows is what Print Report prints and Save as TEXT File writes, however
// many blocks arrive meanwhile, until the next test starts.
TEST_F(StreamingRecall, TheRecalledReportIsPrintedAndSavedAsItWasRead) {
  struct Case {
    const char* what;
    QByteArray request;  // the blocks that stream
    int standard;        // ComboBox1
    int lines;
  };
  const Case cases[] = {
      {"harmonics blocks over 81 lines", "R:H;", 0, 81},
      {"harmonics blocks over a short report", "R:H;", 0, 12},
      {"flicker blocks, the flicker report's lines", "R:F;", 1, 60},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // Programmatic index changes run no handler: the standard shown, no mode reset.
    window.controls().ComboBox1->setCurrentIndex(c.standard);
    window.controls().CheckBox6->setChecked(true);
    window.parts().link.SendCommand(c.request);
    scheduler.advance(2000);
    const QByteArray file = numberedFile("recalled line ", c.lines);
    writeFile(path("Old.TXT"), file);
    QStringList previewed;
    dialogs.answerFile(path("Old.TXT"));
    dialogs.answerDialog([&](QDialog& d) {
      auto& preview = dynamic_cast<report::Tpreviewform&>(d);
      preview.FormActivate();
      previewed = preview.controls().Memo1->toPlainText().split('\n');
      scheduler.advance(3000);              // blocks arrive while the preview is open
      preview.controls().Button2->click();  // Print Report
      dialogs.answerFile(path("Again.TXT"));
      preview.controls().Button3->click();  // Save as TEXT File
      return int(QDialog::Accepted);
    });
    session.ReCallReport1Click();
    ASSERT_EQ(previewed.size(), c.lines);
    EXPECT_EQ(previewed.first(), QString("recalled line 0"));
    EXPECT_EQ(printedLines(), previewed);
    EXPECT_EQ(readFile(path("Again.TXT")), file);

    // After the preview too: the configuration it restored changes nothing of the report.
    window.controls().ComboBox1->setCurrentIndex(c.standard);
    window.parts().link.SendCommand(c.request);
    scheduler.advance(3000);
    dialogs.answerFile(path("Later.TXT"));
    session.SaveTXTClick();
    EXPECT_EQ(readFile(path("Later.TXT")), file);
  }
}

// A file longer than the report holds is never shortened unsaid: the preview says how much of
// it is kept, and a save over the longer original asks first, with No as the default answer.
TEST_F(StreamingRecall, ALongerFileIsNeverShortenedWithoutAWord) {
  const QByteArray wideRow = QByteArray(900, 'w') + "\r\n";  // a report holds 72 of these in its bytes
  const auto wideRows = [&](int count) {
    QByteArray file;
    for (int i = 0; i < count; ++i) file += QByteArray::number(i).rightJustified(2, '0') + wideRow;
    return file;
  };
  const QByteArray oneLine(70 * 1024, 'x');
  struct Case {
    const char* what;
    QByteArray file;
    QString kept;      // how the note and the question name what is kept; empty: all of it
    QByteArray saved;  // the file once the user agrees to replace it
  };
  const Case cases[] = {
      {"81 lines", numberedFile("row ", 81), {}, {}},
      {"81 lines without the last line end", numberedFile("row ", 81).chopped(2), {}, {}},
      {"81 lines and an empty one", numberedFile("row ", 81) + "\r\n", {}, {}},
      {"82 lines", numberedFile("row ", 82), "its first 81 lines", numberedFile("row ", 81)},
      {"81 wide lines, past the bytes read", wideRows(81), "its first 72 lines", wideRows(72)},
      {"one line past the bytes read", oneLine, "the start of its first line", oneLine.left(64 * 1024) + "\r\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    writeFile(path("Long.TXT"), c.file);
    QString note;
    dialogs.answerFile(path("Long.TXT"));
    dialogs.answerDialog([&](QDialog& d) {
      auto& preview = dynamic_cast<report::Tpreviewform&>(d);
      preview.FormActivate();
      note = preview.controls().CutNote->isHidden() ? QString() : preview.controls().CutNote->text();
      return int(QDialog::Accepted);
    });
    session.ReCallReport1Click();
    const bool cut = !c.kept.isEmpty();
    const QString verb = c.kept.endsWith("lines") ? "are" : "is";
    EXPECT_EQ(note, cut ? "The file is longer: only " + c.kept + " " + verb + " shown, printed and saved." : QString());

    // Saved over itself: only with the user's word.
    dialogs.questions.clear();
    dialogs.questionDefaults.clear();
    dialogs.yesAnswer = false;
    dialogs.answerFile(path("Long.TXT"));
    session.SaveTXTClick();
    EXPECT_EQ(dialogs.questions.size(), cut ? 1 : 0);
    if (cut) {
      EXPECT_EQ(dialogs.questions.first(), "Long.TXT is longer than a report can hold. Saving it replaces it with " +
                                               c.kept + " and the rest is lost. Replace it?");
      EXPECT_EQ(dialogs.questionDefaults, std::vector{platform::Dialogs::Default::No});
      EXPECT_EQ(readFile(path("Long.TXT")), c.file) << "kept when the user says no";
      EXPECT_FALSE(QFile::exists(path("Long.KRC"))) << "nothing of the save is written";
      dialogs.yesAnswer = true;
      dialogs.answerFile(path("Long.TXT"));
      session.SaveTXTClick();
      EXPECT_EQ(readFile(path("Long.TXT")), c.saved) << "replaced by what was said to be kept";
    }
    // Saved elsewhere: the original stays as it is, nothing is asked.
    writeFile(path("Long.TXT"), c.file);
    dialogs.questions.clear();
    dialogs.answerFile(path("Copy.TXT"));
    session.SaveTXTClick();
    EXPECT_TRUE(dialogs.questions.isEmpty());
    EXPECT_EQ(readFile(path("Long.TXT")), c.file);
    QFile::remove(path("Long.KRC"));
  }
}

// Re-Call Report: a text report read back, shown in the preview, its settings restored.
#include "app/ConfigurationFile.h"
#include "report/preview.h"
#include "support/Files.h"
#include "support/WindowRig.h"
#include "ui_KR5800main.h"
#include "ui_preview.h"

#include <gtest/gtest.h>

#include <QPlainTextEdit>
#include <QTemporaryDir>

using testing_support::readFile;
using testing_support::writeFile;

namespace {

struct RecallFixture : ::testing::Test, testing_support::WindowRig {
  QTemporaryDir data;
  QStringList previewed;

  RecallFixture() {
    scheduler.advance(4000);
    dialogs.messages.clear();  // the first start's missing startup configuration
  }
  QString path(const char* name) const { return data.path() + "/" + name; }
  // The preview is answered by noting what it shows and pressing a button.
  void answerPreview(std::function<void(report::Tpreviewform&)> whileOpen = {}) {
    dialogs.answerDialog([this, whileOpen](QDialog& d) {
      auto& preview = dynamic_cast<report::Tpreviewform&>(d);
      preview.FormActivate();
      previewed = preview.Controls().Memo1->toPlainText().split('\n');
      if (whileOpen) whileOpen(preview);
      return int(QDialog::Accepted);
    });
  }
};

}  // namespace

TEST_F(RecallFixture, ShowsTheLinesAndRestoresTheSettingsBesideThem) {
  writeFile(path("Pump 3.TXT"), "line one\r\nline two\r\n");
  window.Controls().Edit10->setText("Saved Tester");
  window.SaveConfigFile(path("Pump 3.KRC"));
  window.Controls().Edit10->setText("Someone Else");
  dialogs.answerFile(path("Pump 3.TXT"));
  answerPreview();
  window.ReCallReport1Click();
  EXPECT_EQ(previewed, (QStringList{"line one", "line two"}));
  EXPECT_EQ(window.Controls().Edit10->text(), QString("Saved Tester"));
  EXPECT_TRUE(dialogs.messages.isEmpty());
}

TEST_F(RecallFixture, FileShapes) {
  struct Case { const char* what; QByteArray contents; int lines; };
  QByteArray hundred;
  for (int i = 0; i < 100; ++i) hundred += "row " + QByteArray::number(i) + "\r\n";
  const Case cases[] = {
      {"empty", "", 1}, {"LF only", "a\nb\nc\n", 3}, {"no final line end", "a\r\nb", 2},
      {"100 lines", hundred, 81}, {"binary", QByteArray("\x00\xff\r\n\x80", 5), 2},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    writeFile(path("r.TXT"), c.contents);
    dialogs.answerFile(path("r.TXT"));
    answerPreview();
    window.ReCallReport1Click();
    EXPECT_EQ(previewed.size(), c.lines);
    EXPECT_EQ(window.Report.ReportLineCount, c.lines - 1);
  }
  EXPECT_EQ(dialogs.messages.size(), 5) << "no configuration beside these reports";
  EXPECT_EQ(dialogs.messages.last(), QString("Configuration File Read Error"));
}

TEST_F(RecallFixture, SavingOverTheRecalledReportKeepsItsSettingsAndItsLength) {
  writeFile(path("Run.TXT"), "header\r\nrow\r\n");
  window.Controls().Edit10->setText("Original");
  window.SaveConfigFile(path("Run.KRC"));
  window.Controls().Edit10->setText("Changed since");
  dialogs.answerFile(path("Run.TXT"));
  answerPreview([&](report::Tpreviewform& preview) {
    dialogs.answerFile(path("Run.TXT"));  // "Save as TEXT File" onto the same name
    preview.Controls().Button3->click();
  });
  window.ReCallReport1Click();
  EXPECT_EQ(readFile(path("Run.TXT")), QByteArray("header\r\nrow\r\n")) << "no empty line added";
  EXPECT_EQ(window.Controls().Edit10->text(), QString("Original")) << "the recalled settings, not the current ones";
}

TEST_F(RecallFixture, AReportThatCannotBeOpenedChangesNothing) {
  window.Report.ReportLines[0] = "kept";
  window.Report.ReportLineCount = 0;
  dialogs.answerFile(path("missing.TXT"));
  EXPECT_THROW(window.ReCallReport1Click(), std::runtime_error);  // the standard error box at the event boundary
  EXPECT_EQ(window.Report.ReportLines[0], QString("kept"));
  dialogs.answerFile(QString());  // cancelled
  window.ReCallReport1Click();
  EXPECT_EQ(window.Report.ReportLines[0], QString("kept"));
}

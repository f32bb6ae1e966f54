// Print-outs on the real printer object as PDF files (no printer is installed here), read
// back with pdftotext (poppler-utils) and compared with the lines they were printed from.
#include "platform/EventGuard.h"
#include "platform/QtPrinter.h"
#include "report/ReportFiles.h"
#include "report/ReportHosts.h"
#include "report/ReportPrinting.h"
#include "report/SupplyQualityReport.h"
#include "support/Files.h"
#include "support/ScriptedDialogs.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFontMetricsF>
#include <QImage>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <algorithm>

namespace {

QString trimmedRight(QString line) {
  while (line.endsWith(QLatin1Char(' '))) line.chop(1);
  return line;
}

qsizetype leadingBlanks(const QString& line) {
  qsizetype n = 0;
  while (n < line.size() && line[n] == QLatin1Char(' ')) ++n;
  return n;
}

// The text of each page, laid out on a grid of the font's character pitch on the printer (in
// points) so that runs of blanks come back as typed; the page's left margin and the blanks at
// line ends are taken off.
std::vector<QStringList> pdfPages(const QString& pdf, const QFont& font, QPrinter& printer) {
  const double pitch = QFontMetricsF(font, &printer).horizontalAdvance(QLatin1Char('0')) * 72 / printer.resolution();
  QProcess run;
  run.start(QStringLiteral("pdftotext"), {"-layout", "-fixed", QString::number(pitch), pdf, "-"});
  if (!run.waitForFinished() || run.exitCode() != 0) {
    ADD_FAILURE() << "pdftotext failed on " << pdf.toStdString();
    return {};
  }
  QStringList pages = QString::fromUtf8(run.readAllStandardOutput()).split(QLatin1Char('\f'));
  pages.removeLast();  // after the last form feed
  std::vector<QStringList> out;
  for (const QString& page : pages) {
    QStringList lines = page.split(QLatin1Char('\n'));
    while (!lines.isEmpty() && lines.last().trimmed().isEmpty()) lines.removeLast();
    qsizetype margin = 1000;
    for (const QString& l : lines)
      if (!l.trimmed().isEmpty()) margin = std::min(margin, leadingBlanks(l));
    for (QString& l : lines) l = trimmedRight(l.mid(margin));
    out.push_back(lines);
  }
  return out;
}

// The names of the fonts a PDF file embeds, as pdffonts (poppler-utils) lists them.
QStringList pdfFonts(const QString& pdf) {
  QProcess run;
  run.start(QStringLiteral("pdffonts"), {pdf});
  if (!run.waitForFinished() || run.exitCode() != 0) {
    ADD_FAILURE() << "pdffonts failed on " << pdf.toStdString();
    return {};
  }
  QStringList names;
  const QStringList rows = QString::fromUtf8(run.readAllStandardOutput()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
  for (const QString& row : rows.mid(2)) names << row.section(QLatin1Char(' '), 0, 0, QString::SectionSkipEmpty);
  return names;
}

// Line by line, blanks at line ends left out.
void expectLines(const QStringList& read, const QStringList& printed) {
  EXPECT_EQ(read.size(), printed.size());
  for (qsizetype i = 0; i < std::min(read.size(), printed.size()); ++i)
    EXPECT_EQ(read[i].toStdString(), trimmedRight(printed[i]).toStdString()) << "line " << i;
}

struct PdfFixture : ::testing::Test {
  testing_support::ScriptedDialogs dialogs;
  platform::EventGuard guard{dialogs};
  platform::QtPrinter printer;
  report::ReportModel report;
  QTemporaryDir data;
  testing_support::WindowAnswers answers;
  report::ReportPrinting printing{report, printer, dialogs, data.path(), answers};
  report::ReportFont& font = answers.font;  // the default face, which stands in for one not installed

  void SetUp() override {
    ASSERT_FALSE(QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty())
        << "pdftotext (poppler-utils) is needed to read the PDF print-outs back";
    ASSERT_TRUE(printer.printsToFile()) << "this machine has a printer: the print-outs would go to it";
  }
  // The kept harmonics report of 61 lines.
  void recallGolden() {
    const QStringList lines =
        report::readTextReport(QStringLiteral(VELMORA_TESTS_DIR "/report/golden/golden.TXT")).lines;
    ASSERT_EQ(lines.size(), 61);
    analyser::MeasurementModel model;
    report.recallReportLines(lines, std::nullopt, model);
  }
};

}  // namespace

TEST_F(PdfFixture, AReportPrintedToPdfReadsBackLineForLine) {
  recallGolden();
  printing.PrintReport();
  const QString pdf = data.path() + "/Report.pdf";
  ASSERT_TRUE(QFile::exists(pdf));
  EXPECT_FALSE(QFile::exists(pdf + ".part"));
  // "Lucida Console" is not installed: the face that stands in for it on every machine.
  const QStringList fonts = pdfFonts(pdf);
  ASSERT_FALSE(fonts.isEmpty());
  for (const QString& name : fonts) EXPECT_TRUE(name.endsWith(QLatin1String("LiberationMono"))) << name.toStdString();
  const auto pages = pdfPages(pdf, report::reportQFont(font), printer.device());
  ASSERT_EQ(pages.size(), 1u);
  QStringList expected;
  for (int i = 0; i <= report.ReportLineCount; ++i) expected << report.ReportLines[std::size_t(i)];
  expectLines(pages[0], expected);
}

TEST_F(PdfFixture, LongAndTwoPartPrintOutsReadBackPageByPage) {
  // A recalled report of 81 lines: 62 on the first page, the rest on the second.
  QStringList lines;
  for (int i = 0; i <= 80; ++i) lines << QString("Line %1 %2").arg(i, 2).arg(QString(i % 7, QLatin1Char('=')));
  analyser::MeasurementModel model;
  report.recallReportLines(lines, std::nullopt, model);
  font = {"Liberation Mono", 10, 0};
  printing.PrintReport();
  auto pages = pdfPages(data.path() + "/Report.pdf", report::reportQFont(font), printer.device());
  ASSERT_EQ(pages.size(), 2u);
  expectLines(pages[0], lines.mid(0, 62));
  expectLines(pages[1], lines.mid(62));

  // The supply-quality pages, lines 0..23 and 24..63.
  for (int i = 0; i < report::kPsqLineCount; ++i) report.PsqLines[std::size_t(i)] = QString("%1   PSQ row").arg(i, 2);
  report.SupplyCheckDecoded = true;
  printing.printpsqClick();
  pages = pdfPages(data.path() + "/PSQ Report.pdf", report::reportQFont(font), printer.device());
  ASSERT_EQ(pages.size(), 2u);
  const auto psq = report::psqPrintPages(report.PsqLines);
  expectLines(pages[0], psq[0]);
  expectLines(pages[1], psq[1]);
}

// A print-out over an older one: the new PDF replaces it only once it is whole. A disk that
// fills up ends the action with the error box and leaves the older file as it was, with no
// temporary file beside it.
TEST_F(PdfFixture, AnOlderPdfIsReplacedOnlyByAWholeOne) {
  struct Case {
    const char* what;
    bool screenDump;  // a page-sized picture of noise rather than a few lines of text
    rlim_t diskRoom;  // bytes a file may grow to; 0 for room enough
  };
  const Case cases[] = {
      {"a report with room enough", false, 0},
      {"a report when the disk fills up near its end", false, 4096},
      {"a screen dump with room enough", true, 0},
      {"a screen dump when the disk fills up part way", true, 65536},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    QTemporaryDir folder;
    const QString pdf = folder.filePath(c.screenDump ? "Screen.pdf" : "Report.pdf");
    quint32 seed = 1;  // goes on, so each picture differs from the one before
    const auto print = [&](const char* text) {
      QImage noise(1020, 693, QImage::Format_RGB32);
      for (int y = 0; c.screenDump && y < noise.height(); ++y)
        for (int x = 0; x < noise.width(); ++x) noise.setPixel(x, y, seed = seed * 1664525u + 1013904223u);
      answers.window = noise;
      for (auto& line : report.ReportLines) line = QString::fromLatin1(text);
      report.ReportLineCount = 60;
      printer.setOutputFile(pdf);
      if (c.screenDump) dialogs.answerFile(pdf);
      return guard.run([&] { c.screenDump ? printing.Screendump1Click() : printing.PrintReport(); });
    };
    ASSERT_TRUE(print("The older print-out"));
    const QByteArray older = testing_support::readFile(pdf);
    ASSERT_TRUE(older.trimmed().endsWith("%%EOF"));

    bool done = false;
    if (c.diskRoom == 0) {
      done = print("The newer print-out");
    } else {
      const testing_support::FileSizeLimit fullDisk(c.diskRoom);
      ASSERT_TRUE(fullDisk.active());
      done = print("The newer print-out");
    }
    const QByteArray now = testing_support::readFile(pdf);
    if (c.diskRoom == 0) {
      EXPECT_TRUE(done);
      EXPECT_TRUE(dialogs.errors.isEmpty()) << dialogs.errors.join("; ").toStdString();
      EXPECT_TRUE(now != older) << "the older print-out is still there";
      EXPECT_TRUE(now.startsWith("%PDF") && now.trimmed().endsWith("%%EOF"));
    } else {
      EXPECT_FALSE(done);
      const QString cause = "Unable to write to \"" + pdf + "\": ";
      EXPECT_EQ(dialogs.errors.size(), 1);
      EXPECT_EQ(dialogs.errors.value(0).left(cause.size()).toStdString(), cause.toStdString());
      EXPECT_EQ(now.size(), older.size());
      EXPECT_TRUE(now == older) << "the older print-out was overwritten";
    }
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files | QDir::Hidden), QStringList{QFileInfo(pdf).fileName()});
    dialogs.errors.clear();
  }
}

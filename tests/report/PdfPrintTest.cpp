// Print-outs on the real printer object as PDF files (no printer is installed here), read
// back with pdftotext (poppler-utils) and compared with the lines they were printed from.
#include "platform/QtPrinter.h"
#include "report/ReportFiles.h"
#include "report/ReportPrinting.h"
#include "report/SupplyQualityReport.h"
#include "support/ScriptedDialogs.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QFontMetricsF>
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
  platform::QtPrinter printer;
  report::ReportModel report;
  QTemporaryDir data;
  report::ReportPrinting printing{report, printer, dialogs, data.path()};
  report::ReportFont font;  // the default face, which stands in for one not installed

  void SetUp() override {
    ASSERT_FALSE(QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty())
        << "pdftotext (poppler-utils) is needed to read the PDF print-outs back";
    ASSERT_TRUE(printer.printsToFile()) << "this machine has a printer: the print-outs would go to it";
    printing.choice = [] { return report::ReportChoice{}; };
    printing.reportFont = [this] { return font; };
  }
  // The kept harmonics report of 61 lines.
  void recallGolden() {
    const QStringList lines =
        report::ReadTextReport(QStringLiteral(VELMORA_TESTS_DIR "/report/golden/golden.TXT")).lines;
    ASSERT_EQ(lines.size(), 61);
    analyser::MeasurementModel model;
    report.RecallReportLines(lines, std::nullopt, model);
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
  const auto pages = pdfPages(pdf, report::ReportQFont(font), printer.device());
  ASSERT_EQ(pages.size(), 1u);
  QStringList expected;
  for (int i = 0; i <= report.ReportLineCount; ++i) expected << report.ReportLines[std::size_t(i)];
  expectLines(pages[0], expected);
}

TEST_F(PdfFixture, LongAndTwoPartPrintOutsReadBackPageByPage) {
  // A recalled report of 81 lines: 64 on the first page, the rest on the second.
  QStringList lines;
  for (int i = 0; i <= 80; ++i) lines << QString("Line %1 %2").arg(i, 2).arg(QString(i % 7, QLatin1Char('=')));
  analyser::MeasurementModel model;
  report.RecallReportLines(lines, std::nullopt, model);
  font = {"Liberation Mono", 10, 0};
  printing.PrintReport();
  auto pages = pdfPages(data.path() + "/Report.pdf", report::ReportQFont(font), printer.device());
  ASSERT_EQ(pages.size(), 2u);
  expectLines(pages[0], lines.mid(0, 64));
  expectLines(pages[1], lines.mid(64));

  // The supply-quality pages, lines 0..23 and 24..63.
  for (int i = 0; i < report::kPsqLineCount; ++i) report.PsqLines[std::size_t(i)] = QString("%1   PSQ row").arg(i, 2);
  report.SupplyCheckDecoded = true;
  printing.printpsqClick();
  pages = pdfPages(data.path() + "/PSQ Report.pdf", report::ReportQFont(font), printer.device());
  ASSERT_EQ(pages.size(), 2u);
  const auto psq = report::PsqPrintPages(report.PsqLines);
  expectLines(pages[0], psq[0]);
  expectLines(pages[1], psq[1]);
}

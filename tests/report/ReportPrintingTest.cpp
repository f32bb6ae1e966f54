// The print menu's actions on the recording printer: which lines, images and pages each
// print-out holds and where they go, the orientation each leaves, and the dialogs around them.
#include "report/ReportPrinting.h"

#include "platform/EventGuard.h"
#include "platform/RecordingPrinter.h"
#include "report/ReportHosts.h"
#include "report/SupplyQualityReport.h"
#include "support/ScriptedDialogs.h"
#include "support/TestFonts.h"

#include <gtest/gtest.h>
#include <QTemporaryDir>

#include <functional>

using platform::PrintedJob;
using platform::PrintedText;

// Lets gtest print QString values in failure messages as quoted text.
static void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

namespace {

// Members are built in the order declared, so the report, printer, dialogs, data folder and
// answers all exist before printing takes them. The references alias fields of answers, so a test
// that changes choice, font, graph, details or window changes what printing reads next.
struct PrintingFixture : ::testing::Test {
  testing_support::ScriptedDialogs dialogs;
  platform::EventGuard guard{dialogs};
  platform::RecordingPrinter printer;
  report::ReportModel report;
  QTemporaryDir data;
  testing_support::WindowAnswers answers;
  report::ReportPrinting printing{report, printer, dialogs, data.path(), answers};
  report::ReportChoice& choice = answers.choice;
  report::ReportFont& font = answers.font;
  QImage& graph = answers.graph;
  report::GraphicDetails& details = answers.graphic;
  QImage& window = answers.window;

  // Tags every line slot with "R", "F" or "P" and its index, so a printed text names the slot it
  // came from. SupplyCheckDecoded is set so supply-quality prints have results to print.
  PrintingFixture() {
    graph = QImage(540, 300, QImage::Format_RGB32);
    details = {"Kettle", "SN 42", "J. Doe", "   05/03/2024 14:07:00"};
    window = QImage(1020, 693, QImage::Format_RGB32);
    for (int i = 0; i < report::ReportModel::kLines; ++i) report.ReportLines[std::size_t(i)] = QString("R%1").arg(i);
    for (int i = 0; i < report::ReportModel::kSectionLines; ++i)
      report.FlickerReportLines[std::size_t(i)] = QString("F%1").arg(i);
    for (int i = 0; i < report::kPsqLineCount; ++i) report.PsqLines[std::size_t(i)] = QString("P%1").arg(i);
    report.SupplyCheckDecoded = true;
    report.ReportLineCount = 60;
  }

  // Flags a failure unless exactly one job was recorded. It returns the last job, or an empty
  // static one when there are none, so callers can still read it.
  const PrintedJob& onlyJob() {
    static const PrintedJob none;
    EXPECT_EQ(printer.jobs.size(), 1u);
    return printer.jobs.empty() ? none : printer.jobs.back();
  }
  // Nothing may reach past the page's edges, and no line's box runs into the next one's.
  static void expectOnThePage(const PrintedJob& job) {
    // Boxes are compared in print order, so each page must also run downward.
    const QRectF page(QPointF(0, 0), job.pageSize);
    for (const auto& p : job.pages) {
      for (const PrintedText& t : p.texts) EXPECT_TRUE(page.contains(t.box)) << t.text.toStdString();
      for (const auto& i : p.images) EXPECT_TRUE(page.contains(i.target));
      for (std::size_t i = 1; i < p.texts.size(); ++i)
        EXPECT_LE(p.texts[i - 1].box.bottom(), p.texts[i].box.top())
            << p.texts[i - 1].text.toStdString() << " overlaps " << p.texts[i].text.toStdString();
    }
  }
};

// Collects a page's texts in the order printed.
QStringList textsOf(const platform::PrintedPage& page) {
  QStringList texts;
  for (const PrintedText& t : page.texts) texts << t.text;
  return texts;
}

QStringList textsOf(const PrintedJob& job) {
  QStringList texts;
  for (const auto& page : job.pages) texts << textsOf(page);
  return texts;
}

// Both ends are included, as numbered("R", 0, 6) gives R0..R6.
QStringList numbered(const char* prefix, int first, int last) {
  QStringList lines;
  for (int i = first; i <= last; ++i) lines << QString("%1%2").arg(prefix).arg(i);
  return lines;
}

}  // namespace

TEST_F(PrintingFixture, AReportIsPrintedFromTheTopLineAStepApartInTheReportFont) {
  report.ReportLines[5].clear();  // an empty line still takes its step
  font = {"Liberation Mono", 10, 0x0000FF};
  printing.PrintReport();
  const PrintedJob& job = onlyJob();
  EXPECT_EQ(job.documentName, QString("Report"));
  ASSERT_EQ(job.pages.size(), 1u);
  const auto& texts = job.pages[0].texts;
  ASSERT_EQ(texts.size(), 60u);
  for (const PrintedText& t : texts) {
    // The line index is read back from the "R<n>" tag.
    const int line = t.text.mid(1).toInt();
    SCOPED_TRACE(line);
    EXPECT_EQ(t.box.left(), 225);
    EXPECT_EQ(qRound(t.box.top()), 351 + 104 * line) << "placed by the top of its line";
    EXPECT_EQ(t.font.family(), QString("Liberation Mono"));
    EXPECT_EQ(t.font.pointSizeF(), 10);
    EXPECT_EQ(t.colour, QColor(Qt::red)) << "the colour is kept as 0x00BBGGRR";
  }
  EXPECT_EQ(dialogs.printDialogs, 1);
}

// Each case's choice is braced as flicker, severity, class C by waveform. The printed lines follow
// the text file's rules, except that flicker prints no harmonics lines after its section. Count 80
// and 255 both stop at slot 80 and need two pages, and count 0 prints R0 alone.
TEST_F(PrintingFixture, ThePrintedLinesFollowTheStandardAndTheReportLength) {
  const QStringList header = numbered("R", 0, 6);
  struct Case {
    const char* what;
    report::ReportChoice choice;
    int count;
    QStringList lines;
    std::size_t pages;
  };
  const Case cases[] = {
      {"harmonics, 61 lines", {}, 60, numbered("R", 0, 60), 1},
      {"a recalled report of 81 lines runs on to a second page", {}, 80, numbered("R", 0, 80), 2},
      {"a count past the last line", {}, 255, numbered("R", 0, 80), 2},
      {"an empty report: line 0 alone", {}, 0, {"R0"}, 1},
      {"class C by waveform: lines 0..40 whatever the count", {false, false, true}, 20, numbered("R", 0, 40), 1},
      {"flicker: header and flicker lines only", {true, false, false}, 70, header + numbered("F", 0, 16), 1},
      {"flicker with severity",
       {true, true, false},
       70,
       header + numbered("F", 0, 16) + numbered("F", 17, 23) + numbered("R", 35, 49),
       1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // Each case clears the jobs first, so onlyJob sees just that case's print.
    printer.jobs.clear();
    choice = c.choice;
    report.ReportLineCount = std::uint8_t(c.count);
    printing.PrintReport();
    const PrintedJob& job = onlyJob();
    EXPECT_EQ(textsOf(job), c.lines);
    EXPECT_EQ(job.pages.size(), c.pages);
    expectOnThePage(job);
  }
  // The second page of the long report starts again at the top line.
  ASSERT_EQ(printer.jobs.size(), 1u);
  printer.jobs.clear();
  choice = {};
  report.ReportLineCount = 80;
  printing.PrintReport();
  // Page one holds R0..R61 and page two the other 19 lines, R62..R80, starting again at top 351.
  const auto& second = onlyJob().pages.at(1).texts;
  ASSERT_EQ(second.size(), 19u);
  EXPECT_EQ(second[0].text, QString("R62"));
  EXPECT_EQ(qRound(second[0].box.top()), 351);
}

// Whatever the paper, resolution and font the settings hold, every line is printed, in a
// fixed-pitch face of 10 points at most, and nothing runs off the page.
TEST_F(PrintingFixture, EveryLineStaysOnThePageWhateverThePaperAndFont) {
  // The widest line is placed in the report so that every paper and font case must fit 84
  // characters across.
  const QString wide = QString("Supply Voltage      : 229.6      230.4      0.4           4.60        PASS  ") +
                       QString("x").repeated(8);  // 84 characters, the widest report line
  report.ReportLines[3] = wide;
  struct Paper {
    const char* name;
    QSize portrait;
    int dpi;
    bool landscape;
  };
  const Paper papers[] = {{"A4 600 dpi", {4961, 7016}, 600, false},     {"A4 landscape", {4961, 7016}, 600, true},
                          {"Letter 600 dpi", {5100, 6600}, 600, false}, {"A5 600 dpi", {3496, 4961}, 600, false},
                          {"A5 landscape", {3496, 4961}, 600, true},    {"A4 300 dpi", {2480, 3508}, 300, false}};
  // "Noto Mono" is fixed-pitch and taller than the step of its size: its step follows it.
  const report::ReportFont fonts[] = {{},
                                      {"Liberation Sans", 10, 0},
                                      {"Noto Sans Mono", 10, 0},
                                      {"Noto Mono", 10, 0},
                                      {"Liberation Mono", 0, 0},
                                      {"Liberation Mono", 200, 0},
                                      {"", 8, -16777201}};
  for (const Paper& paper : papers) {
    for (const report::ReportFont& f : fonts) {
      SCOPED_TRACE(std::string(paper.name) + ", font " + f.name.toStdString() + " " + std::to_string(f.size));
      // Each case builds a fresh printer sized in portrait pixels at its dpi, turned for
      // landscape, with its own answers holding the font, and a new ReportPrinting on the shared
      // model.
      platform::RecordingPrinter sized(paper.portrait, paper.dpi);
      sized.setOrientation(paper.landscape ? QPageLayout::Landscape : QPageLayout::Portrait);
      testing_support::WindowAnswers onAnswers;
      onAnswers.font = f;
      report::ReportPrinting on(report, sized, dialogs, data.path(), onAnswers);
      // Set inside the loop, since the shared model is printed again for each case; count 80 means
      // 81 lines.
      report.ReportLineCount = 80;
      on.PrintReport();
      ASSERT_EQ(sized.jobs.size(), 1u);
      const PrintedJob& job = sized.jobs[0];
      EXPECT_EQ(textsOf(job).size(), 81);
      expectOnThePage(job);
      for (const auto& page : job.pages)
        for (const PrintedText& t : page.texts) {
          // Every font case, including the proportional face, size 0, size 200 and the negative
          // colour, must print fixed-pitch at 6..10 points in black.
          EXPECT_TRUE(testing_support::hasEqualAdvances(t.font));
          EXPECT_LE(t.font.pointSizeF(), 10);
          EXPECT_GE(t.font.pointSizeF(), 6);
          EXPECT_EQ(t.colour, QColor(Qt::black));
        }
    }
  }
}

// On A5 at 600 dpi, 84 "W"s do not fit the column at 10 points. The font shrinks below 9 points
// and the line step shrinks by the same ratio: at 0.8 the step would be about 83 instead of 104.
TEST_F(PrintingFixture, ALineTooWideForTheColumnShrinksTheFontAndItsStepTogether) {
  platform::RecordingPrinter a5({3496, 4961}, 600);
  testing_support::WindowAnswers onAnswers;
  onAnswers.font = {"Liberation Mono", 10, 0};
  report::ReportPrinting on(report, a5, dialogs, data.path(), onAnswers);
  report.ReportLines[1] = QString("W").repeated(84);
  on.PrintReport();
  ASSERT_EQ(a5.jobs.size(), 1u);
  const auto& texts = a5.jobs[0].pages.at(0).texts;
  const double shrink = texts[1].font.pointSizeF() / 10;
  EXPECT_LT(shrink, 0.9);
  // The test takes 159 + 3178 as the column's right edge.
  EXPECT_LE(texts[1].box.right(), 159 + 3178) << "within the column";
  const double step = texts[2].box.top() - texts[1].box.top();
  EXPECT_NEAR(step, 104 * shrink, 1);
}

// An overlong line shrinks the page's font no further than 6 points: past that it is cut at
// the page's edge, and every other line prints whole and readable.
TEST_F(PrintingFixture, AnOverlongLineShrinksThePageNoFurtherThanSixPoints) {
  for (const int length : {259, 65536}) {
    SCOPED_TRACE(length);
    printer.jobs.clear();
    // length / 10 + 1 repeats give at least length characters before left cuts them: 259 gives 26
    // repeats, 260 characters, then 259.
    const QString overlong = QString("0123456789").repeated(length / 10 + 1).left(length);
    report.ReportLines[2] = overlong;
    report.ReportLineCount = 60;
    font = {"Liberation Mono", 10, 0};
    printing.PrintReport();
    const PrintedJob& job = onlyJob();
    expectOnThePage(job);
    const auto& texts = job.pages.at(0).texts;
    ASSERT_EQ(texts.size(), 61u);
    for (const PrintedText& t : texts) EXPECT_EQ(t.font.pointSizeF(), 6) << t.text.left(20).toStdString();
    EXPECT_TRUE(overlong.startsWith(texts[2].text));
    EXPECT_GT(texts[2].text.size(), 100) << "cut at the page's edge, not at the column";
    EXPECT_LT(texts[2].text.size(), length);
    EXPECT_EQ(texts[3].text, QString("R3"));
  }
}

// The 64 supply-quality lines print as P0..P23 on page one and P24..P63 on page two, each page
// starting at top 351 and stepping 104.
TEST_F(PrintingFixture, TheSupplyQualityReportIsTwoPagesEachFromTheTop) {
  printing.printpsqClick();
  const PrintedJob& job = onlyJob();
  EXPECT_EQ(job.documentName, QString("PSQ Report"));
  ASSERT_EQ(job.pages.size(), 2u);
  EXPECT_EQ(textsOf(job.pages[0]), numbered("P", 0, 23));
  EXPECT_EQ(textsOf(job.pages[1]), numbered("P", 24, 63));
  for (const auto& page : job.pages) {
    const auto& texts = page.texts;
    for (std::size_t i = 0; i < texts.size(); ++i) EXPECT_EQ(qRound(texts[i].box.top()), 351 + 104 * int(i));
  }

  // Without a supply check of this test (none yet, or the lines left from the test before)
  // nothing is printed, and the user is told, before a printer is asked for.
  printer.jobs.clear();
  // Without decoded results a message is shown, and the unchanged dialog count proves no print
  // dialog opened.
  report.SupplyCheckDecoded = false;
  const int dialogsBefore = dialogs.printDialogs;
  printing.printpsqClick();
  EXPECT_TRUE(printer.jobs.empty());
  EXPECT_EQ(dialogs.printDialogs, dialogsBefore);
  EXPECT_EQ(dialogs.messages, QStringList{"There are no supply check results to print."});
  // Set back so the A5 print below has results to print.
  report.SupplyCheckDecoded = true;

  // A page too short for the forty harmonic rows goes on to another.
  platform::RecordingPrinter a5({3496, 4961}, 600);
  a5.setOrientation(QPageLayout::Landscape);
  testing_support::WindowAnswers onAnswers;
  report::ReportPrinting on(report, a5, dialogs, data.path(), onAnswers);
  for (int i = 0; i < report::kPsqLineCount; ++i) report.PsqLines[std::size_t(i)] = QString("P%1").arg(i);
  on.printpsqClick();
  ASSERT_EQ(a5.jobs.size(), 1u);
  // A5 landscape is too short for 40 rows after the header: page two takes P24..P53 and page three
  // the last ten.
  ASSERT_EQ(a5.jobs[0].pages.size(), 3u);
  EXPECT_EQ(textsOf(a5.jobs[0].pages[1]), numbered("P", 24, 53));
  EXPECT_EQ(textsOf(a5.jobs[0].pages[2]), numbered("P", 54, 63));
  EXPECT_EQ(a5.orientation(), QPageLayout::Landscape) << "left as the printer had it";
  expectOnThePage(a5.jobs[0]);
}

// The printer starts landscape, yet the graphic prints portrait and the printer is left portrait.
// The 540 × 300 image is stretched to the fixed rectangle whatever its size, and the four detail
// lines start at 3508, 104 apart. Each field is printed as given, so the date keeps its leading
// spaces after ": ".
TEST_F(PrintingFixture, TheGraphicIsStretchedOverItsRectangleWithTheDetailsBelow) {
  printer.setOrientation(QPageLayout::Landscape);
  printing.PrintCurrentGraphic1Click();
  const PrintedJob& job = onlyJob();
  EXPECT_EQ(job.documentName, QString("Graphic"));
  EXPECT_EQ(job.orientation, QPageLayout::Portrait);
  ASSERT_EQ(job.pages.size(), 1u);
  const auto& page = job.pages[0];
  ASSERT_EQ(page.images.size(), 1u);
  EXPECT_EQ(page.images[0].target, QRectF(225, 1053, 4510, 2105));
  EXPECT_EQ(page.images[0].imageSize, QSize(540, 300));
  EXPECT_EQ(textsOf(page), (QStringList{"Equipment : Kettle", "Serial No. : SN 42", "Tested by : J. Doe",
                                        "Date and Time :    05/03/2024 14:07:00"}));
  for (std::size_t i = 0; i < page.texts.size(); ++i) {
    EXPECT_EQ(page.texts[i].box.left(), 225);
    EXPECT_EQ(qRound(page.texts[i].box.top()), 3508 + 104 * int(i));
  }
  EXPECT_EQ(printer.orientation(), QPageLayout::Portrait);

  // A long field on small paper: the details shrink to stay on the page.
  platform::RecordingPrinter a5({3496, 4961}, 600);
  testing_support::WindowAnswers onAnswers;
  onAnswers.graph = graph;
  // A 140-character equipment field on A5 must still give four lines, all on the page.
  onAnswers.graphic = {QString("Kettle ").repeated(20), {}, {}, {}};
  report::ReportPrinting on(report, a5, dialogs, data.path(), onAnswers);
  on.PrintCurrentGraphic1Click();
  ASSERT_EQ(a5.jobs.size(), 1u);
  EXPECT_EQ(textsOf(a5.jobs[0]).size(), 4);
  expectOnThePage(a5.jobs[0]);

  // No graph drawn yet: the user is told and no printer is asked for.
  printer.jobs.clear();
  // Reset so the count shows that this click opened no dialog.
  dialogs.printDialogs = 0;
  graph = QImage();
  printing.PrintCurrentGraphic1Click();
  EXPECT_TRUE(printer.jobs.empty());
  EXPECT_EQ(dialogs.printDialogs, 0);
  EXPECT_EQ(dialogs.messages, QStringList{"There is no graph to print yet."});
}

TEST_F(PrintingFixture, ACancelledPrintDialogPrintsNothing) {
  dialogs.printAnswer = false;
  // Each action meets a refused print dialog: exactly one dialog opens and no job is recorded.
  const std::pair<const char*, std::function<void()>> actions[] = {
      {"Print Report", [this] { printing.PreportClick(); }},
      {"the preview's Print Report", [this] { printing.PrintReport(); }},
      {"Print PSQ Report", [this] { printing.printpsqClick(); }},
      {"Print Current Graphic", [this] { printing.PrintCurrentGraphic1Click(); }},
  };
  for (const auto& [what, action] : actions) {
    SCOPED_TRACE(what);
    printer.setOrientation(QPageLayout::Landscape);
    dialogs.printDialogs = 0;
    action();
    EXPECT_EQ(dialogs.printDialogs, 1);
    EXPECT_TRUE(printer.jobs.empty());
  }
  // The graphic action runs last, so this shows it had not turned the paper to portrait before the
  // dialog was refused.
  EXPECT_EQ(printer.orientation(), QPageLayout::Landscape) << "a cancelled graphic print leaves the paper alone";
}

// Print Report from the menu prints portrait; the preview's prints as the printer stands; a
// screen dump prints landscape and leaves the printer as it found it.
TEST_F(PrintingFixture, EachPrintLeavesTheOrientationAsItShould) {
  // The scripted set-up dialog turns the printer landscape while it is open.
  dialogs.whilePrinterSetupOpen = [](platform::Printer& p) { p.setOrientation(QPageLayout::Landscape); };
  printing.PrintSetup1Click();
  EXPECT_EQ(dialogs.printerSetups, 1);
  EXPECT_TRUE(printer.jobs.empty()) << "the set-up prints nothing";

  printing.PrintReport();
  printing.Screendump1Click();
  printing.PrintReport();
  printing.PreportClick();
  printing.Screendump1Click();
  printing.PrintReport();
  printing.printpsqClick();

  struct Expected {
    const char* name;
    QPageLayout::Orientation orientation;
  };
  // The preview's PrintReport keeps whatever orientation the printer has. PreportClick sets
  // portrait and leaves it, so the later PrintReport and supply-quality prints are portrait too.
  // Each screen dump prints landscape and restores the orientation it found.
  const Expected expected[] = {{"Report", QPageLayout::Landscape},     {"Screendump", QPageLayout::Landscape},
                               {"Report", QPageLayout::Landscape},     {"Report", QPageLayout::Portrait},
                               {"Screendump", QPageLayout::Landscape}, {"Report", QPageLayout::Portrait},
                               {"PSQ Report", QPageLayout::Portrait}};
  ASSERT_EQ(printer.jobs.size(), std::size(expected));
  for (std::size_t i = 0; i < printer.jobs.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(printer.jobs[i].documentName, QString(expected[i].name));
    EXPECT_EQ(printer.jobs[i].orientation, expected[i].orientation);
  }
  // The three PrintReport calls, PreportClick and printpsqClick each open one dialog, which makes
  // five.
  EXPECT_EQ(dialogs.printDialogs, 5) << "a screen dump asks nothing";
}

// At 600 dpi the 1020 × 693 window prints at 600/96 = 6.25 device pixels per screen pixel, giving
// 6375 × 4331.25.
TEST_F(PrintingFixture, AScreenDumpIsTheWindowAtItsSizeOnTheScreenOrSmallerToFit) {
  printing.Screendump1Click();
  const PrintedJob& job = onlyJob();
  ASSERT_EQ(job.pages.size(), 1u);
  ASSERT_EQ(job.pages[0].images.size(), 1u);
  EXPECT_EQ(job.pages[0].images[0].imageSize, QSize(1020, 693));
  EXPECT_EQ(job.pages[0].images[0].target, QRectF(0, 0, 6375, 4331.25)) << "96 dpi pixels as 600 dpi ones";

  // On A5 the landscape page is 4961 wide and 6375 would overrun it, so the image is scaled to
  // 4961 wide and 4961 × 693 / 1020 ≈ 3370.6 high. The printer then returns to portrait.
  platform::RecordingPrinter a5({3496, 4961}, 600);
  testing_support::WindowAnswers onAnswers;
  onAnswers.window = window;
  report::ReportPrinting on(report, a5, dialogs, data.path(), onAnswers);
  on.Screendump1Click();
  ASSERT_EQ(a5.jobs.size(), 1u);
  const QRectF target = a5.jobs[0].pages.at(0).images.at(0).target;
  EXPECT_EQ(target.topLeft(), QPointF(0, 0));
  EXPECT_DOUBLE_EQ(target.width(), 4961);
  EXPECT_NEAR(target.height(), 4961 * 693.0 / 1020, 0.01) << "its proportions kept";
  EXPECT_EQ(a5.orientation(), QPageLayout::Portrait);
}

// Without a printer the print-outs go to PDF files: the print dialog offers one named after
// the document, in the folder last printed to; a screen dump asks for its file.
TEST_F(PrintingFixture, WithoutAPrinterAPdfFileIsOffered) {
  // The first print offers Report.pdf in the data folder. The user then chooses a file in /chosen,
  // so the supply-quality print offers its own document name in that folder.
  printer.toFile = true;
  QStringList offered;
  dialogs.whilePrintDialogOpen = [&](platform::Printer& p) { offered << p.outputFile(); };
  printing.PrintReport();
  dialogs.whilePrintDialogOpen = [&](platform::Printer& p) { p.setOutputFile("/chosen/Pump 3.pdf"); };
  printing.PrintReport();
  dialogs.whilePrintDialogOpen = [&](platform::Printer& p) { offered << p.outputFile(); };
  printing.printpsqClick();
  EXPECT_EQ(offered, (QStringList{data.path() + "/Report.pdf", "/chosen/PSQ Report.pdf"}));

  // The screen dump asks for its file with a file dialog; an empty answer cancels, and the job
  // count stays at three.
  dialogs.answerFile({});
  printing.Screendump1Click();
  ASSERT_EQ(printer.jobs.size(), 3u) << "a cancelled file dialog prints nothing";
  dialogs.answerFile(data.path() + "/Screen.pdf");
  printing.Screendump1Click();
  ASSERT_EQ(printer.jobs.size(), 4u);
  EXPECT_EQ(printer.jobs[3].outputFile, data.path() + "/Screen.pdf");
  EXPECT_EQ(dialogs.fileChoices.at(0).title, QString("KR5800 Save Screendump as PDF File"));
  EXPECT_EQ(dialogs.fileChoices.at(0).folder, data.path());
  EXPECT_TRUE(dialogs.fileChoices.at(0).confirmOverwrite);
}

// With a printer installed the print-out goes to it unless the user prints to a file: the
// printer is left as it is, and the file offered for that is the print-out's, in the data
// folder, not "print.pdf" in the working folder.
TEST_F(PrintingFixture, WithAPrinterTheFileOfferedIsThePrintOutsAllTheSame) {
  // pdfFilesOffered records the file the dialog would print to, each named after its print-out in
  // the data folder, while the output file stays empty, so printing still goes to the printer.
  printer.toFile = false;
  printing.PrintReport();
  printing.printpsqClick();
  EXPECT_EQ(dialogs.pdfFilesOffered, (QStringList{data.path() + "/Report.pdf", data.path() + "/PSQ Report.pdf"}));
  EXPECT_TRUE(printer.outputFile().isEmpty()) << "still printing on the printer";
}

TEST_F(PrintingFixture, APrinterThatCannotStartEndsTheActionWithTheErrorBox) {
  // Each action ends through guard.run returning false, with one error box per action, all with
  // the same text. The screen dump had turned the printer landscape, and it still restores
  // portrait.
  printer.failToStart = true;
  printer.setOrientation(QPageLayout::Portrait);
  EXPECT_FALSE(guard.run([this] { printing.PrintReport(); }));
  EXPECT_FALSE(guard.run([this] { printing.Screendump1Click(); }));
  EXPECT_EQ(dialogs.errors, QStringList(2, "The print job could not be started: the printer is not available."));
  EXPECT_EQ(printer.orientation(), QPageLayout::Portrait) << "the failed screen dump puts the orientation back";
}

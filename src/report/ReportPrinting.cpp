#include "report/ReportPrinting.h"

#include "report/PrintPainting.h"
#include "report/SupplyQualityReport.h"

#include <QFileInfo>
#include <QScopeGuard>

namespace report {

ReportPrinting::ReportPrinting(const ReportModel& report, platform::Printer& printer, platform::Dialogs& dialogs,
                               const QString& dataFolder, const ReportSources& window)
    : ScreendumpDialog({QStringLiteral("KR5800 Save Screendump as PDF File"), dataFolder,
                        QStringLiteral("PDF Files (*.pdf)"), QStringLiteral("pdf"), true}),
      report_(report),
      printer_(printer),
      dialogs_(dialogs),
      dataFolder_(dataFolder),
      window_(window) {}

bool ReportPrinting::PrintDialog1(const QString& documentName) {
  // A PDF file is named after the print-out, in the data folder or the folder printed to
  // last; with a printer installed it is what "Print to File" offers.
  const QString last = printer_.outputFile();
  const QString folder = last.isEmpty() ? dataFolder_ : QFileInfo(last).absolutePath();
  const QString pdfFile = folder + QLatin1Char('/') + documentName + QStringLiteral(".pdf");
  if (printer_.printsToFile()) printer_.setOutputFile(pdfFile);
  return dialogs_.printDialog(printer_, pdfFile);
}

void ReportPrinting::printLines(const QString& documentName, const std::vector<QStringList>& sections) {
  const ReportFont font = window_.reportFont();
  printer_.print(documentName, [&](platform::PrintJob& job) { printLinePages(job, sections, font); });
}

void ReportPrinting::PreportClick() {
  printer_.setOrientation(QPageLayout::Portrait);
  PrintReport();
}

void ReportPrinting::PrintReport() {
  if (!PrintDialog1(QStringLiteral("Report"))) return;
  printLines(QStringLiteral("Report"), {printedReportLines(report_, window_.reportChoice())});
}

void ReportPrinting::printpsqClick() {
  // The pages of an earlier test, or blank ones, would pass for this test's.
  if (!report_.SupplyCheckDecoded) {
    dialogs_.showMessage(QStringLiteral("There are no supply check results to print."));
    return;
  }
  if (!PrintDialog1(QStringLiteral("PSQ Report"))) return;
  const auto pages = psqPrintPages(report_.PsqLines);
  printLines(QStringLiteral("PSQ Report"), {pages[0], pages[1]});
}

void ReportPrinting::PrintCurrentGraphic1Click() {
  // Nothing to print is said before a printer is asked for.
  if (window_.currentGraphic().isNull()) {
    dialogs_.showMessage(QStringLiteral("There is no graph to print yet."));
    return;
  }
  if (!PrintDialog1(QStringLiteral("Graphic"))) return;
  printer_.setOrientation(QPageLayout::Portrait);
  const QImage graph = window_.currentGraphic();
  const QStringList details = graphicDetailLines(window_.graphicDetails());
  const ReportFont font = window_.reportFont();
  printer_.print(QStringLiteral("Graphic"),
                 [&](platform::PrintJob& job) { paintGraphicPage(job.painter(), graph, details, font); });
}

void ReportPrinting::Screendump1Click() {
  // No print dialog: the dump goes to the current printer. Without paper it needs a file,
  // and a print-out made before is never overwritten unasked.
  if (printer_.printsToFile()) {
    const QString name = dialogs_.getSaveFileName(ScreendumpDialog);
    if (name.isEmpty()) return;
    printer_.setOutputFile(name);
  }
  const QImage window = window_.windowImage();
  const QPageLayout::Orientation before = printer_.orientation();
  const auto restore = qScopeGuard([&] { printer_.setOrientation(before); });
  printer_.setOrientation(QPageLayout::Landscape);
  printer_.print(QStringLiteral("Screendump"),
                 [&](platform::PrintJob& job) { paintScreenDump(job.painter(), window, screenDpi); });
}

void ReportPrinting::PrintSetup1Click() { dialogs_.printerSetupDialog(printer_); }

}  // namespace report

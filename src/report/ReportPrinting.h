#pragma once
// The print menu's actions: the report, the supply-quality pages, the current graphic, the
// screen dump and the printer set-up, on the program's one printer. What they print of the
// window is read when the print dialog has closed.
//
// The orientation is the printer's and stays from one print to the next: Print Report from
// the menu and Print Current Graphic set portrait, the set-up dialog sets what the user
// chooses; the preview's print and the supply-quality print leave it as it is; a screen dump
// prints in landscape and puts the orientation back.

#include "platform/Dialogs.h"
#include "platform/Printer.h"
#include "report/PrintedReport.h"
#include "report/ReportFiles.h"
#include "report/ReportFont.h"
#include "report/ReportModel.h"
#include "report/ReportSources.h"

#include <QString>

namespace report {

class ReportPrinting {
public:
  // A PDF print-out is offered in dataFolder at first, later in the folder last printed to.
  ReportPrinting(const ReportModel& report, platform::Printer& printer, platform::Dialogs& dialogs,
                 const QString& dataFolder, const ReportSources& window);

  void PreportClick();  // portrait, then PrintReport
  void PrintReport();   // also the preview's Print Report
  void printpsqClick();
  void PrintCurrentGraphic1Click();
  void Screendump1Click();
  void PrintSetup1Click();

  // The resolution of the screen the window image comes from.
  double screenDpi = 96;

  platform::FileDialog ScreendumpDialog;  // the PDF file of a screen dump without a printer

private:
  // PrintDialog1; false when cancelled. A PDF print-out is offered under the document's name.
  bool PrintDialog1(const QString& documentName);
  void printLines(const QString& documentName, const std::vector<QStringList>& sections);

  const ReportModel& report_;
  platform::Printer& printer_;
  platform::Dialogs& dialogs_;
  QString dataFolder_;
  const ReportSources& window_;
};

}  // namespace report

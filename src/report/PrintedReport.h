#pragma once
// Which lines of the report the preview shows and which go on paper.

#include "report/ReportFiles.h"
#include "report/ReportModel.h"

#include <QString>
#include <QStringList>

namespace report {

// ReportLines 0 to the count (never past line 80); 0 to 40 for class C assessed by
// waveform, the lines its text file holds. A recalled report: the lines read, whatever the
// choice.
QStringList shownReportLines(const ReportModel& report, const ReportChoice& choice);

// The printed report: for the flicker standard the header lines and the flicker sections
// only (the severity section with its voltage-variation lines when "Flicker" is ticked);
// otherwise, and for a recalled report, the lines the preview shows.
QStringList printedReportLines(const ReportModel& report, const ReportChoice& choice);

// The four lines printed below the graph.
struct GraphicDetails {
  QString equipment;     // Edit4
  QString serialNumber;  // Edit9
  QString testedBy;      // Edit10
  QString dateAndTime;   // Edit12, the clock field
};
QStringList graphicDetailLines(const GraphicDetails& details);

}  // namespace report

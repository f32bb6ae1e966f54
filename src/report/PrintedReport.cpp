/*
 * Picks the ReportLines the preview shows and the lines that go on paper; neither changes the
 * report.
 */
#include "report/PrintedReport.h"

#include <algorithm>

namespace report {
namespace {

template <std::size_t N>
void addLines(QStringList& out, const std::array<QString, N>& lines, int first, int last) {
  for (int i = first; i <= last; ++i) out << lines[std::size_t(i)];
}

}  // namespace

QStringList shownReportLines(const ReportModel& report, const ReportChoice& choice) {
  // The count is capped at the last index, so a larger stored count cannot read past the array.
  const int count = std::min<int>(report.ReportLineCount, ReportModel::kLines - 1);
  const int last = choice.classCByWaveform && !report.Recalled ? 40 : count;
  QStringList lines;
  addLines(lines, report.ReportLines, 0, last);
  return lines;
}

QStringList printedReportLines(const ReportModel& report, const ReportChoice& choice) {
  if (!choice.flicker || report.Recalled) return shownReportLines(report, choice);
  QStringList lines;
  addLines(lines, report.ReportLines, 0, 6);
  addLines(lines, report.FlickerReportLines, 0, 16);
  if (choice.flickerSeverity) {
    addLines(lines, report.FlickerReportLines, 17, 23);
    addLines(lines, report.ReportLines, 35, 49);
  }
  return lines;
}

QStringList graphicDetailLines(const GraphicDetails& d) {
  // The fields as they stand, blanks included.
  return {QStringLiteral("Equipment : ") + d.equipment, QStringLiteral("Serial No. : ") + d.serialNumber,
          QStringLiteral("Tested by : ") + d.testedBy, QStringLiteral("Date and Time : ") + d.dateAndTime};
}

}  // namespace report

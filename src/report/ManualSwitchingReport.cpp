/*
 * Writes a manual switching run's results into the text and CSV lines at offsets from the
 * measurement start, then moves the line count past them and sets ManualResults.
 */
#include "report/ManualSwitchingReport.h"

#include <algorithm>

namespace report {

void writeManualSwitchingResults(const QList<QStringList>& rows, const QString& combined, ReportModel& r) {
  const int s = r.ReportMeasurementStart;
  const auto set = [&](int i, const QString& text, const QString& csv) {
    // Lines past the arrays are skipped, not written.
    if (i < 0 || i >= ReportModel::kLines) return;
    r.ReportLines[std::size_t(i)] = text;
    r.CsvReportLines[std::size_t(i)] = csv;
  };
  const int n = int(rows.size());
  set(s + 2, QStringLiteral("Manual Results : "), QStringLiteral("Manual Results :"));
  // With s = 20 and three events: heading on 22, rows on 25 to 27, combined result on 29, line
  // count 31.
  for (int e = 1; e <= n; ++e) {
    const QStringList& cells = rows[e - 1];
    // A missing cell reads as an empty string.
    const auto cell = [&](int c) { return cells.value(c); };
    set(s + 4 + e,
        QStringLiteral("       ") + PadReportField(cell(0), 3) + PadReportField(cell(1), 11) +
            PadReportField(cell(2), 8) + PadReportField(cell(3), 5),
        QStringList{cell(0), cell(1), cell(2), cell(3)}.join(QLatin1Char(',')));
  }
  // The CSV report carries the combined result as the text report does.
  set(s + 6 + n, QStringLiteral("Combined Result : ") + combined, QStringLiteral("Combined Result :,") + combined);
  r.ReportLineCount = std::uint8_t(std::clamp(s + 8 + n, 0, ReportModel::kLines - 1));
  r.ManualResults = true;
}

}  // namespace report

/*
 * Lays out the Class C section of a report. Each line is built twice, as fixed-width text and as
 * comma-separated fields, from the ClassC store's cell texts and verdicts. The lines are then
 * copied into ReportLines and CsvReportLines from ReportMeasurementStart on.
 */
#include "report/ClassCReport.h"

#include "analyser/ClassCAssessment.h"

#include <array>

namespace report {
namespace {

using analyser::ClassCStore;

// The text form's field widths of a relative-harmonics row, columns 1 to 7.
constexpr std::array<int, 8> kRowWidths{0, 9, 12, 10, 10, 10, 10, 10};

// One report line in two forms: text for the printed report, csv for the comma-separated file.
struct Line {
  QString text, csv;
};

Line same(const QString& text) { return {text, text}; }
// Passes the text through PadReportField with width 12 and uses that one result in both forms.
Line padded(const QString& text) { return same(PadReportField(text, 12)); }

Line harmonicsRow(const ClassCStore& c, const QString& verdict, int row) {
  const QString order = QString::number(analyser::kClassCRows[std::size_t(row)].order);
  Line line{order + QLatin1Char(':'), order + QLatin1Char(',')};
  QStringList fields;
  // Each cell goes padded to its kRowWidths width into the text and unpadded into the CSV fields;
  // the verdict text follows in both.
  for (int col = ClassCStore::Current; col <= ClassCStore::kColumns; ++col) {
    const QString& cell = c.ClassCCellTexts[std::size_t(col)][std::size_t(row)];
    line.text += PadReportField(cell, kRowWidths[std::size_t(col)]);
    fields << cell;
  }
  const QString v = analyser::verdictText(verdict);
  line.text += v;
  line.csv += (fields << v).join(QLatin1Char(','));
  return line;
}

Line phaseRow(const ClassCStore& c, int k) {
  // Right-aligned to their colons in column 17.
  static const std::array<const char*, 3> labels{"Conduction start:", "            Peak:", " Conduction stop:"};
  static const std::array<const char*, 3> names{"Conduction start", "Peak", "Conduction stop"};
  // Phase row k takes filtered from PhaseAngleCells[1+k], worst from [4+k] and its verdict from
  // PhaseVerdicts[3+k]; for example, row 0 uses cells 1 and 4 and verdict 3.
  const auto i = std::size_t(k);
  const QString limit = QString::fromLatin1(analyser::kPhaseAngleLimits[i]);
  const QString& filtered = c.PhaseAngleCells[1 + i];
  const QString& worst = c.PhaseAngleCells[4 + i];
  const QString verdict = analyser::verdictText(c.PhaseVerdicts[3 + i]);
  const QString gap = QStringLiteral("      ");
  return {QString::fromLatin1(labels[i]) + QString(16, QLatin1Char(' ')) + limit + QStringLiteral("    ") + filtered +
              gap + worst + gap + verdict,
          QString::fromLatin1(names[i]) + QLatin1Char(',') + limit + QLatin1Char(',') + filtered + QLatin1Char(',') +
              worst + QLatin1Char(',') + verdict};
}

}  // namespace

void writeClassCLines(const analyser::MeasurementModel& m, ReportModel& r) {
  const ClassCStore& c = m.ClassC;
  // Entries not assigned below, such as index 16, stay empty and are written as empty lines.
  std::array<Line, kClassCReportLines> lines;
  lines[0] = padded(c.FundamentalSummaryText);
  lines[1] = padded(c.BasisText);
  lines[2] = padded(c.MaximumPowerText);
  lines[3] = same(QString(12, QLatin1Char(' ')));
  lines[4] = padded(c.ThdAssessmentText);
  lines[5] = {QStringLiteral("N    mA     %basis     Average     Max     Limit     %limit     Max     Assessment"),
              QStringLiteral("Harmonic Number,ma,%Basis,Average,Max,Limit,%limit,Max,Assessment")};
  for (int row = 1; row <= analyser::kRouteARows; ++row)
    lines[std::size_t(5 + row)] = harmonicsRow(c, c.ClassCRowVerdicts[std::size_t(row)], row);
  lines[13] = same(QStringLiteral("Assessment by relative harmonics and phase angles: ") +
                   analyser::verdictText(m.OverallVerdictB));
  lines[14] = harmonicsRow(c, c.PhaseVerdicts[1], analyser::kRouteARows + 1);
  lines[15] = harmonicsRow(c, c.PhaseVerdicts[2], analyser::kRouteARows + 2);
  lines[17] = {QStringLiteral("Waveform Phase Angles           Limit    Filtered    Worst    Assessment"),
               QStringLiteral("Waveform Phase Angles,Limit,Filtered,Worst,Assessment")};
  for (int k = 0; k < 3; ++k) lines[std::size_t(18 + k)] = phaseRow(c, k);

  // Lines at or past ReportModel::kLines are dropped. A section starting at kLines minus 3 keeps
  // only its first three lines.
  for (int i = 0; i < kClassCReportLines; ++i) {
    const int at = r.ReportMeasurementStart + i;
    if (at >= ReportModel::kLines) break;
    r.ReportLines[std::size_t(at)] = lines[std::size_t(i)].text;
    r.CsvReportLines[std::size_t(at)] = lines[std::size_t(i)].csv;
  }
}

}  // namespace report

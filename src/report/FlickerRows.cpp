// The voltage-variation lines and the rows of the report that every block H rewrites after
// the measurement start: the voltage variations, and the flicker results of a continuous
// test with the classifier and, for the 2-hour test, the Pst of each interval and Plt.
#include "report/FlickerReport.h"

#include <algorithm>

namespace report {
namespace {

namespace f = analyser::flicker;

struct VariationLine {
  int line;
  const char* pattern;
  int verdictField;  // 0: none
};

// Labels of 28 characters, the colon in column 27.
constexpr VariationLine kVariationLines[] = {
    {6, "             Highest Level: {24}%", 0},
    {7, "              Lowest Level: {23}%", 0},
    {8, "                    d(max): {25}% ", f::DMaxVerdict},
    {10, "     Highest d(t) of 500ms: {27}%", f::TMaxVerdict},
    {11, "   Present d(t) over 3.33%: {29} Seconds", 0},
    {12, "   Longest d(t) over 3.33%: {30} Seconds", 0},
    {13, "      Highest Steady State: {31}% ", 0},
    {14, "       Lowest Steady State: {32}%", 0},
    {15, " Max d(c) Between Adjacent: {34}%", f::DcVerdict},
    {16, "      Max d(c) Between Any: {36}%", 0},
};

constexpr int kCsvColonColumn = 27;
constexpr int kVariationRows = 14;  // lines 6..19 go to rows s + 2 .. s + 15

// Rows beyond the report's 81 lines are not written: the measurement start is one of the
// summaries' few values, but nothing is read past the end whatever it holds.
struct Rows {
  ReportModel& r;
  int s;
  void set(int offset, const QString& text, const QString& csv) const {
    const int i = s + offset;
    if (i < 0 || i >= ReportModel::kLines) return;
    r.ReportLines[std::size_t(i)] = text;
    r.CsvReportLines[std::size_t(i)] = csv;
  }
  void setCsv(int offset, const QString& csv) const {
    const int i = s + offset;
    if (i >= 0 && i < ReportModel::kLines) r.CsvReportLines[std::size_t(i)] = csv;
  }
};

QString interval(int n) { return QString::number(n).rightJustified(13) + QStringLiteral(":        "); }

void WriteFlickerResults(const FlickerFieldTexts& fields, const FlickerSettings& s, const Rows& rows) {
  rows.set(21, QStringLiteral("Flicker Results : "), QStringLiteral("Flicker Results"));
  rows.set(22, QStringLiteral("                  Pst Classifier          Plt Calculation"),
           QStringLiteral("Pst Classifier,,Plt Calculation"));
  rows.set(23, QStringLiteral("                 Duration       Flicker    Interval     Pst"),
           QStringLiteral("Duration,Flicker,Interval,Pst"));
  for (int k = 0; k < f::kClassifierLevels; ++k) {
    const QString level = QString::fromLatin1(f::kClassifierLevel[std::size_t(k)]) + QLatin1Char('%');
    const QString& value = fields[std::size_t(f::FirstClassifier + k)];
    QString text = level.rightJustified(13) + QStringLiteral("       ") + value;
    QString csv = level.rightJustified(4) + QStringLiteral(" ,") + value;
    if (s.pltTest && k < f::kPstIntervals) {
      const QString& pst = fields[std::size_t(f::FirstPst + k)];
      text += interval(k + 1) + pst;
      csv += QStringLiteral(",") + QString::number(k + 1) + QStringLiteral(": ,") + pst;
    }
    if (s.pltTest && k == 13) text += QStringLiteral("          Plt =       ") + fields[f::Plt];  // the 50 % row
    if (s.pltTest && k == 12) csv += QStringLiteral(",Plt =  ,") + fields[f::Plt];                // the 30 % row
    rows.set(24 + k, text, csv);
  }
  rows.setCsv(39, QStringLiteral("Peak pu ,") + fields[f::PeakPu]);
}

}  // namespace

void BuildVoltageVariationLines(const FlickerFieldTexts& fields, const FlickerSettings& s, ReportModel& r) {
  auto& lines = r.VoltageVariationLines;
  for (int empty : {9, 17}) lines[std::size_t(empty)].clear();
  for (const VariationLine& l : kVariationLines) {
    const auto verdict = l.verdictField ? AnalyserVerdict(fields, l.verdictField, s) : std::nullopt;
    lines[std::size_t(l.line)] = WithVerdict(FlickerLine(l.pattern, fields), verdict);
  }
  const float pst = analyser::FlickerPst(fields);
  lines[18] = s.flicker ? AppendVerdict(QStringLiteral("    Short Term Flicker Pst: ") + PstText(pst),
                                        analyser::PstPasses(pst))
                        : QString();
  lines[19] = s.flicker && s.pltTest ? AppendVerdict(QStringLiteral("     Long Term Flicker Plt: ") + fields[f::Plt],
                                                     analyser::PltPasses(fields[f::Plt]))
                                     : QString();
}

QString CsvVoltageVariationLine(const QString& line) {
  qsizetype blanks = 0;
  while (blanks < line.size() && line[blanks] == QLatin1Char(' ')) ++blanks;
  QString csv = line.mid(blanks);
  const qsizetype first = csv.indexOf(QLatin1Char(':'));
  if (first < 0) return QString(kCsvColonColumn, QLatin1Char(' '));
  csv.replace(first, 1, QStringLiteral(" :,"));
  const qsizetype last = csv.lastIndexOf(QLatin1Char(':'));
  if (last + 1 < kCsvColonColumn) csv.insert(last, QString(kCsvColonColumn - 1 - last, QLatin1Char(' ')));
  qsizetype verdict = csv.indexOf(QLatin1String("PASS"));
  if (verdict < 0) verdict = csv.indexOf(QLatin1String("FAIL"));
  if (verdict >= 0) csv.insert(verdict, QLatin1Char(','));
  else csv += QLatin1Char(',');
  return csv;
}

void WriteFlickerReportRows(const FlickerFieldTexts& fields, const FlickerSettings& s, ReportModel& r) {
  const Rows rows{r, r.ReportMeasurementStart};
  rows.setCsv(1, QStringLiteral("Voltage Variations        :, "));
  if ((s.voltageFluctuations || s.flicker) && !s.manualSwitching) {
    rows.set(1, QStringLiteral("Voltage Variations : "), QStringLiteral("Voltage Variations        :, "));
    for (int i = 0; i < kVariationRows; ++i) {
      const QString& line = r.VoltageVariationLines[std::size_t(6 + i)];
      rows.set(2 + i, line, CsvVoltageVariationLine(line));
    }
  }
  if (s.flicker && s.continuous) WriteFlickerResults(fields, s, rows);
  r.ReportLineCount = std::uint8_t(std::min(r.ReportMeasurementStart + 39, ReportModel::kLines - 1));
}

}  // namespace report

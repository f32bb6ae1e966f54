#include "report/SupplyQualityReport.h"

#include "platform/Numbers.h"
#include "platform/Windows1252.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <utility>
#include <vector>

namespace report {
namespace {

// Texts inserted one after the other at their 1-based columns of the line built so far: a
// text longer than its gap is split by the next insertion, and the last one (the result)
// always lands whole at its own column, whatever came before it.
struct Placed {
  int column;
  QString text;
};
QString fixedColumnRow(const std::vector<Placed>& texts, int workWidth, int length) {
  QString line(workWidth, QLatin1Char(' '));
  for (const Placed& p : texts) line.insert(p.column - 1, p.text);
  line.truncate(length);
  return line;
}

// One row of the supply table as every form writes it.
struct SupplyRow {
  QString label;
  std::optional<QString> nominal;  // none: no nominal frequency chosen
  QString low, high, deviation, allowed, result;
  bool wideAllowed = false;  // "-0.014/+0.006" begins four columns early
};

struct SupplyTable {
  std::array<SupplyRow, 4> rows;  // voltage, frequency, crest phase, crest factor
  QString fundamental;
};

// Where the print and text forms place a supply row's cells (after the label at column 1).
struct RowColumns {
  bool nominal;
  std::vector<int> cells;  // nominal (text form only), low, high, deviation, allowed, result
  int length;
};
const RowColumns kPrintColumns{false, {23, 34, 45, 59, 71}, 74};
const RowColumns kTextColumns{true, {23, 33, 44, 56, 69, 81}, 84};
constexpr int kSupplyWorkWidth = 92;
constexpr int kHarmonicWorkWidth = 120;

const QString kNotApplicable = QStringLiteral("N/A");
const QString kDash = QStringLiteral("-");

QChar firstCharacter(const QString& s) { return s.isEmpty() ? QChar() : s[0]; }

QString passFail(bool pass) { return pass ? QStringLiteral("PASS") : QStringLiteral("FAIL"); }

// "-" not applicable (crest rows only), "0" pass, anything else, none included, fail.
QString verdict(const QString& field, bool mayNotApply) {
  if (mayNotApply && firstCharacter(field) == u'-') return kNotApplicable;
  return passFail(firstCharacter(field) == u'0');
}

QString decimals(float value, int places) { return platform::formatFixed(double(value), 0, places); }

// The end of the measured range farther from nominal, the high one on a tie, with its sign.
float rangeDeviation(float low, float high, float nominal) {
  const float fromLow = low - nominal;
  const float fromHigh = high - nominal;
  return std::fabs(fromLow) > std::fabs(fromHigh) ? fromLow : fromHigh;
}

SupplyTable supplyTable(const SupplyCheckFieldArray& f, const SupplyNominals& n) {
  SupplyTable t;
  const QString allowedVoltage = decimals(0.02f * platform::strictFloat(n.voltage), 2);
  t.rows[0] = {
      QStringLiteral("Supply Voltage      :"), n.voltage, f[0], f[1], f[2], allowedVoltage, verdict(f[3], false)};

  // With no nominal frequency chosen there is no tolerance to state.
  std::optional<QString> frequency;
  QString allowedFrequency = kNotApplicable;
  if (n.frequencyIndex == 0 || n.frequencyIndex == 1) {
    frequency = n.frequencyIndex == 0 ? QStringLiteral("50") : QStringLiteral("60");
    allowedFrequency = n.frequencyIndex == 0 ? QStringLiteral("0.25") : QStringLiteral("0.30");
  }
  t.rows[1] = {
      QStringLiteral("Supply Frequency    :"), frequency, f[4], f[5], f[6], allowedFrequency, verdict(f[7], false)};

  // Read in this order, so the error names the first text that is not a number.
  const float phaseLow = platform::strictFloat(f[8]);
  const float phaseHigh = platform::strictFloat(f[9]);
  const float factorLow = platform::strictFloat(f[11]);
  const float factorHigh = platform::strictFloat(f[12]);

  const QString phaseResult = verdict(f[10], true);
  const float phase = rangeDeviation(phaseLow, phaseHigh, 90.0f);
  t.rows[2] = {QStringLiteral("Crest Phase         :"),
               QStringLiteral("90.0"),
               f[8],
               f[9],
               decimals(phase, 1),
               phaseResult == kNotApplicable ? kNotApplicable : QStringLiteral("3.0"),
               phaseResult};

  const QString factorResult = verdict(f[13], true);
  const bool factorApplies = factorResult != kNotApplicable;
  const float factor = rangeDeviation(factorLow, factorHigh, 1.414f);
  t.rows[3] = {QStringLiteral("Crest Factor        :"),
               QStringLiteral("1.414"),
               f[11],
               f[12],
               decimals(factor, 3),
               factorApplies ? QStringLiteral("-0.014/+0.006") : kNotApplicable,
               factorResult,
               factorApplies};
  t.fundamental = f[14];
  return t;
}

QString supplyRowLine(const SupplyRow& r, const RowColumns& c) {
  QStringList cells{r.low, r.high, r.deviation, r.allowed, r.result};
  if (c.nominal) cells.prepend(r.nominal.value_or(QString()));
  const qsizetype allowedCell = cells.size() - 2;
  std::vector<Placed> placed{{1, r.label}};
  for (qsizetype i = 0; i < cells.size(); ++i)
    placed.push_back({c.cells[std::size_t(i)] - (i == allowedCell && r.wideAllowed ? 4 : 0), cells[i]});
  return fixedColumnRow(placed, kSupplyWorkWidth, c.length);
}

// The fundamental voltage in the first cell, dashes in the others; it ends with its last dash.
QString fundamentalRowLine(const QString& fundamental, const RowColumns& c) {
  std::vector<Placed> placed{{1, QStringLiteral("Fundamental Voltage :")}, {c.cells.front(), fundamental}};
  for (std::size_t i = 1; i < c.cells.size(); ++i) placed.push_back({c.cells[i], kDash});
  return fixedColumnRow(placed, kSupplyWorkWidth, c.cells.back());
}

QStringList supplyRowLines(const SupplyTable& t, const RowColumns& c) {
  QStringList lines;
  for (const SupplyRow& r : t.rows) lines << supplyRowLine(r, c);
  lines << fundamentalRowLine(t.fundamental, c);
  return lines;
}

QString harmonicRatioLimit(int order) {
  switch (order) {
    case 3: return QStringLiteral("0.90");
    case 5: return QStringLiteral("0.40");
    case 7: return QStringLiteral("0.30");
    default: return order <= 10 ? QStringLiteral("0.20") : QStringLiteral("0.10");
  }
}

constexpr int kFirstOrder = 2;
constexpr int kLastOrder = 40;

struct HarmonicRow {
  QString order, voltage, ratio, limit, result;
};

HarmonicRow harmonicRow(const SupplyCheckFieldArray& f, int n) {
  const QString& verdicts = f[93];  // character n - 1 (1-based) belongs to order n
  const qsizetype at = n - 2;
  return {QString::number(n), f[std::size_t(13 + n)], f[std::size_t(52 + n)], harmonicRatioLimit(n),
          passFail(at < verdicts.size() && verdicts[at] == u'0')};
}

QStringList harmonicRowLines(const SupplyCheckFieldArray& f) {
  QStringList lines;
  for (int n = kFirstOrder; n <= kLastOrder; ++n) {
    const HarmonicRow r = harmonicRow(f, n);
    lines << fixedColumnRow({{1, r.order}, {18, r.voltage}, {36, r.ratio}, {48, r.limit}, {57, r.result}},
                            kHarmonicWorkWidth, 60);
  }
  return lines;
}

QStringList headerLines(const std::array<QString, ReportModel::kLines>& lines) {
  QStringList out;
  for (int i = 0; i <= 6; ++i) out << lines[std::size_t(i)];
  return out;
}

const QString kHarmonicHeading = QStringLiteral("Harmonic   Harmonic Voltage   Harmonic Ratio   Limit   Result");

QByteArray fileOf(const QStringList& lines) {
  QByteArray out;
  for (const QString& line : lines) out += platform::toWindows1252(line) + "\r\n";
  return out;
}

}  // namespace

std::array<QString, kPsqLineCount> psqPrintLines(const ReportModel& report, const SupplyCheckFieldArray& fields,
                                                 const SupplyNominals& nominals) {
  const SupplyTable table = supplyTable(fields, nominals);
  QStringList lines = headerLines(report.ReportLines);
  lines << QString() << QString();
  lines << QStringLiteral("Nominal Supply Voltage   : ") + nominals.voltage;
  lines << QStringLiteral("Nominal Supply Frequency : ") + table.rows[1].nominal.value_or(QString());
  lines << QStringLiteral("Nominal Crest Phase      : 90.0") << QStringLiteral("Nominal Crest Factor     : 1.414");
  lines << QString() << QString();
  lines << QStringLiteral("                     Measured   Measured   Deviation     Allowed     Result");
  lines << QStringLiteral("                       Low        High                  Deviation");
  lines << supplyRowLines(table, kPrintColumns);
  lines << QString() << QString() << kHarmonicHeading << harmonicRowLines(fields);
  std::array<QString, kPsqLineCount> out;
  std::copy(lines.begin(), lines.end(), out.begin());
  return out;
}

std::array<QStringList, 2> psqPrintPages(const std::array<QString, 101>& PsqLines) {
  std::array<QStringList, 2> pages;
  for (int i = 0; i < kPsqLineCount; ++i) pages[i < 24 ? 0 : 1] << PsqLines[std::size_t(i)];
  return pages;
}

QByteArray psqTextReportFile(const ReportModel& report, const SupplyCheckFieldArray& fields,
                             const SupplyNominals& nominals) {
  const SupplyTable table = supplyTable(fields, nominals);
  QStringList lines = headerLines(report.ReportLines);
  lines << QStringLiteral("                     Nominal   Measured   Measured   Deviation     Allowed     Result");
  lines << QStringLiteral("                                 Low        High                  Deviation");
  lines << supplyRowLines(table, kTextColumns);
  lines << QString() << QString() << kHarmonicHeading << harmonicRowLines(fields);
  return fileOf(lines);
}

QByteArray psqCsvReportFile(const ReportModel& report, const SupplyCheckFieldArray& fields,
                            const SupplyNominals& nominals) {
  const SupplyTable table = supplyTable(fields, nominals);
  QStringList lines = headerLines(report.CsvReportLines);
  lines << QString() << QString();
  lines << QStringLiteral(",Nominal, Measured Low, Measured High, Deviation, Allowed Deviation, Result");
  for (const SupplyRow& r : table.rows) {
    QStringList cells{r.label};
    if (r.nominal) cells << *r.nominal;  // without a nominal frequency the field is left out
    cells << r.low << r.high << r.deviation << r.allowed << r.result;
    lines << cells.join(QLatin1Char(','));
  }
  lines << QStringLiteral("Fundamental Voltage :,") + table.fundamental + QStringLiteral(",- ,-,-,-,-");
  lines << QString() << QString();
  lines << QStringLiteral("Harmonic, Harmonic Voltage, Harmonic Ratio, Limit, Result");
  for (int n = kFirstOrder; n <= kLastOrder; ++n) {
    const HarmonicRow r = harmonicRow(fields, n);
    lines << QStringList{r.order, r.voltage, r.ratio, r.limit, r.result}.join(QLatin1Char(','));
  }
  return fileOf(lines);
}

}  // namespace report

#include "report/HarmonicsReport.h"

#include "analyser/CurrentRanges.h"
#include "platform/LineText.h"
#include "platform/Numbers.h"

#include <QByteArray>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <optional>

namespace report {
namespace {

QChar rangeOf(const analyser::MeasurementModel& m) {
  return m.CurrentRangeCode.isEmpty() ? QChar() : m.CurrentRangeCode[0];
}
QString trimmedFixed(double v, int decimals) { return platform::formatFixed(v, 5, decimals).trimmed(); }

// ":" becomes ":,": every one, or only the first.
QString csvOf(const QString& line, bool everyColon) {
  if (everyColon) return QString(line).replace(QLatin1Char(':'), QStringLiteral(":,"));
  QString s = line;
  const qsizetype at = s.indexOf(QLatin1Char(':'));
  if (at >= 0) s.replace(at, 1, QStringLiteral(":,"));
  return s;
}

// The maximum alone when the readings spread less than the given amount, else "min to max".
QString oneOrRange(float min, float max, float spread, const QString& singleUnit, const QString& rangeUnit) {
  if (max - min < spread) return trimmedFixed(max, 1) + singleUnit;
  return trimmedFixed(min, 1) + " to " + trimmedFixed(max, 1) + rangeUnit;
}

}  // namespace

QString FormatLoadCurrentLine(const analyser::MeasurementModel& m, const QString& crestFactor) {
  const auto& e = m.Extremes;
  const auto range = analyser::currentRangeOf(rangeOf(m));
  const bool milli = range && QStringView(range->loadCurrentUnit) == u"mA";
  const QString rms = oneOrRange(e.LoadCurrentRmsMin, e.LoadCurrentRmsMax, 0.1f, milli ? " mArms  " : " Arms  ",
                                 milli ? " mArms  " : " Arms    ");
  const QString peakUnit = milli ? QStringLiteral(" mApk") : QStringLiteral(" Apk");
  const QString peak = oneOrRange(e.LoadCurrentPeakMin, e.LoadCurrentPeakMax, 1.0f, peakUnit, peakUnit);
  return QStringLiteral("Load Current         : ") + rms + peak + " Crest Factor  " + crestFactor.trimmed();
}

void BuildHarmonicsSummaryLines(const analyser::MeasurementModel& m, const HarmonicsSummary& s, ReportModel& r) {
  auto& text = r.ReportLines;
  auto& csv = r.CsvReportLines;
  const auto range = analyser::currentRangeOf(rangeOf(m));
  const QString harmonicUnit = range ? analyser::rangeText(range->harmonicCurrentUnit) : QString();
  const QStringList& f = s.supplyFaults;
  const QString fails = QStringLiteral("Supply Fails         : ");
  switch (f.size()) {
    case 0: text[8] = s.supplyVerdict; break;
    case 1: text[8] = fails + f[0] + "."; break;
    case 2: text[8] = fails + f[0] + " " + f[1] + "."; break;
    case 3: text[8] = fails + f[0] + " " + f[1] + " and " + f[2] + "."; break;
    case 4: text[8] = fails + f[0] + " " + f[1] + "," + f[2] + " and " + f[3] + "."; break;
    default: text[8] = fails + f[0] + " " + f[1] + "," + f[2] + "," + f[3] + " and " + f[4] + "."; break;
  }
  if (!f.isEmpty()) csv[8] = QStringLiteral("Supply Fails         :,") + f.join(QStringLiteral(" & "));
  text[9].clear();

  const auto& e = m.Extremes;
  QString power;
  if (e.LoadPowerMax - e.LoadPowerMin < 0.1f) {
    const QString value = range ? trimmedFixed(e.LoadPowerMax, range->loadPowerDecimals) : QString();
    power = value + " " + s.powerUnit;
  } else {
    power = trimmedFixed(e.LoadPowerMin, 2) + " to " + trimmedFixed(e.LoadPowerMax, 2) + " " + s.powerUnit;
  }
  text[10] = QStringLiteral("Load Power           : ") + power + "  " + s.apparentPower.trimmed() + " " +
             s.apparentPowerUnit + " Power Factor " + s.powerFactor.trimmed();
  text[11] = FormatLoadCurrentLine(m, s.crestFactor);
  text[12] = harmonicUnit;
  text[13].clear();
  text[14] = QStringLiteral("Measurement Standard : ") + s.testMethod;
  if (text[14].contains(QLatin1String("2002"))) text[14] += QStringLiteral("+A1:2009");
  QString limits = QStringLiteral("Limits Applied       : EN61000-3-2:2019+A1:2021 ") + s.firstLabel.trimmed();
  if (s.classCVariantShown) limits += " " + s.secondLabel.trimmed();
  if (s.professional) limits += QStringLiteral("  Professional,");
  switch (m.LimitsClassCode.isEmpty() ? u'\0' : m.LimitsClassCode[0].unicode()) {
    case u'C': limits += " for " + s.firstValue + " at " + s.secondValue + " PF."; break;
    case u'D': limits += "limits for " + s.firstValue; break;
    case u'O':
    case u'X':
    case u'Z': limits += " " + s.secondLabel.trimmed() + "."; break;
    default: break;
  }
  text[15] = limits;
  text[16].clear();
  for (int i = 9; i <= 15; ++i) csv[i] = csvOf(text[i], i >= 10 && i <= 12);

  if (s.classCByWaveform) {
    text[17].clear();
    text[18].clear();
    csv[17].clear();
  } else {
    text[17] = "Harmonic       Limit       Average       %       max. Value     %       Assessment";
    text[18] = " Number       Current    (filtered)    Limit     (Filtered)    Limit";
    csv[17] = "Harmonic Number,Limit Current, Average (filtered),%Limit,Max Value (filtered),%Limit,Assessment";
  }
  if (harmonicUnit == QLatin1String("A")) {
    const bool blank = s.tableView && s.classCByWaveform;
    text[19] = blank ? QString() : QStringLiteral("               Amp          Amp                       Amp");
    csv[19] = blank ? QString() : QStringLiteral(",Amp,Amp,,Amp");
  } else if (harmonicUnit == QLatin1String("mA")) {
    text[19] = s.classCByWaveform ? QString()
                                  : QStringLiteral("                mA           mA                       mA");
    csv[19] = s.classCByWaveform ? QString() : QStringLiteral(",mA,mA,,mA");
  }
  r.ReportMeasurementStart = 20;
  r.ReportLineCount = 20;
}

void writeMaxThcLine(const analyser::MeasurementModel& m, ReportModel& r) {
  const auto range = analyser::currentRangeOf(rangeOf(m));
  QString line = QStringLiteral("Max THC              : ");
  if (range) line += platform::formatFixed(double(m.MaxThc / m.ThcScale), 0, range->maxThcDecimals);
  QString csv = csvOf(line, false);
  const QString unit = range ? " " + analyser::rangeText(range->harmonicCurrentUnit) : QString();
  r.ReportLines[12] = line + unit;
  r.CsvReportLines[12] = csv + unit;
}

namespace {

using platform::LineInputs;
using platform::LineWriter;

constexpr int kLabelWidth = 14;  // "Fundamental : ", "  3 : ", "21 - 39    : "
constexpr int kFieldWidth = 12;
constexpr int kPartialOdd = 41;  // the orders 21 to 39 taken together

// The readings a row shows, by their group in the model.
constexpr int kLimit = 1, kAverage = 3, kMaximum = 4;

// A lone "-" as PadReportField places it in a field, as wide as the field; any other text as
// it is.
const QString kDashField = PadReportField(QStringLiteral("-"), kFieldWidth);
const QByteArray kDashFieldLatin1 = kDashField.toLatin1();

QStringView fieldText(QStringView text) { return text == u"-" ? QStringView(kDashField) : text; }
QLatin1StringView fieldText(QLatin1StringView text) {
  return text == QLatin1StringView("-") ? QLatin1StringView(kDashFieldLatin1) : text;
}

// The reading as a percentage of its limit, right-aligned in 5 characters, as both lines show
// it: one quotient of the two 32-bit values, rounded to a float once; "-" without a limit or a
// reading. Formatted once, for both lines.
class Percent {
public:
  Percent(float reading, float limit) {  // NOLINT(cppcoreguidelines-pro-type-member-init): see room_
    if (limit == 0.0f || reading == 0.0f) {
      text_ = QLatin1StringView("-");
      return;
    }
    const float value = float(100.0 * double(reading) / double(limit));
    char* const end = room_.data() + room_.size();
    const auto text = platform::shortFixedOfFloat(value, 1, room_);
    if (text && text->data() + text->size() == end) {
      // The text ends the room: a word of blanks laid before it pads it.
      constexpr std::uint64_t kEightBlanks = 0x2020202020202020ULL;
      const auto size = qsizetype(text->size());
      if (size < kWidth) std::memcpy(end - size - 8, &kEightBlanks, sizeof kEightBlanks);
      text_ = QLatin1StringView(end - std::max(size, qsizetype(kWidth)), end);
    } else {
      long_ = platform::formatFixed(value, kWidth, 1).toLatin1();  // the rare value too long for the room
      text_ = QLatin1StringView(long_);
    }
  }
  Percent(const Percent&) = delete;  // the text may lie in our own room
  Percent& operator=(const Percent&) = delete;

  QLatin1StringView text() const { return text_; }

private:
  static constexpr int kWidth = 5;

  std::array<char, 32> room_;  // NOLINT(cppcoreguidelines-pro-type-member-init): written back to front, then read
  QByteArray long_;
  QLatin1StringView text_;
};

QLatin1StringView verdictWord(char mark) {
  switch (mark) {
    case '-': return QLatin1StringView(" -");
    case '0': return QLatin1StringView(" Pass");
    case '1': return QLatin1StringView(" Fail");
    default: return {};  // a "2" has no word
  }
}

// What the row of one order, or of the orders 21 to 39, shows.
struct Readings {
  Readings(const analyser::MeasurementModel& m, int n)
      : limit(m.HarmonicTexts[kLimit][n]),
        average(m.HarmonicTexts[kAverage][n]),
        maximum(m.HarmonicTexts[kMaximum][n]),
        verdict(verdictWord(m.HarmonicMarks[n])),
        averagePercent(m.HarmonicValues[kAverage][n], m.HarmonicValues[kLimit][n]),
        maximumPercent(m.HarmonicValues[kMaximum][n], m.HarmonicValues[kLimit][n]) {}

  QStringView limit, average, maximum;
  QLatin1StringView verdict;
  Percent averagePercent, maximumPercent;
};

// The columns of a text line after its label.
void addColumns(LineWriter& to, const Readings& r) {
  to.fields(kFieldWidth, fieldText(r.limit), fieldText(r.average), fieldText(r.averagePercent.text()),
            fieldText(r.maximum), fieldText(r.maximumPercent.text()))
      << r.verdict;
}

// The fields of a CSV line after its label.
void addFields(LineWriter& to, const Readings& r) {
  to.joined(u',', r.limit, r.average, r.averagePercent.text(), r.maximum, r.maximumPercent.text(), r.verdict);
}

// What a row's inputs begin with, so that rows of two kinds are never taken as built alike.
enum class RowKind : std::uint8_t { Fundamental, Order, PartialOdd, Rule };

LineInputs& operator<<(LineInputs& inputs, RowKind kind) { return inputs << std::uint8_t(kind); }

// The inputs of a row of readings: its mark, and each reading's value and text.
void addReadings(LineInputs& inputs, const analyser::MeasurementModel& m, int n) {
  inputs << std::uint8_t(m.HarmonicMarks[n]);
  for (const int group : {kLimit, kAverage, kMaximum})
    inputs << m.HarmonicValues[group][n] << m.HarmonicTexts[group][n];
}

// A row of the report: its two lines, and what they were last built from.
class Row {
public:
  Row(ReportModel& r, std::size_t i)
      : text_(r.ReportLines[i]), csv_(r.CsvReportLines[i]), built_(r.BuiltHarmonicRows[i]) {}

  // Whether the row was built from these inputs and its lines are still as then written. The
  // inputs are kept for the next time.
  bool unchanged(const LineInputs& inputs) const {
    return inputs.keptIn(built_.inputs) && platform::unchangedSince(text_, built_.text) &&
           platform::unchangedSince(csv_, built_.csv);
  }
  // The fundamental row has no CSV line.
  bool textUnchanged(const LineInputs& inputs) const {
    return inputs.keptIn(built_.inputs) && platform::unchangedSince(text_, built_.text);
  }
  // Writers of the two lines, which keep their copies for the next time.
  LineWriter text() { return LineWriter(text_, built_.text); }
  LineWriter csv() { return LineWriter(csv_, built_.csv); }

private:
  QString& text_;
  QString& csv_;
  ReportModel::BuiltRow& built_;
};

void writeFundamentalRow(const analyser::MeasurementModel& m, Row row) {
  const QString& limit = m.HarmonicTexts[1][1];
  const QString& current = m.HarmonicTexts[2][1];
  LineInputs inputs;
  inputs << RowKind::Fundamental << limit << current;
  if (row.textUnchanged(inputs)) return;
  LineWriter text = row.text();
  text << "Fundamental : ";
  text.fields(kFieldWidth, fieldText(limit), fieldText(current));
}

// The labels of an order's lines, set down once: "  3 : " padded to the label's width, and "3,".
struct OrderLabels {
  QString text, csv;
};
const std::array<OrderLabels, 41> kOrderLabels = [] {
  std::array<OrderLabels, 41> labels;
  for (int n = 2; n <= 40; ++n) {
    const QString number = QString::number(n);
    labels[std::size_t(n)] = {("  " + number + " : ").leftJustified(kLabelWidth), number + ","};
  }
  return labels;
}();

// Orders 2 to 40.
void writeOrderRow(const analyser::MeasurementModel& m, int n, Row row) {
  LineInputs inputs;
  inputs << RowKind::Order << n;
  addReadings(inputs, m, n);
  if (row.unchanged(inputs)) return;
  const Readings readings(m, n);
  LineWriter text = row.text(), csv = row.csv();
  const OrderLabels& labels = kOrderLabels[std::size_t(n)];
  addColumns(text << labels.text, readings);
  addFields(csv << labels.csv, readings);
}

void writePartialOddRow(const analyser::MeasurementModel& m, Row row) {
  LineInputs inputs;
  inputs << RowKind::PartialOdd;
  addReadings(inputs, m, kPartialOdd);
  if (row.unchanged(inputs)) return;
  const Readings readings(m, kPartialOdd);
  LineWriter text = row.text(), csv = row.csv();
  addColumns((text << "21 - 39    : ").padTo(kLabelWidth), readings);
  addFields(csv << "21 - 39:,", readings);
}

// In place of the partial odd harmonics row once an order was judged by the rule.
void writeRuleRow(const analyser::MeasurementModel& m, Row row) {
  const char mark = m.HarmonicMarks[kPartialOdd];
  LineInputs inputs;
  inputs << RowKind::Rule << std::uint8_t(mark);
  if (row.unchanged(inputs)) return;
  const QLatin1StringView word = verdictWord(mark);
  row.text() << "Evaluated Using the 200% Max and 90% Average Rule" << word;
  row.csv() << "Evaluated using the 200% Max and 90% Average Rule" << word;
}

}  // namespace

void writeHarmonicRows(const analyser::MeasurementModel& m, ReportModel& r, bool& twoHundredPercentRuleUsed) {
  const int start = r.ReportMeasurementStart;
  // Rows past the report's end are left out.
  const auto rowAt = [&](int i) -> std::optional<Row> {
    if (i < 0 || i >= ReportModel::kLines) return std::nullopt;
    return Row(r, std::size_t(i));
  };
  if (auto row = rowAt(start)) writeFundamentalRow(m, *row);
  for (int n = 2; n <= 40; ++n) {
    if (m.HarmonicMarks[n] == '2') twoHundredPercentRuleUsed = true;
    if (auto row = rowAt(start + n - 1)) writeOrderRow(m, n, *row);
  }
  if (auto row = rowAt(start + 40)) {
    if (twoHundredPercentRuleUsed) writeRuleRow(m, *row);
    else writePartialOddRow(m, *row);
  }
  // A "2" here turns this row from the next block on.
  if (m.HarmonicMarks[kPartialOdd] == '2') twoHundredPercentRuleUsed = true;
  r.ReportLineCount = std::uint8_t(std::min(start + 40, ReportModel::kLines - 1));
}

}  // namespace report

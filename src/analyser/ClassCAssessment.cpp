#include "analyser/ClassCAssessment.h"

#include "analyser/CurrentRanges.h"
#include "platform/Numbers.h"

#include <array>
#include <cmath>
#include <initializer_list>
#include <optional>

namespace analyser {
namespace {

using Store = ClassCStore;
using platform::formatFixed;
using platform::strictDouble;
using platform::tolerantDouble;
using platform::tolerantFloat;

const QString kPass = QStringLiteral("PASS");
const QString kFail = QStringLiteral("FAIL");
const QString kNoData = QStringLiteral("-");
constexpr float kThdLimit = 70.0f;      // percent of the fundamental
constexpr float kMaximumFactor = 1.5f;  // the maximum may reach 1.5 times the limit

struct Units {
  float perMilliampere = 1.0f;  // harmonic currents per mA: 0.001 when they come in A
  float wattsPerUnit = 1.0f;    // 1000 when the power comes in kW
  QString current = QStringLiteral("mA");
};

Units unitsOf(const MeasurementModel& m) {
  const auto range = currentRangeOf(m.CurrentRangeCode.isEmpty() ? QChar() : m.CurrentRangeCode[0]);
  if (!range) return {};
  Units u;
  u.current = rangeText(range->harmonicCurrentUnit);
  if (u.current == QLatin1String("A")) u.perMilliampere = 0.001f;
  if (powerUnitCaptions(*range, m.VoltageRangeCode)[0] == QLatin1String("kW")) u.wattsPerUnit = 1000.0f;
  return u;
}

std::optional<float> positive(std::optional<float> v) { return v && *v > 0.0f ? v : std::nullopt; }

// x / y x 100, worked out at full precision and rounded once to the 32-bit float it is kept
// as: rounding x first moves a percentage that lies exactly on a limit (70.0 % THD, 37.45 %
// shown as 37.5) below it. None when it is not a finite number.
std::optional<float> percent(double x, double y) {
  const auto p = float(x / y * 100.0);
  return std::isfinite(p) ? std::optional(p) : std::nullopt;
}

QString f5(double v) { return formatFixed(v, 5, 1); }

// A percentage as its cell shows it, rounded to one decimal.
float shown(float p) { return tolerantFloat(formatFixed(p, 0, 1)).value_or(p); }

// FAIL when any fails, PASS when all pass, none otherwise.
QString combined(std::initializer_list<QString> verdicts) {
  bool allPass = true;
  for (const QString& v : verdicts) {
    if (v == kFail) return kFail;
    allPass = allPass && v == kPass;
  }
  return allPass ? kPass : QString();
}

struct Inputs {
  Units units;
  std::optional<float> basis;  // in the unit of the harmonic currents
  bool limitsApply = true;     // the highest power reached the threshold
  float powerWatts = 0.0f;
};

Inputs inputsOf(const MeasurementModel& m, const ClassCSettings& s) {
  Inputs in;
  in.units = unitsOf(m);
  if (s.automaticBasis) {
    in.basis = positive(tolerantFloat(m.HarmonicTexts[2][1]));
  } else if (const auto typed = tolerantDouble(s.basisMilliamps)) {
    in.basis = positive(float(*typed * double(in.units.perMilliampere)));
  }
  in.powerWatts = m.Extremes.LoadPowerMax * in.units.wattsPerUnit;
  in.limitsApply = in.powerWatts >= tolerantFloat(s.noLimitsBelowWatts).value_or(0.0f);
  return in;
}

// One relative-harmonics row: its cells and its verdict.
QString assessRow(const MeasurementModel& m, const Inputs& in, int row, Store& c) {
  const ClassCRow& r = kClassCRows[std::size_t(row)];
  const auto n = std::size_t(r.order);
  const auto at = std::size_t(row);
  auto& texts = c.ClassCCellTexts;
  auto& values = c.ClassCCellValues;
  const QString& current = m.HarmonicTexts[2][n];
  texts[Store::Current][at] = current.isEmpty() ? kNoData : current;
  std::optional<float> ofBasis[3];  // filtered, average, maximum
  for (int g = 0; g < 3; ++g) {
    const auto value = tolerantDouble(m.HarmonicTexts[std::size_t(g + 2)][n]);
    if (value && in.basis) ofBasis[g] = percent(*value, double(*in.basis));
    texts[std::size_t(Store::Filtered + g)][at] = ofBasis[g] ? f5(double(*ofBasis[g])) + QLatin1Char('%') : kNoData;
    values[std::size_t(Store::Filtered + g)][at] = ofBasis[g].value_or(0.0f);
  }
  for (int k = 0; k < 2; ++k) {
    const std::optional<float>& p = ofBasis[1 + k];
    const std::optional<float> ofLimit = p ? percent(double(*p), double(r.limit)) : std::nullopt;
    texts[std::size_t(Store::AverageOfLimit + k)][at] = ofLimit ? f5(double(*ofLimit)) : kNoData;
    values[std::size_t(Store::AverageOfLimit + k)][at] = ofLimit.value_or(0.0f);
  }
  const std::optional<float>& average = ofBasis[1];
  const std::optional<float>& maximum = ofBasis[2];
  if (!average || !maximum) return QString();
  if (!in.limitsApply) return kPass;
  return shown(*average) < r.limit && shown(*maximum) < kMaximumFactor * r.limit ? kPass : kFail;
}

void assessTables(MeasurementModel& m, const ClassCSettings& s, const Inputs& in, bool connected) {
  Store& c = m.ClassC;
  std::array<QString, kClassCRowCount + 1> rowVerdicts;
  for (int row = 1; row <= kClassCRowCount; ++row) rowVerdicts[std::size_t(row)] = assessRow(m, in, row, c);
  // Verdicts are judged only on what a connected analyser sent.
  if (connected) {
    for (int row = 1; row <= kRouteARows; ++row) c.ClassCRowVerdicts[std::size_t(row)] = rowVerdicts[std::size_t(row)];
    const auto& v = c.ClassCRowVerdicts;
    c.RelativeHarmonicsVerdict = combined({v[1], v[2], v[3], v[4], v[5], v[6]});
    c.PhaseVerdicts[1] = rowVerdicts[kRouteARows + 1];
    c.PhaseVerdicts[2] = rowVerdicts[kRouteARows + 2];
  }

  const QString* filtered[] = {&m.StartAngleFilteredText, &m.PeakAngleFilteredText, &m.StopAngleFilteredText};
  const QString* worst[] = {&m.StartAngleWorstText, &m.PeakAngleWorstText, &m.StopAngleWorstText};
  const bool ok[] = {m.StartAngleOk, m.PeakAngleOk, m.StopAngleOk};
  for (std::size_t i = 0; connected && i < 3; ++i) {
    c.PhaseAngleCells[1 + i] = filtered[i]->isEmpty() ? kNoData : *filtered[i];
    c.PhaseAngleCells[4 + i] = worst[i]->isEmpty() ? kNoData : *worst[i];
    c.PhaseVerdicts[3 + i] = m.PhaseVerdictsReceived ? (ok[i] ? kPass : kFail) : QString();
  }
  m.StartAngleLimitText = QString::fromLatin1(kPhaseAngleLimits[0]);
  m.PeakAngleLimitText = QString::fromLatin1(kPhaseAngleLimits[1]);
  m.StopAngleLimitText = QString::fromLatin1(kPhaseAngleLimits[2]);

  // The basis line names the basis the rows were worked out from, always in mA: with
  // "Automatic" that is the present fundamental current, not the highest one.
  QString basis = s.basisMilliamps;
  if (s.automaticBasis) basis = in.basis ? fourDigitNumber(double(*in.basis / in.units.perMilliampere)) : kNoData;
  c.BasisText = QStringLiteral("Harmonics relative to basis of:") + QLatin1Char(' ') + basis + QStringLiteral(" mA");
}

// The analyser's fundamental and total harmonic current of this block.
struct Readings {
  double fundamental = 0.0;
  std::optional<double> totalHarmonic;  // none with a fundamental of 0: it divides nothing
};

// One that is not a number ends the decoding of the reply, as any other such reading does. It
// is read before anything is written, so the panel and the report keep the last block's
// assessment whole instead of new rows under old verdicts.
Readings readingsOf(const MeasurementModel& m) {
  Readings r;
  r.fundamental = strictDouble(m.HarmonicTexts[2][1]);
  if (r.fundamental != 0.0) r.totalHarmonic = strictDouble(m.TotalHarmonicCurrentText);
  return r;
}

void summarise(MeasurementModel& m, const ClassCSettings& s, const Inputs& in, const Readings& readings) {
  Store& c = m.ClassC;
  const QString& unit = in.units.current;
  const QString& fundamentalText = m.HarmonicTexts[2][1];
  const double fundamental = readings.fundamental;
  QString line = QStringLiteral("Fundamental: ") + fundamentalText + unit + QStringLiteral(" , ") +
                 f5(double(m.MaxFundamentalCurrent)) + unit + QStringLiteral(" max");
  if (!s.automaticBasis && in.basis)
    if (const auto ofBasis = percent(fundamental, double(*in.basis)))
      line += QLatin1Char('=') + f5(double(*ofBasis)) + QStringLiteral("% of basis");

  std::optional<float> thd;
  if (readings.totalHarmonic) thd = percent(*readings.totalHarmonic, fundamental);
  c.FundamentalSummaryText = line;
  c.MaximumPowerText = QStringLiteral("Maximum power: ") + f5(double(in.powerWatts)) + QLatin1Char('W');
  c.ThdVerdict = thd ? (in.limitsApply && *thd >= kThdLimit ? kFail : kPass) : QString();
  m.OverallVerdictA = combined({c.ThdVerdict, c.RelativeHarmonicsVerdict});
  c.ThdAssessmentText = QStringLiteral("Assessment by relative harmonics and THD = ") +
                        formatFixed(double(thd.value_or(0.0f)), 3, 1) + QStringLiteral("% (") +
                        verdictText(c.ThdVerdict) + QStringLiteral(")   Overall = ") + verdictText(m.OverallVerdictA);

  const auto& p = c.PhaseVerdicts;
  m.OverallVerdictB = combined({p[1], p[2], p[3], p[4], p[5]});
  c.PhaseAssessmentText = QStringLiteral("Assessment by relative harmonics and phase angles:  Overall ") +
                          verdictText(m.OverallVerdictB);
}

}  // namespace

void assessClassCTables(MeasurementModel& model, const ClassCSettings& settings, bool connected) {
  assessTables(model, settings, inputsOf(model, settings), connected);
}

void assessClassC(MeasurementModel& model, const ClassCSettings& settings, bool tablesInView, bool connected) {
  const Readings readings = readingsOf(model);
  const Inputs in = inputsOf(model, settings);
  if (tablesInView) assessTables(model, settings, in, connected);
  summarise(model, settings, in, readings);
}

QString verdictText(const QString& verdict) { return verdict.isEmpty() ? kNoData : verdict; }

QString fourDigitNumber(double value) {
  // A basis in A beyond what a float holds in mA: it has no digits to count.
  if (!std::isfinite(value)) return formatFixed(value, 0, 1);
  const double magnitude = std::abs(value);
  const int wholeDigits = magnitude >= 1.0 ? int(std::floor(std::log10(magnitude))) + 1 : 1;
  if (wholeDigits > 4) {
    const double step = std::pow(10.0, wholeDigits - 4);
    value = std::round(value / step) * step;
  } else if (wholeDigits == 4) {
    value = std::round(value);
  }
  QString text = formatFixed(value, 0, 1);
  const qsizetype firstDigit = text.startsWith(QLatin1Char('-')) ? 1 : 0;
  for (qsizetype at = text.indexOf(QLatin1Char('.')) - 3; at > firstDigit; at -= 3) text.insert(at, QLatin1Char(','));
  return text;
}

}  // namespace analyser

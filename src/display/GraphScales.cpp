/*
 * Looks up the graphs' scale texts in constant tables. Waveform axes are found by a linear search
 * on the range code, and histogram full scales by turning the code or step into an index. Each
 * lookup copies Latin-1 texts into QStrings, and a value outside its table yields a default-built
 * result.
 */
#include "display/GraphScales.h"

#include <array>

namespace display {
namespace {

struct WaveformRange {
  char code;
  const char* fullScale;
  const char* division;
};

// The graph's full scales of "3" and "8" are 50 A and 1600 mA, wider than the ranges' names.
constexpr std::array<WaveformRange, 15> kCurrentScales{{
    {'0', "400 A", "100A/div"},
    {'1', "200 A", "50A/div"},
    {'2', "100 A", "25A/div"},
    {'3', "50 A", "12.5A/div"},
    {'4', "24 A", "6A/div"},
    {'5', "12 A", "3A/div"},
    {'6', "6 A", "1.5A/div"},
    {'7', "3000 mA", "750mA/div"},
    {'8', "1600 mA", "400mA/div"},
    {'9', "800 mA", "200mA/div"},
    {'A', "400 mA", "100mA/div"},
    {'B', "200 mA", "50mA/div"},
    {'C', "100 mA", "25mA/div"},
    {'D', "48 mA", "12mA/div"},
    {'E', "24 mA", "6mA/div"},
}};

// Voltage rows carry no division text, so a voltage axis's division is always empty.
constexpr std::array<WaveformRange, 2> kVoltageScales{{{'0', "400 V", ""}, {'1', "200 V", ""}}};

struct FullScaleRow {
  const char* text;
  // The divisor that turns a harmonic value, already scaled to milliamperes, into a fraction of
  // full scale.
  int milliamperes;
  const char* division;
};

// Indexed by the range code's place in "0123456789ABCDE".
constexpr std::array<FullScaleRow, 15> kAutomaticScales{{
    {"500A", 500000, "50A/div"},
    {"200A", 200000, "20A/div"},
    {"100A", 100000, "10A/div"},
    {"50A", 50000, "5A/div"},
    {"20A", 20000, "2.0A/div"},
    {"10A", 10000, "1.0A/div"},
    {"5A", 5000, "500mA/div"},
    {"2000mA", 2000, "200mA/div"},
    {"1000mA", 1000, "100mA/div"},
    {"500mA", 500, "50mA/div"},
    {"400mA", 400, "40mA/div"},
    {"200mA", 200, "20mA/div"},
    {"100mA", 100, "10mA/div"},
    {"50mA", 50, "5.0mA/div"},
    {"20mA", 20, "2.0mA/div"},
}};

// Unlike the automatic table: "5.0A/div" at 50 A, no 400 mA step, and a 10 mA step at the end.
constexpr std::array<FullScaleRow, kManualScaleSteps> kManualScales{{
    {"500A", 500000, "50A/div"},
    {"200A", 200000, "20A/div"},
    {"100A", 100000, "10A/div"},
    {"50A", 50000, "5.0A/div"},
    {"20A", 20000, "2.0A/div"},
    {"10A", 10000, "1.0A/div"},
    {"5A", 5000, "500mA/div"},
    {"2000mA", 2000, "200mA/div"},
    {"1000mA", 1000, "100mA/div"},
    {"500mA", 500, "50mA/div"},
    {"200mA", 200, "20mA/div"},
    {"100mA", 100, "10mA/div"},
    {"50mA", 50, "5.0mA/div"},
    {"20mA", 20, "2.0mA/div"},
    {"10mA", 10, "1.0mA/div"},
}};

// Code '4' of the current table gives top "24 A", middle "0", bottom "-24 A" and division
// "6A/div". A code in no row, such as 'F' or a null QChar, gives four empty texts.
template <std::size_t N>
AxisScale axisOf(const std::array<WaveformRange, N>& table, QChar code) {
  for (const WaveformRange& row : table) {
    if (code == QLatin1Char(row.code)) {
      const QString top = QString::fromLatin1(row.fullScale);
      return {top, QStringLiteral("0"), QLatin1Char('-') + top, QString::fromLatin1(row.division)};
    }
  }
  return {};
}

HistogramFullScale fullScaleOf(const FullScaleRow& row) {
  return {QString::fromLatin1(row.text), row.milliamperes, QString::fromLatin1(row.division)};
}

}  // namespace

AxisScale voltageScale(QChar voltageRangeCode) { return axisOf(kVoltageScales, voltageRangeCode); }

AxisScale currentScale(QChar currentRangeCode) { return axisOf(kCurrentScales, currentRangeCode); }

HistogramFullScale automaticFullScale(QChar currentRangeCode) {
  const char16_t c = currentRangeCode.unicode();
  // '0' to '9' take rows 0 to 9 and 'A' to 'E' take rows 10 to 14, so 'C' gives "100mA" at 100 mA.
  // Lower-case letters and any other character fall through to the default of 1 mA.
  if (c >= u'0' && c <= u'9') return fullScaleOf(kAutomaticScales[std::size_t(c - u'0')]);
  if (c >= u'A' && c <= u'E') return fullScaleOf(kAutomaticScales[std::size_t(c - u'A' + 10)]);
  return {};
}

HistogramFullScale manualFullScale(int step) {
  // Step 3 gives "50A" at 50000 mA. A negative step, or one of 15 or more, gives the default.
  if (step < 0 || step >= kManualScaleSteps) return {};
  return fullScaleOf(kManualScales[std::size_t(step)]);
}

}  // namespace display

#pragma once
// The scale texts of the graphs by range code, and the histogram's full scales, automatic (by
// the current range code) and manual (by step). Only the first character of a code counts;
// a code outside a table gives empty texts (and a full scale of 1 mA).

#include <QChar>
#include <QString>

namespace display {

// Texts of one waveform axis: plus full scale, zero, minus full scale, and the value of one
// dotted level step (current only).
struct AxisScale {
  QString top, middle, bottom, division;
};

AxisScale voltageScale(QChar voltageRangeCode);
AxisScale currentScale(QChar currentRangeCode);

struct HistogramFullScale {
  QString text;
  int milliamperes = 1;
  QString division;  // one tenth of full scale
};

inline constexpr int kManualScaleSteps = 15;  // 0 (500 A) to 14 (10 mA)

HistogramFullScale automaticFullScale(QChar currentRangeCode);
HistogramFullScale manualFullScale(int step);

// The first character of a range code, none for an empty one.
inline QChar firstCharacter(const QString& code) { return code.isEmpty() ? QChar() : code.front(); }

}  // namespace display

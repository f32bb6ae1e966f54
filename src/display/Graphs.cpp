#include "display/Graphs.h"

// Placeholder images until the drawing routines are written.

namespace display {

QImage DrawWaveformGraph(const analyser::MeasurementModel&, bool) {
  QImage image(400, 300, QImage::Format_RGB32);
  image.fill(Qt::cyan);
  return image;
}

QImage BlankGraph() {
  QImage image(540, 300, QImage::Format_RGB32);
  image.fill(Qt::lightGray);
  return image;
}

std::uint8_t RangeCodeValue(QChar code) {
  const char16_t c = code.unicode();
  if (c >= u'0' && c <= u'9') return std::uint8_t(c - u'0');
  if (c >= u'A' && c <= u'F') return std::uint8_t(c - u'A' + 10);
  return 5;
}

void HistogramScale::Button10Click(QChar rangeCode) {
  if (HistogramAutoScale) HistogramScaleIndex = RangeCodeValue(rangeCode);
  HistogramAutoScale = false;
  if (HistogramScaleIndex < 14) ++HistogramScaleIndex;
}

void HistogramScale::Button11Click(QChar rangeCode) {
  if (HistogramAutoScale) HistogramScaleIndex = RangeCodeValue(rangeCode);
  HistogramAutoScale = false;
  if (HistogramScaleIndex > 0) --HistogramScaleIndex;
}

QImage DrawHarmonicsHistogram(const analyser::MeasurementModel& model, HistogramScale& scale) {
  if (scale.HistogramAutoScale && !model.CurrentRangeCode.isEmpty())
    scale.RangeIndex = RangeCodeValue(model.CurrentRangeCode[0]);
  QImage image(540, 300, QImage::Format_RGB32);
  image.fill(Qt::cyan);
  return image;
}

}  // namespace display

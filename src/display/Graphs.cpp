/*
 * Returns fixed-size images filled with one colour for the waveform graph, the blank graph and the
 * histogram, and steps the histogram's manual scale index.
 */
#include "display/Graphs.h"

#include "link/CurrentRanges.h"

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

void HistogramScale::Button10Click(QChar rangeCode) {
  // Leaving automatic scale starts the manual step at the current range's value, then moves it one
  // step up, stopping at 14.
  if (HistogramAutoScale) HistogramScaleIndex = analyser::RangeCodeValue(rangeCode);
  HistogramAutoScale = false;
  if (HistogramScaleIndex < 14) ++HistogramScaleIndex;
}

void HistogramScale::Button11Click(QChar rangeCode) {
  if (HistogramAutoScale) HistogramScaleIndex = analyser::RangeCodeValue(rangeCode);
  HistogramAutoScale = false;
  if (HistogramScaleIndex > 0) --HistogramScaleIndex;
}

QImage DrawHarmonicsHistogram(analyser::MeasurementModel& model, const HistogramScale& scale) {
  if (scale.HistogramAutoScale)
    model.RangeIndex = analyser::RangeCodeValue(model.CurrentRangeCode.isEmpty() ? QChar() : model.CurrentRangeCode[0]);
  QImage image(540, 300, QImage::Format_RGB32);
  image.fill(Qt::cyan);
  return image;
}

}  // namespace display

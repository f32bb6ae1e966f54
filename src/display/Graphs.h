#pragma once
// The graph images of the display area, as plain functions from the measurement model to an
// image: the waveform graph (400 x 300), the harmonics histogram (540 x 300) and the blank
// image that wipes the graph area (540 x 300). The window shows whichever was drawn last, at
// the place its drawing routine gives (GraphBitmap).

#include "link/MeasurementModel.h"

#include <QChar>
#include <QImage>
#include <QPoint>

#include <cstdint>

namespace display {

// The one graph image and where it goes on the window.
struct GraphBitmap {
  QImage image;  // null until the first drawing
  QPoint at;
};

inline constexpr QPoint kWaveformAt{530, 16};
inline constexpr QPoint kHistogramAt{451, 16};

// The waveform graph of the stored voltage and current samples, points or joined lines.
QImage DrawWaveformGraph(const analyser::MeasurementModel& model, bool joinDots);

// The blank image of ClearGraphBitmap, in the window's face colour.
QImage BlankGraph();

// The histogram's scale: automatic (by the current range) or a manual step. The units of the
// harmonic values follow the model's RangeIndex, which range control sets too.
struct HistogramScale {
  bool HistogramAutoScale = true;
  std::uint8_t HistogramScaleIndex = 0;

  void Button10Click(QChar rangeCode);  // Scale Up
  void Button11Click(QChar rangeCode);  // Scale Down
  void Button12Click() { HistogramAutoScale = true; }  // Auto-set Scale
};

// The harmonics histogram; in automatic scale it sets the model's RangeIndex from the range
// code first.
QImage DrawHarmonicsHistogram(analyser::MeasurementModel& model, const HistogramScale& scale);

}  // namespace display

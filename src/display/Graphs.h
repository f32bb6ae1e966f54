#pragma once
// The graph images of the display area, as plain functions from the measurement model to an
// image: the waveform graph (400 x 300), the harmonics histogram (540 x 300) and the blank
// image that wipes the graph area (540 x 300). The window shows whichever was drawn last, at
// the place its drawing routine gives (GraphBitmap).

#include "analyser/MeasurementModel.h"
#include "platform/Canvas.h"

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

inline constexpr platform::Colour GraphBackColour = 0xFFFF00;     // aqua
inline constexpr platform::Colour PlotAreaColour = 0xFFFFFF;      // white
inline constexpr platform::Colour GridColour = 0x000000;          // black
inline constexpr platform::Colour VoltageTraceColour = 0x0000FF;  // red
inline constexpr platform::Colour CurrentTraceColour = 0xFF0000;  // blue
inline constexpr platform::Colour LimitBarColour = 0x00FF00;      // lime, hatched
inline constexpr platform::Colour ValueBarColour = 0x0000FF;      // red

// The waveform graph of the stored voltage and current samples, points or joined lines.
// Samples that fall outside the image are left out.
QImage DrawWaveformGraph(const analyser::MeasurementModel& model, bool joinDots);

// The blank image of ClearGraphBitmap, in the window's face colour.
QImage blankGraph();

// The histogram's scale: automatic (by the current range) or a manual step.
struct HistogramScale {
  bool HistogramAutoScale = true;
  std::uint8_t HistogramScaleIndex = 0;

  void Button10Click(QChar rangeCode);                 // Scale Up
  void Button11Click(QChar rangeCode);                 // Scale Down
  void Button12Click() { HistogramAutoScale = true; }  // Auto-set Scale
};

// The harmonics histogram. In automatic scale it sets the model's RangeIndex from the range
// code first. The values are amperes or milliamperes by the range code of the frame shown,
// in either scale, so a manual scale never reads them in the wrong unit.
QImage DrawHarmonicsHistogram(analyser::MeasurementModel& model, const HistogramScale& scale);

// One bar of order 1..40 at a fraction of full scale: the limit hatched, the value solid
// over it. Cut at full scale; a negative fraction gives no bar, nor does one that is not a
// number or infinite.
enum class BarKind : std::uint8_t { Limit = 1, Value = 2 };
void DrawHistogramBar(platform::Canvas& canvas, BarKind kind, int order, float fraction);

}  // namespace display

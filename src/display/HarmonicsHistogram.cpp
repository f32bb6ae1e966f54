// The harmonics histogram: per order the limit as a hatched bar and the present value as a
// solid bar over it, against an automatic or manual full scale.
#include "analyser/CurrentRanges.h"
#include "display/GraphFrame.h"
#include "display/GraphScales.h"
#include "display/Graphs.h"

#include <algorithm>
#include <cmath>

namespace display {
namespace {

using platform::Brush;
using platform::BrushStyle;
using platform::Canvas;

constexpr GraphLayout kHistogramLayout{540, 530, 20, 9, 539};
constexpr int kOrders = 40;
constexpr int kFullBar = 200;
constexpr std::uint8_t kLastAmpereRange = 4;  // ranges "0" to "4" report amperes

int barLeft(int order) { return 12 * order + 39; }
int tickX(int order) { return 12 * order + 43; }

// Clamped first, so no value is too large to round; halves go to the even neighbour.
int barHeight(float fraction) {
  const double pixels = std::clamp(double(fraction) * kFullBar, 0.0, double(kFullBar));
  const double below = std::floor(pixels);
  const double rest = pixels - below;
  const int whole = int(below);
  if (rest > 0.5 || (rest == 0.5 && whole % 2 != 0)) return whole + 1;
  return whole;
}

// The fraction as the bar takes it; a finite value too large for a float stays finite, so it
// is cut at full height like any other.
float fractionOf(float value, double unitFactor, int fullScale) {
  const double fraction = double(value) * unitFactor / fullScale;
  if (!std::isfinite(fraction)) return float(fraction);
  return float(std::clamp(fraction, -2.0, 2.0));
}

void drawOrderAxis(Canvas& canvas, int order) {
  canvas.moveTo(tickX(order), kPlotBottom);
  canvas.lineTo(tickX(order), kPlotBottom + 5);
  if (order % 5 != 0) return;
  canvas.brush = Brush{GraphBackColour};
  canvas.moveTo(tickX(order), kPlotBottom);
  canvas.lineTo(tickX(order), kPlotBottom + 10);
  canvas.textOut(12 * order + 38, 270, QString::number(order));
}

void drawScaleTexts(Canvas& canvas, const HistogramFullScale& fullScale) {
  canvas.font.colour = 0x000000;
  canvas.brush = Brush{GraphBackColour};
  canvas.font.size = 9;
  scaleTextLeftOfPlot(canvas, 5, 55, fullScale.text);
  scaleTextLeftOfPlot(canvas, 5, 255, QStringLiteral("0"));
  canvas.textOut(20, 270, QStringLiteral("DC"));
  canvas.font.size = 14;
  canvas.textOut(5, 10, QStringLiteral("Harmonics Histogram"));
  canvas.textOut(400, 10, fullScale.division);
}

}  // namespace

void DrawHistogramBar(Canvas& canvas, BarKind kind, int order, float fraction) {
  switch (kind) {
    case BarKind::Limit: canvas.brush = Brush{LimitBarColour, BrushStyle::DiagCross}; break;
    case BarKind::Value: canvas.brush = Brush{ValueBarColour, BrushStyle::Solid}; break;
  }
  if (std::isfinite(fraction)) {
    const int top = kPlotBottom - barHeight(fraction);
    const int x = barLeft(order);
    if (order % 2 != 0) canvas.rectangle(x, kPlotBottom, x + 9, top);
    else canvas.rectangle(x + 2, kPlotBottom, x + 7, top);
  }
  canvas.brush.style = BrushStyle::Solid;
}

QImage DrawHarmonicsHistogram(analyser::MeasurementModel& model, const HistogramScale& scale) {
  Canvas canvas(kHistogramLayout.width, kGraphHeight);
  drawPlotArea(canvas, kHistogramLayout);
  drawGraphBorders(canvas, kHistogramLayout);
  canvas.pen.width = 1;  // also the bars' outline

  const QChar code = firstCharacter(model.CurrentRangeCode);
  const std::uint8_t frameRange = analyser::RangeCodeValue(code);
  HistogramFullScale fullScale;
  if (scale.HistogramAutoScale) {
    model.RangeIndex = frameRange;
    fullScale = automaticFullScale(code);
  } else {
    fullScale = manualFullScale(scale.HistogramScaleIndex);
  }
  // The values are in the unit of the frame they came with, whatever range was last asked for.
  const double unitFactor = frameRange <= kLastAmpereRange ? 1000.0 : 1.0;
  for (std::size_t n = 1; n <= kOrders; ++n) {
    const int order = int(n);
    DrawHistogramBar(canvas, BarKind::Limit, order,
                     fractionOf(model.HarmonicValues[1][n], unitFactor, fullScale.milliamperes));
    DrawHistogramBar(canvas, BarKind::Value, order,
                     fractionOf(model.HarmonicValues[2][n], unitFactor, fullScale.milliamperes));
    drawOrderAxis(canvas, order);
  }
  drawScaleTexts(canvas, fullScale);
  return std::move(canvas).takeImage();
}

void HistogramScale::Button10Click(QChar rangeCode) {
  if (HistogramAutoScale) HistogramScaleIndex = analyser::RangeCodeValue(rangeCode);
  HistogramAutoScale = false;
  if (HistogramScaleIndex < kManualScaleSteps - 1) ++HistogramScaleIndex;
}

void HistogramScale::Button11Click(QChar rangeCode) {
  if (HistogramAutoScale) HistogramScaleIndex = analyser::RangeCodeValue(rangeCode);
  HistogramAutoScale = false;
  if (HistogramScaleIndex > 0) --HistogramScaleIndex;
}

}  // namespace display

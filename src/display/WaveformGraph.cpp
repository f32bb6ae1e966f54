// The waveform graph: one cycle of voltage and current over 0 to 360 degrees.
#include "display/GraphFrame.h"
#include "display/GraphScales.h"
#include "display/Graphs.h"

#include <QGuiApplication>
#include <QPalette>

#include <array>

namespace display {
namespace {

using platform::Brush;
using platform::Canvas;

constexpr GraphLayout kWaveformLayout{400, 350, 25, 7, 400};
constexpr int kZeroLine = 160;
constexpr int kSamples = 300;

// Sample i at x = 50 + i; 144 is zero (y = 160), 244 and 44 the full scales (y = 60, 260).
int sampleY(std::uint8_t sample) { return 304 - sample; }

void drawPoints(Canvas& canvas, const analyser::MeasurementModel& model) {
  for (std::size_t i = 1; i <= kSamples; ++i) {
    const int x = kPlotLeft + int(i);
    canvas.setPixel(x, sampleY(model.VoltageWaveform[i]), VoltageTraceColour);
    canvas.setPixel(x, sampleY(model.CurrentWaveform[i]), CurrentTraceColour);
  }
}

void drawTrace(Canvas& canvas, const std::array<std::uint8_t, analyser::MeasurementModel::kWaveformSamples>& samples) {
  for (std::size_t i = 2; i <= kSamples; ++i) {
    canvas.moveTo(kPlotLeft - 1 + int(i), sampleY(samples[i - 1]));
    canvas.lineTo(kPlotLeft + int(i), sampleY(samples[i]));
  }
}

struct PlacedText {
  int x, y;
  const char* text;
};

constexpr std::array<PlacedText, 5> kAngleAxis{{
    {50, 270, "0"},
    {140, 270, "120"},
    {240, 270, "240"},
    {270, 270, "Deg"},
    {340, 270, "360"},
}};

void drawScaleTexts(Canvas& canvas, const analyser::MeasurementModel& model) {
  const AxisScale current = currentScale(firstCharacter(model.CurrentRangeCode));
  const AxisScale voltage = voltageScale(firstCharacter(model.VoltageRangeCode));
  canvas.font.colour = 0x000000;
  canvas.brush = Brush{GraphBackColour};
  canvas.font.size = 9;
  scaleTextLeftOfPlot(canvas, 2, 45, current.top);
  scaleTextLeftOfPlot(canvas, 35, 155, current.middle);
  scaleTextLeftOfPlot(canvas, 2, 255, current.bottom);
  scaleTextRightOfPlot(canvas, kWaveformLayout, 355, 50, voltage.top);
  scaleTextRightOfPlot(canvas, kWaveformLayout, 355, 155, voltage.middle);
  scaleTextRightOfPlot(canvas, kWaveformLayout, 355, 255, voltage.bottom);
  for (const PlacedText& t : kAngleAxis) canvas.textOut(t.x, t.y, QString::fromLatin1(t.text));
  canvas.font.size = 14;
  canvas.textOut(5, 10, QStringLiteral("Waveform Graph"));
  canvas.textOut(300, 10, current.division);
}

// Everything under the traces, which no reading changes.
QImage drawFrame() {
  Canvas canvas(kWaveformLayout.width, kGraphHeight);
  drawPlotArea(canvas, kWaveformLayout);
  canvas.moveTo(kPlotLeft, kZeroLine);  // solid, over the middle level line
  canvas.lineTo(kWaveformLayout.plotRight, kZeroLine);
  drawGraphBorders(canvas, kWaveformLayout);
  canvas.pen.width = 1;
  for (int k = 1; k <= 5; ++k) {  // every 60 degrees
    canvas.moveTo(kPlotLeft + 50 * k, kPlotTop);
    canvas.lineTo(kPlotLeft + 50 * k, kPlotBottom);
  }
  return std::move(canvas).takeImage();
}

}  // namespace

QImage DrawWaveformGraph(const analyser::MeasurementModel& model, bool joinDots) {
  // The frame is drawn once; each graph is drawn over a copy of it.
  static const QImage frame = drawFrame();
  Canvas canvas(frame);
  if (joinDots) {
    canvas.pen.colour = VoltageTraceColour;
    drawTrace(canvas, model.VoltageWaveform);
    canvas.pen.colour = CurrentTraceColour;  // over the voltage
    drawTrace(canvas, model.CurrentWaveform);
  } else {
    drawPoints(canvas, model);
  }
  drawScaleTexts(canvas, model);
  return std::move(canvas).takeImage();
}

// The window's background is its face colour.
QImage blankGraph() {
  QImage image(540, kGraphHeight, QImage::Format_RGB32);
  image.fill(QGuiApplication::palette().color(QPalette::Window));
  return image;
}

}  // namespace display

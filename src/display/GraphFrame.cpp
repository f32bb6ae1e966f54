/*
 * Draws onto a platform::Canvas the parts both graph images share, and places scale texts beside
 * the plot. drawPlotArea has to run before drawGraphBorders, because its filled rectangles would
 * cover the frames. Scale texts are drawn last, since textWithin draws over whatever is already
 * there.
 */
#include "display/GraphFrame.h"

#include "display/Graphs.h"

#include <algorithm>

namespace display {

using platform::Brush;
using platform::Pen;
using platform::PenStyle;

void drawPlotArea(platform::Canvas& canvas, const GraphLayout& layout) {
  canvas.pen = Pen{GraphBackColour};
  canvas.brush = Brush{GraphBackColour};
  canvas.rectangle(0, 0, layout.width, kGraphHeight);
  canvas.pen = Pen{PlotAreaColour};
  canvas.brush = Brush{PlotAreaColour};
  canvas.font.size = 9;
  canvas.rectangle(kPlotLeft, kPlotTop, layout.plotRight, kPlotBottom);
  canvas.pen = Pen{GridColour, 1, PenStyle::Dot};
  // Lines fall at kPlotTop + levelStep·k. The histogram's step of 20 with 9 levels gives y = 80 to
  // 240, and the plot frame itself draws the line at 260.
  for (int k = 1; k <= layout.levels; ++k) {
    canvas.moveTo(kPlotLeft, kPlotTop + layout.levelStep * k);
    canvas.lineTo(layout.plotRight, kPlotTop + layout.levelStep * k);
  }
  canvas.pen.style = PenStyle::Solid;
}

void drawGraphBorders(platform::Canvas& canvas, const GraphLayout& layout) {
  const int right = layout.width - 1;
  const int bottom = kGraphHeight - 1;
  canvas.pen = Pen{GridColour, 2};
  canvas.polyline({{0, 1}, {right, 1}, {right, bottom}, {1, bottom}, {1, 1}});
  canvas.polyline({{kPlotLeft, kPlotTop},
                   {layout.plotRight, kPlotTop},
                   {layout.plotRight, kPlotBottom},
                   {kPlotLeft, kPlotBottom},
                   {kPlotLeft, kPlotTop}});
  canvas.moveTo(1, 40);
  canvas.lineTo(layout.titleRuleEnd, 40);
}

namespace {

// Both frames are 2-pixel lines centred on their coordinate; a text keeps one pixel off them.
constexpr int kClearOfFrame = 2;
constexpr int kSmallestScalePoints = 6;

void textWithin(platform::Canvas& canvas, int x, int y, const QString& text, int left, int right) {
  const int size = canvas.font.size;
  while (canvas.textWidth(text) > right - left && canvas.font.size > kSmallestScalePoints) --canvas.font.size;
  canvas.textOut(std::max(left, std::min(x, right - canvas.textWidth(text))), y, text);
  canvas.font.size = size;
}

}  // namespace

void scaleTextLeftOfPlot(platform::Canvas& canvas, int x, int y, const QString& text) {
  textWithin(canvas, x, y, text, kClearOfFrame, kPlotLeft - 1 - kClearOfFrame);
}

void scaleTextRightOfPlot(platform::Canvas& canvas, const GraphLayout& layout, int x, int y, const QString& text) {
  textWithin(canvas, x, y, text, layout.plotRight + 1 + kClearOfFrame, layout.width - kClearOfFrame);
}

}  // namespace display

#pragma once
// What the two graphs have in common: an aqua image 300 pixels high, a white plot area from
// (50, 60) to the plot's right edge and y = 260 with dotted level lines, a 2-pixel border
// round the image and the plot, and the rule under the title strip.

#include "platform/Canvas.h"

namespace display {

struct GraphLayout {
  int width;  // of the image
  int plotRight;
  int levelStep;     // pixels between dotted level lines
  int levels;        // dotted lines below the plot's top edge
  int titleRuleEnd;  // x where the title rule ends
};

inline constexpr int kGraphHeight = 300;
inline constexpr int kPlotLeft = 50;
inline constexpr int kPlotTop = 60;
inline constexpr int kPlotBottom = 260;

// Background, plot area and level lines; leaves font size 9 and a solid 1-pixel grid pen.
void drawPlotArea(platform::Canvas& canvas, const GraphLayout& layout);
// The image border, the plot frame and the title rule; leaves the 2-pixel pen.
void drawGraphBorders(platform::Canvas& canvas, const GraphLayout& layout);

// A scale text beside the plot, at its laid-out place when it fits there. The places were
// made for the fonts of the time: a text that would reach into the plot frame or the image
// border is moved clear of them, and drawn smaller (down to 6 points) when even its room
// beside the plot is too narrow.
void scaleTextLeftOfPlot(platform::Canvas& canvas, int x, int y, const QString& text);
void scaleTextRightOfPlot(platform::Canvas& canvas, const GraphLayout& layout, int x, int y, const QString& text);

}  // namespace display

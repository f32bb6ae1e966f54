#pragma once
// Where things go on a printed page. The printable area, PageWidth by PageHeight printer
// pixels, is taken as 660 units wide and 1000 high: a text column of 600 units centred on
// it, the first line 50 units down (100 for the graphic print), and lines a step apart that
// comes from the report font's size and the printer's resolution. A page ends 30 units above
// its bottom edge, the width of the side margins: a PDF page has no margins of its own, and a
// printer cannot print to the very edge of the paper. Plain arithmetic: no
// printer or font is needed.
//
// The step is 8 times the font's height on the 96 dpi screen, taken as 600 dpi printer
// pixels and scaled to the printer's resolution, so a report keeps its proportions on a
// 300, 600 or 1200 dpi printer and on a PDF page alike; never less than the face's own
// height.

#include <QRect>

namespace report {

// N(x): the integer nearest to x, halves going to the even neighbour.
int roundHalfEven(double x);
// A font's height in pixels on the 96 dpi screen the layout was made for (10 points: 13).
int screenFontHeight(int points);

inline constexpr int kReportTopUnits = 50;
inline constexpr int kGraphicTopUnits = 100;

struct PrintPage {
  int PageWidth = 0;
  int PageHeight = 0;
  float PrintScaleX = 0;  // pixels per unit
  float PrintScaleY = 0;
  int PrintLeft = 0;    // where every line starts
  int PrintTop = 0;     // the top of the first line
  int PrintBottom = 0;  // where the last line of a page ends at the latest
  int TextWidth = 0;    // the 600-unit column from PrintLeft
  int LineStep = 1;

  // The pixel row `units` below PrintTop.
  int below(int units) const;
  // How many lines fit between PrintTop and PrintBottom, one at least.
  int linesPerPage() const;
};

// The page model of a printable area at a resolution (dots per inch), for a report font of
// fontPoints, with the first line topUnits down. fontScale below 1 is a font shrunk to fit
// the column; the step shrinks with it. faceHeight is the printed face's real line height in
// printer pixels: a face taller than the step takes a step of its own height, so its lines
// never overlap and the last line of a page ends on it.
PrintPage printPageModel(int PageWidth, int PageHeight, int resolution, int fontPoints, int topUnits,
                         double fontScale = 1.0, double faceHeight = 0);

// The graphic print: the graph image stretched over 600 by 300 units, 50 units below the
// top line, and the first of the detail lines 400 units below it.
struct GraphicPlacement {
  QRect graph;
  int firstDetail = 0;  // the top of the first detail line
};
GraphicPlacement graphicPrintPositions(const PrintPage& page);

}  // namespace report

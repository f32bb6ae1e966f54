/*
 * Turns a printable area, a resolution and a font size into pixel positions: the scales from the
 * 660 by 1000 unit page, the centred column, the top and bottom limits and the line step, with
 * every rounding going half to even.
 */
#include "report/PrintPage.h"

#include <algorithm>
#include <cmath>

namespace report {
namespace {

constexpr int kPageUnitsWide = 660;
constexpr int kPageUnitsHigh = 1000;
constexpr int kTextUnitsWide = 600;
constexpr int kStepFontHeights = 8;
constexpr double kStepResolution = 600;  // the resolution the step of 8 font heights is made for
constexpr int kGraphUnitsDown = 50;
constexpr int kGraphUnitsHigh = 300;
constexpr int kDetailUnitsDown = 400;
constexpr int kBottomUnits = 30;

}  // namespace

int roundHalfEven(double x) {
  const double nearest = std::round(x);  // halves away from zero
  // Exact halves: 2.5 gives 2, 3.5 gives 4, -2.5 gives -2.
  if (std::abs(x - std::trunc(x)) == 0.5) return int(2.0 * std::round(x / 2.0));
  return int(nearest);
}

int screenFontHeight(int points) { return roundHalfEven(points * 96.0 / 72.0); }

int PrintPage::below(int units) const { return PrintTop + roundHalfEven(double(units) * double(PrintScaleY)); }

// Integer division, so a part line at the bottom is not counted.
int PrintPage::linesPerPage() const { return std::max(1, (PrintBottom - PrintTop) / LineStep); }

PrintPage printPageModel(int PageWidth, int PageHeight, int resolution, int fontPoints, int topUnits, double fontScale,
                         double faceHeight) {
  PrintPage p;
  p.PageWidth = PageWidth;
  p.PageHeight = PageHeight;
  // The scales are 32-bit floats; the products are taken exactly before rounding.
  p.PrintScaleX = float(PageWidth) / float(kPageUnitsWide);
  p.PrintScaleY = float(PageHeight) / float(kPageUnitsHigh);
  p.TextWidth = roundHalfEven(kTextUnitsWide * double(p.PrintScaleX));
  // With PageWidth 4960: scale about 7.515, TextWidth 4509, PrintLeft 225.
  p.PrintLeft = (PageWidth - p.TextWidth) / 2;
  p.PrintTop = roundHalfEven(topUnits * double(p.PrintScaleY));
  p.PrintBottom = PageHeight - roundHalfEven(kBottomUnits * double(p.PrintScaleY));
  // A 10 point font is 13 screen pixels; at 600 dpi and full scale the step is 104, at 300 dpi it
  // is 52.
  const double step = kStepFontHeights * screenFontHeight(fontPoints) * fontScale * resolution / kStepResolution;
  // The step is at least 1, so linesPerPage never divides by zero.
  p.LineStep = std::max({1, roundHalfEven(step), int(std::ceil(faceHeight))});
  return p;
}

GraphicPlacement graphicPrintPositions(const PrintPage& p) {
  const int top = p.below(kGraphUnitsDown);
  const int height = roundHalfEven(kGraphUnitsHigh * double(p.PrintScaleY));
  return {QRect(p.PrintLeft, top, p.TextWidth, height), p.below(kDetailUnitsDown)};
}

}  // namespace report

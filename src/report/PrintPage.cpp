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

int RoundHalfEven(double x) {
  const double nearest = std::round(x);  // halves away from zero
  if (std::abs(x - std::trunc(x)) == 0.5) return int(2.0 * std::round(x / 2.0));
  return int(nearest);
}

int ScreenFontHeight(int points) { return RoundHalfEven(points * 96.0 / 72.0); }

int PrintPage::Below(int units) const { return PrintTop + RoundHalfEven(double(units) * double(PrintScaleY)); }

int PrintPage::LinesPerPage() const { return std::max(1, (PrintBottom - PrintTop) / LineStep); }

PrintPage PrintPageModel(int PageWidth, int PageHeight, int resolution, int fontPoints, int topUnits, double fontScale,
                         double faceHeight) {
  PrintPage p;
  p.PageWidth = PageWidth;
  p.PageHeight = PageHeight;
  // The scales are 32-bit floats; the products are taken exactly before rounding.
  p.PrintScaleX = float(PageWidth) / float(kPageUnitsWide);
  p.PrintScaleY = float(PageHeight) / float(kPageUnitsHigh);
  p.TextWidth = RoundHalfEven(kTextUnitsWide * double(p.PrintScaleX));
  p.PrintLeft = (PageWidth - p.TextWidth) / 2;
  p.PrintTop = RoundHalfEven(topUnits * double(p.PrintScaleY));
  p.PrintBottom = PageHeight - RoundHalfEven(kBottomUnits * double(p.PrintScaleY));
  const double step = kStepFontHeights * ScreenFontHeight(fontPoints) * fontScale * resolution / kStepResolution;
  p.LineStep = std::max({1, RoundHalfEven(step), int(std::ceil(faceHeight))});
  return p;
}

GraphicPlacement GraphicPrintPositions(const PrintPage& p) {
  const int top = p.Below(kGraphUnitsDown);
  const int height = RoundHalfEven(kGraphUnitsHigh * double(p.PrintScaleY));
  return {QRect(p.PrintLeft, top, p.TextWidth, height), p.Below(kDetailUnitsDown)};
}

}  // namespace report

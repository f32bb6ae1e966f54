// The print page model as plain arithmetic: where the top line, the column, the graph and the
// details go on pages of several sizes and resolutions, and the line step of each font size.
#include "report/PrintPage.h"

#include <gtest/gtest.h>

using report::printPageModel;
using report::roundHalfEven;

TEST(PrintPage, RoundsHalvesToTheEvenNeighbour) {
  struct Case {
    double x;
    int n;
  };
  const Case cases[] = {{0.5, 0},   {1.5, 2},    {2.5, 2},    {3.5, 4},     {-0.5, 0},        {-1.5, -2},
                        {-2.5, -2}, {2.4999, 2}, {2.5001, 3}, {350.8, 351}, {4509.999, 4510}, {-7.2, -7}};
  for (const auto& c : cases) EXPECT_EQ(roundHalfEven(c.x), c.n) << c.x;
}

TEST(PrintPage, PlacesTheColumnTopLineGraphAndDetailsOnThePage) {
  struct Case {
    const char* page;
    int width, height, dpi;
    int left, column, reportTop, graphicTop, graphTop, graphBottom, details, step, linesPerPage;
  };
  // clang-format off
  const Case cases[] = {
      // The worked page: A4 at 600 dpi with a 10-point font.
      {"A4 600 dpi",           4961, 7016,  600, 225, 4510, 351,  702, 1053, 3158, 3508, 104, 62},
      {"A4 PDF 1200 dpi",      9917, 14033, 1200, 451, 9015, 702, 1403, 2105, 6315, 7016, 208, 62},
      {"A4 300 dpi",           2480, 3508,  300, 112, 2255, 175,  351,  526, 1578, 1754, 52, 62},
      {"Letter 600 dpi",       5100, 6600,  600, 232, 4636, 330,  660,  990, 2970, 3300, 104, 58},
      {"A5 600 dpi",           3496, 4961,  600, 159, 3178, 248,  496,  744, 2232, 2480, 104, 43},
      {"A4 landscape 600 dpi", 7016, 4961,  600, 319, 6378, 248,  496,  744, 2232, 2480, 104, 43},
  };
  // clang-format on
  for (const auto& c : cases) {
    SCOPED_TRACE(c.page);
    const report::PrintPage report = printPageModel(c.width, c.height, c.dpi, 10, report::kReportTopUnits);
    EXPECT_EQ(report.PrintLeft, c.left);
    EXPECT_EQ(report.TextWidth, c.column);
    EXPECT_EQ(report.PrintTop, c.reportTop);
    EXPECT_EQ(report.LineStep, c.step);
    EXPECT_EQ(report.linesPerPage(), c.linesPerPage);
    EXPECT_LE(report.PrintTop + report.linesPerPage() * report.LineStep, report.PrintBottom)
        << "the last line ends on the page";
    EXPECT_EQ(report.PrintBottom, c.height - roundHalfEven(30 * double(report.PrintScaleY)))
        << "a margin as wide as the sides' below the last line, where a printer still prints";

    const report::PrintPage graphic = printPageModel(c.width, c.height, c.dpi, 10, report::kGraphicTopUnits);
    EXPECT_EQ(graphic.PrintTop, c.graphicTop);
    const report::GraphicPlacement at = report::graphicPrintPositions(graphic);
    EXPECT_EQ(at.graph, QRect(QPoint(c.left, c.graphTop), QPoint(c.left + c.column - 1, c.graphBottom - 1)));
    EXPECT_EQ(at.firstDetail, c.details);
  }
  const report::PrintPage worked = printPageModel(4961, 7016, 600, 10, report::kReportTopUnits);
  EXPECT_NEAR(worked.PrintScaleX, 7.5167, 1e-4);
  EXPECT_NEAR(worked.PrintScaleY, 7.016, 1e-4);
}

// Eight times the font's height on a 96 dpi screen, as 600 dpi pixels, scaled to the printer.
TEST(PrintPage, TheLineStepFollowsTheFontSizeAndTheResolution) {
  struct Case {
    int points, screenHeight, at300, at600, at1200;
  };
  const Case cases[] = {
      {6, 8, 32, 64, 128}, {7, 9, 36, 72, 144}, {8, 11, 44, 88, 176}, {9, 12, 48, 96, 192}, {10, 13, 52, 104, 208}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.points);
    EXPECT_EQ(report::screenFontHeight(c.points), c.screenHeight);
    EXPECT_EQ(printPageModel(2480, 3508, 300, c.points, 50).LineStep, c.at300);
    EXPECT_EQ(printPageModel(4961, 7016, 600, c.points, 50).LineStep, c.at600);
    EXPECT_EQ(printPageModel(9917, 14033, 1200, c.points, 50).LineStep, c.at1200);
  }
  EXPECT_EQ(printPageModel(4961, 7016, 600, 10, 50, 0.5).LineStep, 52) << "a font shrunk to fit shrinks its step";
  EXPECT_EQ(printPageModel(100, 100, 600, 10, 50).linesPerPage(), 1) << "one line at least, however small the page";
}

// A face taller than the step of its size (some fixed-pitch faces are a third taller than
// others) takes a step of its own height, so lines never overlap and the page ends on one.
TEST(PrintPage, AFaceTallerThanItsStepTakesAStepOfItsOwnHeight) {
  struct Case {
    const char* what;
    double faceHeight;
    int step, linesPerPage;
  };
  const Case cases[] = {
      {"a face that fits keeps the step", 94.3, 104, 62},
      {"a face exactly as tall", 104.0, 104, 62},
      {"a tall face", 113.5, 114, 56},
      {"a hair taller", 104.01, 105, 61},
      {"no face measured", 0, 104, 62},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const report::PrintPage page = printPageModel(4961, 7016, 600, 10, report::kReportTopUnits, 1.0, c.faceHeight);
    EXPECT_EQ(page.LineStep, c.step);
    EXPECT_EQ(page.linesPerPage(), c.linesPerPage);
    EXPECT_LE(page.PrintTop + (page.linesPerPage() - 1) * page.LineStep + c.faceHeight, page.PrintBottom)
        << "the last line ends on the page";
  }
}

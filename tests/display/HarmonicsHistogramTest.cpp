// The harmonics histogram: bar places and heights, units, bad values, ticks and texts.
#include "analyser/CurrentRanges.h"
#include "display/Graphs.h"
#include "support/Pixels.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QRect>

#include <cmath>
#include <limits>
#include <optional>

using analyser::MeasurementModel;
using display::BarKind;
using display::DrawHarmonicsHistogram;
using display::HistogramScale;
using platform::Colour;
using testing_support::colourAt;
using testing_support::countIn;
using testing_support::kAqua;
using testing_support::kBlack;
using testing_support::kLime;
using testing_support::kRed;
using testing_support::kWhite;

namespace {

// Quiet NaN and infinity are the non-finite inputs that must draw no bar.
constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
constexpr float kInf = std::numeric_limits<float>::infinity();

// Left and right column and top row of what a bar drew on white; none when it drew nothing.
struct Extent {
  int left, right, top;
  bool operator==(const Extent&) const = default;
};

// Scans the whole image row by row, so the first non-white pixel fixes top, while left and right
// widen over every non-white pixel. Any mark other than the bar would therefore widen the extent.
std::optional<Extent> barExtent(const QImage& image) {
  std::optional<Extent> e;
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x) {
      if (colourAt(image, x, y) == kWhite) continue;
      // Only the first hit sets top; later rows never move it upward.
      if (!e) e = Extent{x, x, y};
      e->left = std::min(e->left, x);
      e->right = std::max(e->right, x);
    }
  return e;
}

// The top row of a solid value bar's red inside, one below its outline.
int topRed(const QImage& image, int x) {
  // The first red pixel from the top in column x, or -1 when the column has none.
  for (int y = 0; y < image.height(); ++y)
    if (colourAt(image, x, y) == kRed) return y;
  return -1;
}

MeasurementModel modelOnRange(const char* code) {
  MeasurementModel model;
  model.CurrentRangeCode = QString::fromLatin1(code);
  return model;
}

// True when at least one black pixel lies inside the box.
bool hasInk(const QImage& image, const QRect& box) { return countIn(image, box, kBlack) > 0; }

}  // namespace

TEST(HistogramBar, StandsOnTheBaselineAtItsOrdersPlaceWithItsHeightRoundedHalfToEven) {
  struct Case {
    BarKind kind;
    int order;
    float fraction;
    std::optional<Extent> drawn;
  };
  // The baseline is y 260 and full scale is 200 pixels, so the outline's top is 260 minus the
  // rounded height. A fraction of 0.5 gives 100 pixels and a top of 160. Order 3 is odd, so it
  // starts at 12·3 + 39 = 75 and is 9 wide (75 to 83). Order 4 starts at 89 and is 5 wide.
  // Fractions at or above 1 are held at a top of 60, and rounding to under one pixel draws
  // nothing.
  const Case cases[] = {
      {BarKind::Value, 3, 0.5f, Extent{75, 83, 160}},    // odd orders: 9 pixels from 12n + 39
      {BarKind::Value, 4, 0.5f, Extent{89, 93, 160}},    // even orders: 5 pixels from 12n + 41
      {BarKind::Value, 40, 1.0f, Extent{521, 525, 60}},  // full scale reaches the plot's top
      {BarKind::Value, 1, 1.5f, Extent{51, 59, 60}},     // cut at full scale
      {BarKind::Value, 3, 3e38f, Extent{75, 83, 60}},    {BarKind::Value, 3, 0.3f, Extent{75, 83, 200}},
      {BarKind::Value, 3, 0.0625f, Extent{75, 83, 248}},  // 12.5 pixels: 12
      {BarKind::Value, 3, 0.1875f, Extent{75, 83, 222}},  // 37.5 pixels: 38
      {BarKind::Value, 3, 0.3125f, Extent{75, 83, 198}},  // 62.5 pixels: 62
      {BarKind::Value, 3, 0.002f, std::nullopt},          // under half a pixel
      {BarKind::Value, 3, 0.0f, std::nullopt},           {BarKind::Value, 3, -0.5f, std::nullopt},
      {BarKind::Value, 3, kNaN, std::nullopt},           {BarKind::Value, 3, kInf, std::nullopt},
      {BarKind::Value, 3, -kInf, std::nullopt},          {BarKind::Limit, 5, 0.5f, Extent{99, 107, 160}},
      {BarKind::Limit, 1, 0.0f, std::nullopt},
  };
  for (const Case& c : cases) {
    // A new white canvas for each case, so barExtent sees only this bar.
    platform::Canvas canvas(540, 300);
    display::DrawHistogramBar(canvas, c.kind, c.order, c.fraction);
    // After either kind of bar, the canvas's brush is left Solid.
    EXPECT_EQ(canvas.brush.style, platform::BrushStyle::Solid);
    const QImage image = std::move(canvas).takeImage();
    const auto drawn = barExtent(image);
    EXPECT_EQ(drawn.has_value(), c.drawn.has_value()) << "order " << c.order << " fraction " << c.fraction;
    // When only one side has a bar, the has_value check above has already reported it, so the
    // comparison is skipped.
    if (!drawn || !c.drawn) continue;
    EXPECT_EQ(*drawn, *c.drawn) << "order " << c.order << " fraction " << c.fraction << ": " << drawn->left << ".."
                                << drawn->right << " top " << drawn->top;
    // The outline reaches y 259 at the bar's left column, and the baseline row 260 stays white.
    EXPECT_EQ(colourAt(image, drawn->left, 259), kBlack) << "outlined, down to y 259";
    EXPECT_EQ(colourAt(image, drawn->left, 260), kWhite) << "the baseline row is left out";
  }
}

TEST(HistogramBar, TheLimitIsHatchedLimeAndTheValueSolidRed) {
  platform::Canvas canvas(540, 300);
  // The limit is drawn first and the value after it, so the value's red covers the lower part of
  // order 5.
  display::DrawHistogramBar(canvas, BarKind::Limit, 5, 0.75f);
  display::DrawHistogramBar(canvas, BarKind::Value, 5, 0.25f);
  const QImage image = std::move(canvas).takeImage();
  // Order 5's bar spans 99 to 107, so its inside is x 100 to 106. The limit at 0.75 has its top at
  // 110, with inside rows 111 down to where the value begins. The value at 0.25 has its top at
  // 210, with red rows 211 to 258, which is 48 rows.
  const QRect hatched(100, 111, 7, 98), solid(100, 211, 7, 48);
  EXPECT_GT(countIn(image, hatched, kLime), 20);
  EXPECT_GT(countIn(image, hatched, kWhite), 200) << "the white below shows between the hatch lines";
  EXPECT_EQ(countIn(image, hatched, kRed), 0);
  EXPECT_EQ(countIn(image, solid, kRed), solid.width() * solid.height());
}

TEST(HarmonicsHistogram, ValuesAreReadInTheUnitOfTheirOwnRange) {
  struct Case {
    const char* range;
    std::optional<int> manualStep;
    float value;
    int topRed;
  };
  // Every case puts a half-scale value at order 3. Its outline top is 160, so red starts at 161. A
  // full bar has its outline at 60, so red starts at 61.
  const Case cases[] = {
      {"4", std::nullopt, 10.0f, 161},    // amperes on the automatic 20 A scale: half
      {"5", std::nullopt, 5000.0f, 161},  // milliamperes on 10 A: half
      {"E", std::nullopt, 10.0f, 161},    // 10 mA on 20 mA
      {"4", 4, 10.0f, 161},               // manual 20 A
      {"5", 4, 10000.0f, 161},            // manual 20 A, values in milliamperes on this range
      {"0", 14, 0.005f, 161},             // 5 mA in amperes on the manual 10 mA scale
      {"b", std::nullopt, 1.0f, 61},      // no automatic scale: 1 mA, every bar full
      {"4", 15, 0.001f, 61},              // no manual step 15: 1 mA
      {"4", std::nullopt, 30.0f, 61},     // cut at full scale
      {"4", std::nullopt, 3e38f, 61},
      {"0", 15, 3e38f, 61},  // beyond a float as a fraction, still a full bar
  };
  for (const Case& c : cases) {
    MeasurementModel model = modelOnRange(c.range);
    // RangeIndex is set to a marker before drawing, so the check below can tell whether drawing
    // overwrote it.
    model.RangeIndex = 9;
    // Row 2 of HarmonicValues is the red value bar, and row 1 is the lime limit. Column 3 is the
    // harmonic order, so the bar covers x 75 to 83 and column 79 lies inside it.
    model.HarmonicValues[2][3] = c.value;
    HistogramScale scale;
    if (c.manualStep) {
      scale.HistogramAutoScale = false;
      scale.HistogramScaleIndex = std::uint8_t(*c.manualStep);
    }
    const QImage image = DrawHarmonicsHistogram(model, scale);
    ASSERT_EQ(image.size(), QSize(540, 300));
    EXPECT_EQ(topRed(image, 79), c.topRed) << "range " << c.range << " value " << c.value;
    // The pixel just above the first red one must be the black outline.
    EXPECT_EQ(colourAt(image, 79, c.topRed - 1), kBlack) << "range " << c.range << " value " << c.value;
    // On an automatic scale, drawing stores the range's code value in RangeIndex. On a manual
    // scale, the marker 9 stays.
    EXPECT_EQ(model.RangeIndex, c.manualStep ? 9 : analyser::RangeCodeValue(QLatin1Char(c.range[0])))
        << "an automatic scale takes the range; a manual one leaves RangeIndex alone";
  }
}

// On every range, automatic or chosen, the full-scale text keeps clear of the plot frame
// whatever the font makes its width.
TEST(HarmonicsHistogram, ScaleTextsStayClearOfThePlotFrame) {
  for (const char* range : {"0", "1", "2", "3", "4", "5", "6", "7", "8", "9", "A", "B", "C", "D", "E"}) {
    // Step -1 leaves the scale automatic, and steps 0 to 14 make it manual at that step.
    for (int step = -1; step <= 14; ++step) {
      SCOPED_TRACE(std::string("range ") + range + ", scale step " + std::to_string(step));
      MeasurementModel model = modelOnRange(range);
      HistogramScale scale;
      if (step >= 0) {
        scale.HistogramAutoScale = false;
        scale.HistogramScaleIndex = std::uint8_t(step);
      }
      const QImage image = DrawHarmonicsHistogram(model, scale);
      // Columns 49 and 50 are the plot's left frame, and every one of their 199 rows from y 61
      // must stay black.
      for (const int x : {49, 50}) EXPECT_EQ(countIn(image, QRect(x, 61, 1, 199), kBlack), 199) << "frame at x " << x;
    }
  }
}

TEST(HarmonicsHistogram, BadValuesDrawNoBar) {
  MeasurementModel model = modelOnRange("4");
  const float values[] = {kNaN, kInf, -kInf, -5.0f, 0.0f};
  for (std::size_t n = 0; n < std::size(values); ++n) {
    // Limits and values of orders 2 to 6 all get the same bad number: NaN, plus or minus infinity,
    // a negative, or zero.
    model.HarmonicValues[1][n + 2] = values[n];
    model.HarmonicValues[2][n + 2] = values[n];
  }
  const QImage image = DrawHarmonicsHistogram(model, HistogramScale{});
  // Order 1 starts at x 51, and 12 pixels per order over six orders covers orders 1 to 6.
  const QRect bars(51, 61, 12 * 6, 198);  // orders 1 to 6
  EXPECT_EQ(countIn(image, bars, kRed), 0);
  EXPECT_EQ(countIn(image, bars, kLime), 0);
}

TEST(HarmonicsHistogram, TheHatchedLimitShowsAboveTheRedValue) {
  MeasurementModel model = modelOnRange("4");
  // On the automatic 20 A scale of range 4, a limit of 15 is 150 pixels and a value of 5 is 50
  // pixels. These boxes are the same ones the two-bar canvas test checks.
  model.HarmonicValues[1][5] = 15.0f;  // 150 pixels
  model.HarmonicValues[2][5] = 5.0f;   // 50 pixels
  model.HarmonicValues[2][1] = 8.0f;   // the fundamental has no limit
  const QImage image = DrawHarmonicsHistogram(model, HistogramScale{});
  EXPECT_GT(countIn(image, QRect(100, 111, 7, 98), kLime), 20);
  EXPECT_EQ(countIn(image, QRect(100, 211, 7, 48), kRed), 7 * 48);
  EXPECT_EQ(countIn(image, QRect(51, 61, 9, 198), kLime), 0);
  // The value of 8 at order 1 is 80 pixels, so its outline tops out at 180 and red starts at 181
  // in column 55. HarmonicValues[1][1] is left unset, and no lime appears over order 1.
  EXPECT_EQ(topRed(image, 55), 181);
}

TEST(HarmonicsHistogram, TicksUnderEveryOrderAndNumbersUnderEveryFifth) {
  MeasurementModel model = modelOnRange("4");
  const QImage image = DrawHarmonicsHistogram(model, HistogramScale{});
  for (const int order : {1, 3, 4, 39}) {
    // Ticks sit at 12n + 43, which is the middle column of an odd order's 9-pixel bar.
    const int x = 12 * order + 43;
    // A short tick is black for four rows, 261 to 264, with the background at 265. Orders that are
    // not multiples of five have no number in the 12-wide box below them.
    EXPECT_EQ(countIn(image, QRect(x, 261, 1, 4), kBlack), 4) << "tick of order " << order;
    EXPECT_EQ(colourAt(image, x, 265), kAqua) << "tick of order " << order;
    EXPECT_FALSE(hasInk(image, QRect(12 * order + 38, 270, 12, 12))) << "no number under order " << order;
  }
  for (const int order : {5, 20, 40}) {
    const int x = 12 * order + 43;
    // Every fifth order has a nine-row tick and a number below it at y 270.
    EXPECT_EQ(countIn(image, QRect(x, 261, 1, 9), kBlack), 9) << "long tick of order " << order;
    EXPECT_TRUE(hasInk(image, QRect(12 * order + 38, 270, 14, 12))) << "number under order " << order;
  }
}

TEST(HarmonicsHistogram, ScaleTextsOnlyForAKnownFullScale) {
  struct Case {
    const char* range;
    bool texts;
  };
  // Ranges "b", "F" and the empty code have no known full scale, so the left full-scale label and
  // the top-right division label must be absent. The "0", "DC" and the title are drawn either way.
  for (const Case& c : {Case{"4", true}, Case{"E", true}, Case{"b", false}, Case{"F", false}, Case{"", false}}) {
    MeasurementModel model = modelOnRange(c.range);
    const QImage image = DrawHarmonicsHistogram(model, HistogramScale{});
    EXPECT_EQ(hasInk(image, QRect(5, 55, 25, 12)), c.texts) << "full scale, range " << c.range;
    EXPECT_EQ(hasInk(image, QRect(400, 10, 120, 20)), c.texts) << "division, range " << c.range;
    EXPECT_TRUE(hasInk(image, QRect(5, 255, 8, 12))) << "\"0\"";
    EXPECT_TRUE(hasInk(image, QRect(20, 270, 20, 12))) << "\"DC\"";
    EXPECT_TRUE(hasInk(image, QRect(5, 10, 150, 20))) << "title";
    EXPECT_EQ(colourAt(image, 5, 55), kAqua);
  }
}

TEST(HarmonicsHistogram, FrameAndLevelLines) {
  MeasurementModel model = modelOnRange("4");
  const QImage image = DrawHarmonicsHistogram(model, HistogramScale{});
  // These pixels check the outer border, the frame edges beside the aqua background, and the white
  // inside the plot just left of its right edge.
  EXPECT_EQ(colourAt(image, 0, 0), kBlack);
  EXPECT_EQ(colourAt(image, 539, 150), kBlack);
  EXPECT_EQ(colourAt(image, 300, 40), kBlack);
  EXPECT_EQ(colourAt(image, 300, 50), kAqua);
  EXPECT_EQ(colourAt(image, 530, 150), kBlack);
  EXPECT_EQ(colourAt(image, 531, 150), kAqua);
  EXPECT_EQ(colourAt(image, 528, 150), kWhite);
  // The nine level lines lie every 20 pixels from y 80 to 240, dividing the 200-pixel plot into
  // ten. Each line needs more than 5 black pixels in the 30 columns checked, and the row below
  // must stay all white.
  for (int k = 1; k <= 9; ++k) {
    const int y = 60 + 20 * k;
    EXPECT_GT(countIn(image, QRect(530 - 40, y, 30, 1), kBlack), 5) << "level line " << k;
    EXPECT_EQ(countIn(image, QRect(530 - 40, y + 1, 30, 1), kWhite), 30) << "below level line " << k;
  }
}

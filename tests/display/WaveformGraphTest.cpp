// The waveform graph's pixels for fixed samples: grid, trace positions, clipping and texts.
#include "display/Graphs.h"
#include "support/Pixels.h"

#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QImage>
#include <QPalette>
#include <QRect>

using analyser::MeasurementModel;
using display::DrawWaveformGraph;
using platform::Colour;
using testing_support::colourAt;
using testing_support::countIn;
using testing_support::countInRow;
using testing_support::kAqua;
using testing_support::kBlack;
using testing_support::kBlue;
using testing_support::kRed;
using testing_support::kWhite;

namespace {

// Samples of 0 lie below the image: only frame, grid and texts remain.
MeasurementModel quietModel() { return MeasurementModel{}; }

// Counts the pixels of one colour in the one-pixel-wide column at x, over the full image height.
int countInColumn(const QImage& image, int x, Colour colour) {
  return countIn(image, QRect(x, 0, 1, image.height()), colour);
}

// A box counts as holding text when any of its pixels is black.
bool hasInk(const QImage& image, const QRect& box) { return countIn(image, box, kBlack) > 0; }

}  // namespace

// The frame, grid and zero line must look the same whether or not the dots are joined.
TEST(WaveformGraph, FrameGridAndZeroLineStandWhereTheyBelong) {
  for (const bool join : {false, true}) {
    const QImage image = DrawWaveformGraph(quietModel(), join);
    ASSERT_EQ(image.size(), QSize(400, 300));
    struct Pixel {
      int x, y;
      Colour colour;
      const char* what;
    };
    // The plot frame runs from x 50 to 350 and from y 60 to 260. The zero line is at y 160, where
    // a sample of 144 lands. The angle lines put 60 degrees at x 100 and 300 degrees at x 300, so
    // each 50 pixels span 60 degrees.
    const Pixel pixels[] = {
        {0, 0, kBlack, "image border"},
        {1, 150, kBlack, "image border"},
        {398, 150, kBlack, "image border"},
        {200, 299, kBlack, "image border"},
        {2, 150, kAqua, "background"},
        {200, 50, kAqua, "between title rule and plot"},
        {200, 40, kBlack, "title rule"},
        {200, 41, kAqua, "below the title rule"},
        {50, 100, kBlack, "plot frame"},
        {48, 100, kAqua, "left of the plot"},
        {350, 100, kBlack, "plot frame"},
        {351, 100, kAqua, "right of the plot"},
        {200, 60, kBlack, "plot frame"},
        {200, 260, kBlack, "plot frame"},
        {51, 61, kWhite, "plot corner"},
        {348, 258, kWhite, "plot corner"},
        {75, 160, kBlack, "zero line"},
        {75, 159, kWhite, "above the zero line"},
        {75, 161, kWhite, "below the zero line"},
        {100, 100, kBlack, "60 degrees"},
        {99, 100, kWhite, "beside an angle line"},
        {101, 100, kWhite, "beside an angle line"},
        {300, 200, kBlack, "300 degrees"},
    };
    for (const Pixel& p : pixels)
      EXPECT_EQ(colourAt(image, p.x, p.y), p.colour) << p.what << " at (" << p.x << "," << p.y << ")";
    // The level lines lie 25 pixels apart on both sides of the zero line. Each is dotted, so one
    // span of the row holds both black and white pixels.
    for (const int y : {85, 110, 135, 185, 210, 235}) {
      EXPECT_GT(countInRow(image, y, 55, 95, kBlack), 10) << "dotted level line at y " << y;
      EXPECT_GT(countInRow(image, y, 55, 95, kWhite), 10) << "dotted level line at y " << y;
    }
    // The row just below a level line is plain: all 41 pixels from x 55 to 95 are white.
    EXPECT_EQ(countInRow(image, 86, 55, 95, kWhite), 41);
    EXPECT_EQ(countIn(image, image.rect(), kRed) + countIn(image, image.rect(), kBlue), 0)
        << "samples of 0 fall below the image";
  }
}

// The mapping is y = 304 − value. For example, 144 gives 160, 244 gives 60, 4 gives 300 (one past
// the last row), and 0 gives 304. Each of these falls below the image.
TEST(WaveformGraph, SampleIIsDrawnAtXFiftyPlusIAndYThreeHundredFourMinusTheSample) {
  struct Sample {
    std::size_t i;
    std::uint8_t value;
    int y;
  };  // y -1: outside the image
  const Sample samples[] = {
      {1, 144, 160},               // zero
      {10, 244, 60},               // plus full scale, on the plot's top edge
      {20, 44, 260},               // minus full scale, on the bottom edge
      {30, 245, 59},               // above the plot, still in the image
      {40, 255, 49}, {50, 4, -1},  // y 300: below the image
      {60, 0, -1},   {100, 200, 104},
  };
  // Each current sample sits 150 entries after its voltage sample, so the two traces fall in
  // separate columns and can be checked one by one.
  MeasurementModel model = quietModel();
  // Entry 0 holds a value that would be visible if drawn. Column 50 must still stay free of red.
  model.VoltageWaveform[0] = 144;  // entry 0 is never drawn
  for (const Sample& s : samples) {
    model.VoltageWaveform[s.i] = s.value;
    model.CurrentWaveform[s.i + 150] = s.value;
  }
  // In points mode each sample is a single pixel, so a column holds exactly one trace pixel, or
  // none when y falls outside the image.
  const QImage image = DrawWaveformGraph(model, false);
  EXPECT_EQ(countInColumn(image, 50, kRed), 0);
  for (const Sample& s : samples) {
    const int x = 50 + int(s.i);
    EXPECT_EQ(countInColumn(image, x, kRed), s.y < 0 ? 0 : 1) << "voltage sample " << s.i;
    EXPECT_EQ(countInColumn(image, x + 150, kBlue), s.y < 0 ? 0 : 1) << "current sample " << s.i + 150;
    if (s.y < 0) continue;
    EXPECT_EQ(colourAt(image, x, s.y), kRed) << "voltage sample " << s.i;
    EXPECT_EQ(colourAt(image, x + 150, s.y), kBlue) << "current sample " << s.i + 150;
  }
}

// Equal samples at index 70 meet at (120, 104). Blue wins, so the current is drawn after the
// voltage.
TEST(WaveformGraph, TheCurrentLiesOverTheVoltage) {
  MeasurementModel model = quietModel();
  model.VoltageWaveform[70] = model.CurrentWaveform[70] = 200;
  EXPECT_EQ(colourAt(DrawWaveformGraph(model, false), 120, 104), kBlue);

  // With both traces flat on the zero line, the joined current covers row 160 from x 60 to 340.
  // That is 281 pixels, and it hides every red one.
  model.VoltageWaveform.fill(144);
  model.CurrentWaveform.fill(144);
  const QImage joined = DrawWaveformGraph(model, true);
  EXPECT_EQ(countInRow(joined, 160, 60, 340, kBlue), 281);
  EXPECT_EQ(countIn(joined, joined.rect(), kRed), 0);
}

TEST(WaveformGraph, JoinDotsJoinsEachSampleToTheNextLeavingOutTheLastPoint) {
  MeasurementModel model = quietModel();
  model.VoltageWaveform.fill(144);
  // The spike sits at x 150, y 120, with its neighbours on the zero line at y 160.
  model.VoltageWaveform[100] = 184;  // y 120, between two samples on the zero line

  const QImage points = DrawWaveformGraph(model, false);
  EXPECT_EQ(countInColumn(points, 150, kRed), 1);
  EXPECT_EQ(colourAt(points, 150, 120), kRed);
  // Index 300 lands on the frame column x 350 and, as a point, paints over it.
  EXPECT_EQ(colourAt(points, 350, 160), kRed) << "the last sample, over the frame";

  const QImage joined = DrawWaveformGraph(model, true);
  // Between the two rows, the segment from (149,160) to (150,120) must light one of the two
  // columns at every y.
  for (int y = 121; y < 160; ++y)
    EXPECT_TRUE(colourAt(joined, 149, y) == kRed || colourAt(joined, 150, y) == kRed) << "rising edge at y " << y;
  for (int y = 121; y < 160; ++y)
    EXPECT_TRUE(colourAt(joined, 150, y) == kRed || colourAt(joined, 151, y) == kRed) << "falling edge at y " << y;
  EXPECT_EQ(colourAt(joined, 150, 120), kRed);
  // The final segment stops short of its end point. The frame's black stays at (350,160), while
  // (349,160) is still red.
  EXPECT_EQ(colourAt(joined, 350, 160), kBlack) << "the last segment leaves out its end";
  EXPECT_EQ(colourAt(joined, 349, 160), kRed);
}

// Drawing must not reuse anything left by an earlier drawing. Quiet, then busy, then quiet again
// must give the first image back exactly.
TEST(WaveformGraph, AGraphShowsNoTraceOfTheGraphsDrawnBeforeIt) {
  MeasurementModel quiet = quietModel();
  quiet.CurrentRangeCode = "4";  // other scale texts than the busy graph's
  MeasurementModel busy = quietModel();
  // The voltage ramps 44→243 (y 260→61) and the current ramps down from 244. Both stay inside the
  // plot, so the busy image surely differs.
  for (std::size_t i = 0; i < busy.VoltageWaveform.size(); ++i) {
    busy.VoltageWaveform[i] = std::uint8_t(44 + i % 200);
    busy.CurrentWaveform[i] = std::uint8_t(244 - i % 200);
  }
  for (const bool join : {false, true}) {
    SCOPED_TRACE(join ? "joined" : "points");
    const QImage before = DrawWaveformGraph(quiet, join);
    const QImage other = DrawWaveformGraph(busy, join);
    EXPECT_NE(other, before);
    EXPECT_EQ(DrawWaveformGraph(quiet, join), before);
  }
}

TEST(WaveformGraph, SamplesOfEveryByteValueStayInsideTheImage) {
  MeasurementModel model = quietModel();
  for (std::size_t i = 0; i < model.VoltageWaveform.size(); ++i) {
    // Odd entries of 255 land at y 49. Even entries of 0 land at y 304, below the image. Joined
    // segments between them must be clipped at the image edge. The current sweeps every byte
    // value.
    model.VoltageWaveform[i] = i % 2 ? 255 : 0;
    model.CurrentWaveform[i] = std::uint8_t(i);
  }
  for (const bool join : {false, true}) {
    const QImage image = DrawWaveformGraph(model, join);
    ASSERT_EQ(image.size(), QSize(400, 300));
    // These are the strips left of x 50 and right of x 350. No sample column reaches them.
    const QRect left(0, 0, 50, 300), right(351, 0, 49, 300);
    EXPECT_EQ(countIn(image, left, kRed) + countIn(image, right, kRed), 0) << "join " << join;
    EXPECT_EQ(countIn(image, left, kBlue) + countIn(image, right, kBlue), 0) << "join " << join;
    // Index 1 is 255: x 51, y 49, above the plot but inside the image.
    EXPECT_EQ(colourAt(image, 51, 49), kRed) << "join " << join;
  }
}

TEST(WaveformGraph, ScaleTextsFollowTheFirstCharacterOfEachRangeCode) {
  struct Case {
    const char* current;
    const char* voltage;
    bool currentTexts;
    bool voltageTexts;
  };
  // Only the first character decides. "7x" and "1y" behave like "7" and "1", while "e", "F" and
  // ":" bring no current texts.
  const Case cases[] = {
      {"7", "0", true, true},  {"E", "1", true, true},  {"7x", "1y", true, true}, {"0", "2", true, false},
      {"e", "0", false, true}, {"F", "1", false, true}, {":", "0", false, true},  {"", "", false, false},
  };
  // These are current texts beside the plot's top, zero line and bottom, plus one box at the top
  // right.
  const QRect currentBoxes[] = {{2, 45, 30, 12}, {35, 155, 8, 12}, {2, 255, 30, 12}, {300, 10, 90, 20}};
  const QRect voltageBoxes[] = {{355, 50, 30, 12}, {355, 155, 8, 12}, {355, 255, 30, 12}};
  // These texts appear whatever the range codes.
  const QRect fixedBoxes[] = {{5, 10, 100, 20},   {50, 270, 8, 12},   {140, 270, 20, 12},
                              {240, 270, 20, 12}, {270, 270, 20, 12}, {340, 270, 20, 12}};
  for (const Case& c : cases) {
    MeasurementModel model = quietModel();
    model.CurrentRangeCode = QString::fromLatin1(c.current);
    model.VoltageRangeCode = QString::fromLatin1(c.voltage);
    const QImage image = DrawWaveformGraph(model, false);
    for (const QRect& box : currentBoxes)
      EXPECT_EQ(hasInk(image, box), c.currentTexts) << "current " << c.current << " at " << box.x() << "," << box.y();
    for (const QRect& box : voltageBoxes)
      EXPECT_EQ(hasInk(image, box), c.voltageTexts) << "voltage " << c.voltage << " at " << box.x() << "," << box.y();
    for (const QRect& box : fixedBoxes) EXPECT_TRUE(hasInk(image, box)) << "at " << box.x() << "," << box.y();
    // The first current box's corner stays aqua even when its text is drawn.
    EXPECT_EQ(colourAt(image, 2, 45), kAqua) << "texts stand on aqua";
  }
}

// Whatever the range and however wide the font makes its texts, no scale text covers the plot
// frame or the image border.
TEST(WaveformGraph, ScaleTextsStayClearOfTheFrames) {
  // Every current code from "0" to "E" is tried with each voltage code that shows texts.
  for (const char* current : {"0", "1", "2", "3", "4", "5", "6", "7", "8", "9", "A", "B", "C", "D", "E"}) {
    for (const char* voltage : {"0", "1"}) {
      SCOPED_TRACE(std::string("current ") + current + ", voltage " + voltage);
      MeasurementModel model = quietModel();
      model.CurrentRangeCode = QString::fromLatin1(current);
      model.VoltageRangeCode = QString::fromLatin1(voltage);
      const QImage image = DrawWaveformGraph(model, false);
      // The border is two columns wide (0–1, 398–399) and spans rows 41–298, below the title rule.
      // The plot frame (49–50, 349–350) spans rows 61–259. Every pixel in these spans must stay
      // black.
      for (const int x : {0, 1, 49, 50, 349, 350, 398, 399}) {
        const int top = x == 0 || x == 1 || x >= 398 ? 41 : 61;
        const int bottom = x == 0 || x == 1 || x >= 398 ? 298 : 259;
        EXPECT_EQ(countIn(image, QRect(x, top, 1, bottom - top + 1), kBlack), bottom - top + 1) << "frame at x " << x;
      }
    }
  }
}

// The blank image is wider than the waveform graph: 540 by 300. Both corners take the palette's
// window colour.
TEST(WaveformGraph, TheBlankImageCoversTheWholeGraphAreaInTheWindowsColour) {
  const QImage blank = display::blankGraph();
  ASSERT_EQ(blank.size(), QSize(540, 300));
  const QRgb face = QGuiApplication::palette().color(QPalette::Window).rgb();
  EXPECT_EQ(blank.pixel(0, 0), face);
  EXPECT_EQ(blank.pixel(539, 299), face);
}

// The canvas's raster rules, pixel by pixel.
#include "platform/Canvas.h"
#include "support/Pixels.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QRect>

#include <functional>
#include <utility>
#include <vector>

using platform::BrushStyle;
using platform::Canvas;
using platform::Colour;
using platform::PenStyle;
using testing_support::colourAt;
using testing_support::countIn;
using testing_support::kAqua;
using testing_support::kBlack;
using testing_support::kBlue;
using testing_support::kLime;
using testing_support::kRed;
using testing_support::kWhite;
using testing_support::kYellow;

namespace {

// One pixel a case expects in a given colour after its drawing.
struct PixelCheck {
  int x, y;
  Colour expected;
};

// A label for failure messages, the drawing to apply, and the pixels to check afterwards.
struct Case {
  const char* what;
  std::function<void(Canvas&)> draw;
  std::vector<PixelCheck> checks;
};

}  // namespace

// Each case draws on its own new 16 × 12 canvas. Untouched pixels read white, which the checks use
// to mean "not drawn".
TEST(Canvas, DrawsByTheRasterRules) {
  const Case cases[] = {
      {"a line leaves out its end point",
       [](Canvas& c) {
         c.moveTo(2, 2);
         // From (2,2) to (8,2) fills x 2 to 7: the start point is drawn, the end point is not.
         c.lineTo(8, 2);
       },
       {{2, 2, kBlack}, {7, 2, kBlack}, {8, 2, kWhite}, {1, 2, kWhite}}},
      {"also drawn backwards and upwards",
       [](Canvas& c) {
         c.moveTo(8, 9);
         c.lineTo(8, 3);
         // This segment starts at (8,3), which the first segment left out; the pixel is black
         // because a segment draws its own start.
         c.lineTo(2, 3);
       },
       {{8, 9, kBlack}, {8, 4, kBlack}, {8, 3, kBlack}, {3, 3, kBlack}, {2, 3, kWhite}}},
      {"and along a diagonal",
       [](Canvas& c) {
         c.moveTo(2, 2);
         // The diagonal fills (2,2) to (5,5) and leaves (6,6) white.
         c.lineTo(6, 6);
       },
       {{2, 2, kBlack}, {5, 5, kBlack}, {6, 6, kWhite}}},
      {"a line to the same point draws nothing",
       [](Canvas& c) {
         c.moveTo(4, 4);
         c.lineTo(4, 4);
       },
       {{4, 4, kWhite}}},
      {"a polyline leaves out its last point only",
       [](Canvas& c) {
         // The corner (6,2) is drawn, since the next segment starts there; only the final (6,6)
         // stays white.
         c.polyline({{2, 2}, {6, 2}, {6, 6}});
       },
       {{2, 2, kBlack}, {6, 2, kBlack}, {6, 5, kBlack}, {6, 6, kWhite}}},
      {"a rectangle leaves out its right and bottom edge",
       [](Canvas& c) {
         c.brush.colour = kRed;
         // From (2,3) to (8,7), the outline fills x 2 to 7 and y 3 to 6, and the inside takes the
         // brush's red. Column 8 and row 7 stay white.
         c.rectangle(2, 3, 8, 7);
       },
       {{2, 3, kBlack},
        {7, 3, kBlack},
        {7, 6, kBlack},
        {2, 6, kBlack},
        {4, 4, kRed},
        {8, 3, kWhite},
        {7, 7, kWhite},
        {1, 3, kWhite},
        {2, 2, kWhite}}},
      {"whichever corner comes first",
       [](Canvas& c) {
         c.brush.colour = kRed;
         // The same corners given in reverse give the same pixels as the case above.
         c.rectangle(8, 7, 2, 3);
       },
       {{2, 3, kBlack}, {7, 6, kBlack}, {4, 4, kRed}, {8, 3, kWhite}, {7, 7, kWhite}}},
      {"a rectangle without height draws nothing",
       [](Canvas& c) {
         c.brush.colour = kRed;
         // Top and bottom are equal, so nothing is drawn, not even the outline.
         c.rectangle(2, 5, 8, 5);
       },
       {{2, 5, kWhite}, {5, 5, kWhite}, {2, 4, kWhite}}},
      {"a clear brush only outlines",
       [](Canvas& c) {
         // A clear brush leaves the inside white; only the pen's black outline is drawn.
         c.brush = {kRed, BrushStyle::Clear};
         c.rectangle(2, 2, 8, 8);
       },
       {{2, 2, kBlack}, {4, 4, kWhite}}},
      {"a 2-pixel pen is two pixels wide",
       [](Canvas& c) {
         c.pen.width = 2;
         c.moveTo(0, 6);
         // A 2-pixel line along y 6 covers rows 5 and 6, with the extra row above it.
         c.lineTo(14, 6);
       },
       {{7, 5, kBlack}, {7, 6, kBlack}, {7, 4, kWhite}, {7, 7, kWhite}}},
      {"a slanted 2-pixel pen keeps to its path",
       [](Canvas& c) {
         c.pen.width = 2;
         c.moveTo(2, 2);
         // Unlike the 1-pixel cases, the end point (10,10) is drawn; distant pixels on either side
         // stay white.
         c.lineTo(10, 10);
       },
       {{6, 6, kBlack}, {10, 10, kBlack}, {13, 6, kWhite}, {2, 9, kWhite}}},
      {"a 2-pixel frame: joined corners, flush with the image's edges",
       [](Canvas& c) {
         c.pen.width = 2;
         // The 2-pixel pen on y 1 and x 1 reaches row 0 and column 0, so the frame sits flush with
         // the top and left edges, and the corners join with no gap.
         c.polyline({{0, 1}, {15, 1}, {15, 11}, {1, 11}, {1, 1}});
       },
       {{0, 0, kBlack},
        {15, 0, kBlack},
        {15, 11, kBlack},
        {0, 11, kBlack},
        {14, 10, kBlack},
        {2, 2, kWhite},
        {13, 9, kWhite}}},
      {"a dotted pen: three on, three off, its gaps in the solid brush's colour",
       [](Canvas& c) {
         c.pen.style = PenStyle::Dot;
         c.brush.colour = kYellow;
         c.moveTo(0, 5);
         // The pattern repeats every 6 pixels from x 0: x 0 to 2 black, 3 to 5 yellow, 6 black
         // again, 9 yellow.
         c.lineTo(14, 5);
       },
       {{0, 5, kBlack}, {2, 5, kBlack}, {3, 5, kYellow}, {5, 5, kYellow}, {6, 5, kBlack}, {9, 5, kYellow}}},
      {"pixels in their colour, outside the image ignored",
       [](Canvas& c) {
         c.setPixel(3, 4, kBlue);
         const std::pair<int, int> outside[] = {{-1, 0}, {16, 0}, {0, -1}, {0, 12}, {16, 11}, {-1, 12}};
         // Points just outside each edge and corner are ignored; the checks show the edge pixels
         // nearest them still white.
         for (const auto& [x, y] : outside) c.setPixel(x, y, kRed);
       },
       {{3, 4, kBlue}, {0, 0, kWhite}, {15, 0, kWhite}, {0, 1, kWhite}, {15, 11, kWhite}, {0, 11, kWhite}}},
      {"lines through the image are cut at its edges",
       [](Canvas& c) {
         c.moveTo(-20, -20);
         // Lines starting far outside are cut at the edges: the diagonal still reaches (11,11) in
         // the last row, and the horizontal line reaches x 15.
         c.lineTo(40, 40);
         c.moveTo(-5, 3);
         c.lineTo(30, 3);
       },
       {{0, 0, kBlack}, {11, 11, kBlack}, {0, 3, kBlack}, {15, 3, kBlack}}},
  };
  for (const Case& c : cases) {
    Canvas canvas(16, 12);
    c.draw(canvas);
    // takeImage is called on an rvalue, so the canvas is not used after it.
    const QImage image = std::move(canvas).takeImage();
    ASSERT_EQ(image.size(), QSize(16, 12)) << c.what;
    for (const PixelCheck& p : c.checks)
      EXPECT_EQ(colourAt(image, p.x, p.y), p.expected) << c.what << " at (" << p.x << "," << p.y << ")";
  }
}

TEST(Canvas, AHatchedBrushShowsItsLinesOverWhatLiesBelow) {
  Canvas canvas(40, 40);
  canvas.brush = {kLime, BrushStyle::DiagCross};
  // The hatch fills the inside, and the pen outlines it in black.
  canvas.rectangle(5, 5, 35, 35);
  canvas.brush.style = BrushStyle::Solid;
  // The +1 in the count below is this pixel.
  canvas.setPixel(20, 20, kBlue);  // after the hatch: still one image
  const QImage image = std::move(canvas).takeImage();
  // x and y 6 to 33: inside the outline, which covers 5 to 34.
  const QRect inside(6, 6, 28, 28);
  const int lime = countIn(image, inside, kLime);
  const int white = countIn(image, inside, kWhite);
  EXPECT_GT(lime, 100);
  EXPECT_GT(white, 300);
  // Of the 28 × 28 = 784 pixels, each is lime, white or the one blue pixel: the hatch leaves the
  // white underneath showing.
  EXPECT_EQ(lime + white + 1, inside.width() * inside.height()) << "nothing but hatch lines and the white below";
  EXPECT_EQ(colourAt(image, 20, 20), kBlue);
  // An 8 x 8 diagonal cross from the image's top left.
  EXPECT_EQ(colourAt(image, 8, 8), kLime);
  EXPECT_EQ(colourAt(image, 15, 8), kLime);
  EXPECT_EQ(colourAt(image, 11, 12), kLime);
  EXPECT_EQ(colourAt(image, 12, 11), kLime);
  EXPECT_EQ(colourAt(image, 9, 8), kWhite);
  EXPECT_EQ(colourAt(image, 12, 9), kWhite);
  // The top edge, row 5 from x 5 to 34, is 30 black pixels.
  EXPECT_EQ(countIn(image, QRect(5, 5, 30, 1), kBlack), 30) << "outlined with the pen";
  // Column 35, the right edge given, is left out.
  EXPECT_EQ(colourAt(image, 35, 20), kWhite);
}

TEST(Canvas, DrawsOverACopyOfTheImageItStartsFrom) {
  QImage start(20, 10, QImage::Format_RGB32);
  start.fill(QColor(0, 255, 255));  // aqua
  // The canvas takes a copy; the count at the end shows the start image unchanged.
  Canvas canvas(start);
  canvas.rectangle(2, 2, 8, 8);
  canvas.setPixel(15, 5, kRed);
  const QImage drawn = std::move(canvas).takeImage();
  EXPECT_EQ(colourAt(drawn, 0, 0), kAqua);
  // The default brush fills with solid white, even over aqua.
  EXPECT_EQ(colourAt(drawn, 4, 4), kWhite);
  EXPECT_EQ(colourAt(drawn, 2, 2), kBlack);
  EXPECT_EQ(colourAt(drawn, 15, 5), kRed);
  // 20 × 10 = 200 pixels, all still aqua.
  EXPECT_EQ(countIn(start, start.rect(), kAqua), 200) << "the image it started from stays as it was";
}

TEST(Canvas, TextSitsAtItsTopLeftCornerOnTheBrushColour) {
  Canvas canvas(120, 40);
  canvas.pen.colour = kRed;
  canvas.brush.colour = kRed;
  // With pen and brush both red, the whole image is red, so any pixel the text changes shows up.
  canvas.rectangle(0, 0, 120, 40);
  canvas.font.size = 9;
  const int width = canvas.textWidth(QStringLiteral("Deg 360"));
  const int height = canvas.textHeight(QStringLiteral("Deg 360"));
  EXPECT_GT(width, 20);
  EXPECT_GE(height, 12);
  canvas.brush.colour = kAqua;
  // The glyphs come out black although the pen is red: text takes the font's colour, and the aqua
  // brush paints the cell behind it.
  canvas.textOut(10, 5, QStringLiteral("Deg 360"));
  canvas.brush.style = BrushStyle::Clear;
  canvas.font.colour = kBlue;
  canvas.textOut(10, 5 + height + 2, QStringLiteral("Deg 360"));
  canvas.textOut(0, 0, QString());
  const QImage image = std::move(canvas).takeImage();

  const QRect cell(10, 5, width, height);
  const int black = countIn(image, cell, kBlack);
  EXPECT_GT(black, 10);
  // Every pixel of the measured cell is glyph black or background aqua. The red pixels just
  // outside it, checked below, show the cell is exactly width × height at its top-left corner.
  EXPECT_EQ(black + countIn(image, cell, kAqua), width * height) << "glyphs on an opaque background, no greys";
  EXPECT_EQ(colourAt(image, 9, 5), kRed);
  EXPECT_EQ(colourAt(image, 10 + width, 5), kRed);
  EXPECT_EQ(colourAt(image, 10, 4), kRed);
  EXPECT_EQ(colourAt(image, 10, 5 + height), kRed);

  const QRect clearCell(10, 5 + height + 2, width, height);
  EXPECT_EQ(countIn(image, clearCell, kAqua), 0) << "no background under a clear brush";
  // Drawn in blue with a clear brush, the same text gives as many blue pixels as there were black
  // ones.
  EXPECT_EQ(countIn(image, clearCell, kBlue), black) << "the same glyphs in the font's colour";
  EXPECT_EQ(colourAt(image, 0, 0), kRed) << "an empty text draws nothing";
}

TEST(Canvas, LargerFontsAreWiderAndTaller) {
  // The canvas only measures text here, so its size does not matter.
  Canvas canvas(10, 10);
  canvas.font.size = 9;
  const int width9 = canvas.textWidth(QStringLiteral("Waveform Graph"));
  const int height9 = canvas.textHeight(QStringLiteral("Waveform Graph"));
  canvas.font.size = 14;
  EXPECT_GT(canvas.textWidth(QStringLiteral("Waveform Graph")), width9);
  EXPECT_GT(canvas.textHeight(QStringLiteral("Waveform Graph")), height9);
}

TEST(Canvas, ColoursAreStoredBlueGreenRed) {
  EXPECT_EQ(platform::toQColor(kRed), QColor(255, 0, 0));
  EXPECT_EQ(platform::toQColor(kBlue), QColor(0, 0, 255));
  EXPECT_EQ(platform::toQColor(kAqua), QColor(0, 255, 255));
  // The value holds red in its low byte and blue in its high byte: 0x123456 gives red 0x56, green
  // 0x34 and blue 0x12.
  EXPECT_EQ(platform::toQColor(0x123456), QColor(0x56, 0x34, 0x12));
}

#pragma once
// Drawing into an off-screen image with the raster rules the graphs and printouts were laid
// out by: a 1-pixel line leaves out its end point, a rectangle is outlined with the pen,
// filled with the brush and leaves out its right and bottom edge, text is anchored at the top
// left of its cell on an opaque background, pixels outside the image are ignored. No
// antialiasing: every pixel is exact.
//
// Pen, brush and font are plain values that the drawing calls read, set them as you go:
//   canvas.pen = {kBlack, 2};
//   canvas.polyline({{0, 1}, {399, 1}});

#include <QColor>
#include <QImage>
#include <QPoint>
#include <QString>

#include <cstdint>
#include <initializer_list>
#include <memory>

class QPainter;

namespace platform {

// A colour as the program stores it: 0x00BBGGRR.
using Colour = std::uint32_t;

QColor toQColor(Colour colour);

enum class PenStyle {
  Solid,
  Dot,  // 3 pixels on, 3 off, the gaps in the brush colour while the brush is solid;
        // only a 1-pixel pen is dotted
};

enum class BrushStyle {
  Solid,
  DiagCross,  // hatch lines in the brush colour; what lies below shows between them
  Clear,      // no fill, no text background
};

struct Pen {
  Colour colour = 0x000000;
  int width = 1;
  PenStyle style = PenStyle::Solid;
};

struct Brush {
  Colour colour = 0xFFFFFF;
  BrushStyle style = BrushStyle::Solid;
};

// Always the application's sans-serif face, without antialiasing.
struct Font {
  int size = 8;  // points, at the 96 pixels an inch the layouts were made for
  Colour colour = 0x000000;
};

class Canvas {
public:
  // A new image of that size, white.
  Canvas(int width, int height);
  // Drawing over a copy of the image, which stays as it is.
  explicit Canvas(QImage image);
  ~Canvas();
  Canvas(const Canvas&) = delete;
  Canvas& operator=(const Canvas&) = delete;

  Pen pen;
  Brush brush;
  Font font;

  int width() const { return width_; }
  int height() const { return height_; }

  void moveTo(int x, int y) {
    at_ = {x, y};
    dashPhase_ = 0;
  }
  // A line with the pen from the current position; (x, y) becomes the current position. A
  // wider pen is solid, centred on the path, and keeps both ends, round.
  void lineTo(int x, int y);
  // Lines through the points; the current position is left alone.
  void polyline(std::initializer_list<QPoint> points);
  // Covers x1..x2-1 and y1..y2-1 whichever corner is given first; empty when the corners
  // share a row or a column.
  void rectangle(int x1, int y1, int x2, int y2);
  void setPixel(int x, int y, Colour colour);
  // The text's cell is filled in the brush colour first while the brush is solid.
  void textOut(int x, int y, const QString& text);
  int textWidth(const QString& text);
  int textHeight(const QString& text);

  // The picture; the canvas is used up: std::move(canvas).takeImage().
  QImage takeImage() &&;

private:
  struct Area {
    int left, top, right, bottom;  // right and bottom left out
  };
  Area clipped(int left, int top, int right, int bottom) const;
  void thinLine(QPoint from, QPoint to);
  void wideLine(QPoint from, QPoint to);
  void fill(int left, int top, int right, int bottom, QRgb colour);
  void hatch(int left, int top, int right, int bottom, QRgb colour);
  void plot(int x, int y, QRgb colour);
  QRgb* row(int y);

  QImage image_;
  uchar* bits_;
  qsizetype stride_;
  int width_, height_;
  std::unique_ptr<QPainter> painter_;
  QPoint at_;
  int dashPhase_ = 0;  // a dotted pen's pattern runs on from one line to the next
};

}  // namespace platform

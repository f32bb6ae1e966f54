#include "platform/Canvas.h"

#include "platform/TextStamps.h"

#include <QPainter>
#include <QPen>

#include <algorithm>
#include <cstdlib>

// The graphs are drawn anew for every data block, so the canvas writes pixels itself where it
// can; QPainter draws only slanted wide lines.

namespace platform {
namespace {

constexpr int kDotOn = 3;
constexpr int kDotPeriod = 6;

QRgb toRgb(Colour colour) { return qRgb(int(colour & 0xFF), int((colour >> 8) & 0xFF), int((colour >> 16) & 0xFF)); }

// Points at the 96 pixels an inch of the screens the layouts were drawn on, rounded as the
// system rounds them (9 points are 12 pixels, 14 points 19).
int pixelsOfPoints(int points) { return std::max(1, (points * 96 + 36) / 72); }

// The diagonal cross hatch: an 8 x 8 cross repeated from the image's top left.
bool onHatch(int x, int y) { return (x & 7) == (y & 7) || (x & 7) == 7 - (y & 7); }

}  // namespace

QColor toQColor(Colour colour) { return QColor(toRgb(colour)); }

Canvas::Canvas(int width, int height)
    : Canvas([&] {
        QImage image(width, height, QImage::Format_RGB32);
        image.fill(Qt::white);
        return image;
      }()) {}

Canvas::Canvas(QImage image) : image_(std::move(image).convertToFormat(QImage::Format_RGB32)) {
  bits_ = image_.bits();  // detached here: the image is never shared while the canvas draws
  stride_ = image_.bytesPerLine();
  width_ = image_.width();
  height_ = image_.height();
}

Canvas::~Canvas() = default;

inline QRgb* Canvas::row(int y) { return reinterpret_cast<QRgb*>(bits_ + stride_ * y); }

inline void Canvas::plot(int x, int y, QRgb colour) {
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
  row(y)[x] = colour;
}

Canvas::Area Canvas::clipped(int left, int top, int right, int bottom) const {
  return {std::max(left, 0), std::max(top, 0), std::min(right, width_), std::min(bottom, height_)};
}

void Canvas::fill(int left, int top, int right, int bottom, QRgb colour) {
  const Area a = clipped(left, top, right, bottom);
  if (a.left >= a.right) return;
  for (int y = a.top; y < a.bottom; ++y) std::fill_n(row(y) + a.left, a.right - a.left, colour);
}

void Canvas::hatch(int left, int top, int right, int bottom, QRgb colour) {
  const Area a = clipped(left, top, right, bottom);
  for (int y = a.top; y < a.bottom; ++y)
    for (int x = a.left; x < a.right; ++x)
      if (onHatch(x, y)) row(y)[x] = colour;
}

// Bresenham from one end to the pixel before the other; a dotted pen's gaps take the brush
// colour while the brush is solid, as text backgrounds do.
void Canvas::thinLine(QPoint from, QPoint to) {
  const int dx = std::abs(to.x() - from.x());
  const int dy = std::abs(to.y() - from.y());
  const int sx = to.x() < from.x() ? -1 : 1;
  const int sy = to.y() < from.y() ? -1 : 1;
  const bool xMajor = dx >= dy;
  const int major = xMajor ? dx : dy;
  const int minor = xMajor ? dy : dx;
  const QRgb ink = toRgb(pen.colour);
  const QRgb gap = toRgb(brush.colour);
  int x = from.x();
  int y = from.y();
  int error = 2 * minor - major;
  for (int step = 0; step < major; ++step) {
    if (pen.style == PenStyle::Solid || dashPhase_ % kDotPeriod < kDotOn) plot(x, y, ink);
    else if (brush.style == BrushStyle::Solid) plot(x, y, gap);
    ++dashPhase_;
    if (error > 0) {
      (xMajor ? y : x) += xMajor ? sy : sx;
      error -= 2 * major;
    }
    error += 2 * minor;
    (xMajor ? x : y) += xMajor ? sx : sy;
  }
}

// Wide pens are solid, centred on the path, with round ends and joins, and keep both end
// points. Level and upright lines are filled directly: their round ends and joins at the
// widths in use are the same pixels as square ones.
void Canvas::wideLine(QPoint from, QPoint to) {
  const int before = pen.width / 2, after = pen.width - before;
  if (from.x() == to.x() || from.y() == to.y()) {
    fill(std::min(from.x(), to.x()) - before, std::min(from.y(), to.y()) - before, std::max(from.x(), to.x()) + after,
         std::max(from.y(), to.y()) + after, toRgb(pen.colour));
    return;
  }
  if (!painter_) painter_ = std::make_unique<QPainter>(&image_);
  painter_->setRenderHint(QPainter::Antialiasing, false);
  painter_->setPen(QPen(toQColor(pen.colour), pen.width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
  painter_->drawLine(from, to);
}

void Canvas::lineTo(int x, int y) {
  const QPoint to(x, y);
  if (pen.width > 1) wideLine(at_, to);
  else thinLine(at_, to);
  at_ = to;
}

void Canvas::polyline(std::initializer_list<QPoint> points) {
  const int phase = dashPhase_;
  dashPhase_ = 0;
  for (auto p = points.begin(); p != points.end() && p + 1 != points.end(); ++p) {
    if (pen.width > 1) wideLine(*p, *(p + 1));
    else thinLine(*p, *(p + 1));
  }
  dashPhase_ = phase;
}

void Canvas::rectangle(int x1, int y1, int x2, int y2) {
  const int left = std::min(x1, x2), right = std::max(x1, x2);
  const int top = std::min(y1, y2), bottom = std::max(y1, y2);
  if (left == right || top == bottom) return;
  switch (brush.style) {
    case BrushStyle::Solid: fill(left, top, right, bottom, toRgb(brush.colour)); break;
    case BrushStyle::DiagCross: hatch(left, top, right, bottom, toRgb(brush.colour)); break;
    case BrushStyle::Clear: break;
  }
  if (pen.width == 1 && pen.style == PenStyle::Solid) {
    const QRgb ink = toRgb(pen.colour);
    fill(left, top, right, top + 1, ink);
    fill(left, bottom - 1, right, bottom, ink);
    fill(left, top, left + 1, bottom, ink);
    fill(right - 1, top, right, bottom, ink);
    return;
  }
  const QPoint at = at_;
  const int phase = dashPhase_;
  moveTo(left, top);
  lineTo(right - 1, top);
  lineTo(right - 1, bottom - 1);
  lineTo(left, bottom - 1);
  lineTo(left, top);
  at_ = at;
  dashPhase_ = phase;
}

void Canvas::setPixel(int x, int y, Colour colour) { plot(x, y, toRgb(colour)); }

int Canvas::textWidth(const QString& text) { return textStamp(pixelsOfPoints(font.size), text).width; }

int Canvas::textHeight(const QString& text) { return textStamp(pixelsOfPoints(font.size), text).height; }

void Canvas::textOut(int x, int y, const QString& text) {
  if (text.isEmpty()) return;
  const TextStamp& stamp = textStamp(pixelsOfPoints(font.size), text);
  if (brush.style == BrushStyle::Solid) fill(x, y, x + stamp.width, y + stamp.height, toRgb(brush.colour));
  const QRgb ink = toRgb(font.colour);
  for (const QPoint& p : stamp.ink) plot(x + p.x(), y + p.y(), ink);
}

QImage Canvas::takeImage() && {
  painter_.reset();
  return std::move(image_);
}

}  // namespace platform

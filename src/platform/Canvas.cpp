#include "platform/Canvas.h"

#include <QGuiApplication>
#include <QPainter>
#include <QPen>
#include <QRect>

#include <algorithm>
#include <cstdlib>

namespace platform {
namespace {

constexpr int kDotOn = 3;
constexpr int kDotPeriod = 6;

QRgb toRgb(Colour colour) {
  return qRgb(int(colour & 0xFF), int((colour >> 8) & 0xFF), int((colour >> 16) & 0xFF));
}

// Points at the 96 pixels an inch of the screens the layouts were drawn on, rounded as the
// system rounds them (9 points are 12 pixels, 14 points 19).
int pixelsOfPoints(int points) { return std::max(1, (points * 96 + 36) / 72); }

}  // namespace

QColor toQColor(Colour colour) { return QColor(toRgb(colour)); }

Canvas::Canvas(int width, int height) : image_(width, height, QImage::Format_RGB32) {
  image_.fill(Qt::white);
}

Canvas::~Canvas() = default;

QPainter& Canvas::painter() {
  if (!painter_) {
    painter_ = std::make_unique<QPainter>(&image_);
    painter_->setRenderHint(QPainter::Antialiasing, false);
    painter_->setRenderHint(QPainter::TextAntialiasing, false);
  }
  return *painter_;
}

const QFontMetrics& Canvas::metrics() {
  if (!metrics_ || fontSize_ != font.size) {
    // The image's default face: the application's sans-serif face.
    font_ = QFont(QGuiApplication::font().family());
    font_.setStyleHint(QFont::SansSerif);
    font_.setStyleStrategy(QFont::NoAntialias);
    font_.setPixelSize(pixelsOfPoints(font.size));
    metrics_.emplace(font_);
    fontSize_ = font.size;
  }
  return *metrics_;
}

void Canvas::plot(int x, int y, QRgb colour) {
  if (x < 0 || y < 0 || x >= image_.width() || y >= image_.height()) return;
  reinterpret_cast<QRgb*>(image_.scanLine(y))[x] = colour;
}

void Canvas::fill(int left, int top, int right, int bottom, QRgb colour) {
  left = std::max(left, 0);
  top = std::max(top, 0);
  right = std::min(right, image_.width());
  bottom = std::min(bottom, image_.height());
  for (int y = top; y < bottom; ++y) {
    QRgb* row = reinterpret_cast<QRgb*>(image_.scanLine(y));
    std::fill(row + left, row + std::max(left, right), colour);
  }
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

// Wide pens are solid with round ends and joins, and keep both end points.
void Canvas::wideLines(const QPoint* points, int count) {
  QPainter& p = painter();
  p.setPen(QPen(toQColor(pen.colour), pen.width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
  p.drawPolyline(points, count);
}

void Canvas::lineTo(int x, int y) {
  const QPoint to(x, y);
  if (pen.width > 1) {
    const QPoint ends[] = {at_, to};
    wideLines(ends, 2);
  } else {
    thinLine(at_, to);
  }
  at_ = to;
}

void Canvas::polyline(std::initializer_list<QPoint> points) {
  if (points.size() < 2) return;
  if (pen.width > 1) {
    wideLines(points.begin(), int(points.size()));
    return;
  }
  const int phase = dashPhase_;
  dashPhase_ = 0;
  for (auto p = points.begin() + 1; p != points.end(); ++p) thinLine(*(p - 1), *p);
  dashPhase_ = phase;
}

void Canvas::rectangle(int x1, int y1, int x2, int y2) {
  const int left = std::min(x1, x2), right = std::max(x1, x2);
  const int top = std::min(y1, y2), bottom = std::max(y1, y2);
  if (left == right || top == bottom) return;
  switch (brush.style) {
    case BrushStyle::Solid: fill(left, top, right, bottom, toRgb(brush.colour)); break;
    case BrushStyle::DiagCross:
      painter().fillRect(QRect(left, top, right - left, bottom - top),
                         QBrush(toQColor(brush.colour), Qt::DiagCrossPattern));
      break;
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

int Canvas::textWidth(const QString& text) { return metrics().horizontalAdvance(text); }

int Canvas::textHeight(const QString&) { return metrics().height(); }

void Canvas::textOut(int x, int y, const QString& text) {
  if (text.isEmpty()) return;
  const QFontMetrics& m = metrics();
  if (brush.style == BrushStyle::Solid)
    fill(x, y, x + m.horizontalAdvance(text), y + m.height(), toRgb(brush.colour));
  QPainter& p = painter();
  p.setFont(font_);
  p.setPen(toQColor(font.colour));
  p.drawText(x, y + m.ascent(), text);
}

QImage Canvas::takeImage() && {
  painter_.reset();
  return std::move(image_);
}

}  // namespace platform

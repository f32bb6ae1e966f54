/*
 * Renders a text once, in black on white without antialiasing, and records each non-white pixel as
 * an offset from the cell's top left. The result is cached by font family, pixel size and text.
 * Reaching kMaxStamps clears the whole cache, which invalidates every reference handed out before.
 */
#include "platform/TextStamps.h"

#include <QFont>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>

#include <map>
#include <tuple>

namespace platform {
namespace {

constexpr std::size_t kMaxStamps = 512;  // far more than the graphs and printouts use

TextStamp render(const QString& family, int pixelSize, const QString& text) {
  QFont font(family);
  font.setStyleHint(QFont::SansSerif);
  font.setStyleStrategy(QFont::NoAntialias);
  font.setPixelSize(pixelSize);
  const QFontMetrics metrics(font);
  TextStamp stamp{metrics.horizontalAdvance(text), metrics.height(), {}};
  // Room round the cell for glyphs that overhang it.
  const int margin = stamp.height;
  QImage image(stamp.width + 2 * margin, stamp.height + 2 * margin, QImage::Format_RGB32);
  image.fill(Qt::white);
  {
    QPainter painter(&image);
    painter.setRenderHint(QPainter::TextAntialiasing, false);
    painter.setFont(font);
    painter.setPen(Qt::black);
    painter.drawText(margin, margin + metrics.ascent(), text);
  }
  for (int y = 0; y < image.height(); ++y) {
    const QRgb* row = reinterpret_cast<const QRgb*>(image.constScanLine(y));
    for (int x = 0; x < image.width(); ++x)
      if (row[x] != qRgb(255, 255, 255)) stamp.ink.emplace_back(x - margin, y - margin);
  }
  return stamp;
}

}  // namespace

const TextStamp& textStamp(int pixelSize, const QString& text) {
  using Key = std::tuple<QString, int, QString>;
  static std::map<Key, TextStamp> stamps;
  // The family is read on each call and is part of the key, so a change of application font
  // renders fresh stamps.
  const QString family = QGuiApplication::font().family();
  Key key{family, pixelSize, text};
  if (const auto at = stamps.find(key); at != stamps.end()) return at->second;
  if (stamps.size() >= kMaxStamps) stamps.clear();
  return stamps.emplace(std::move(key), render(family, pixelSize, text)).first->second;
}

}  // namespace platform

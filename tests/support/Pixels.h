#pragma once
// Reading drawn images in tests: a pixel's colour in the program's 0x00BBGGRR form, and
// which colours a box of pixels holds.

#include "platform/Canvas.h"

#include <QImage>
#include <QRect>

namespace testing_support {

inline platform::Colour colourAt(const QImage& image, int x, int y) {
  const QRgb p = image.pixel(x, y);
  return platform::Colour(qRed(p)) | platform::Colour(qGreen(p)) << 8 | platform::Colour(qBlue(p)) << 16;
}

// How many pixels of the box have the colour.
inline int countIn(const QImage& image, const QRect& box, platform::Colour colour) {
  int n = 0;
  for (int y = box.top(); y <= box.bottom(); ++y)
    for (int x = box.left(); x <= box.right(); ++x) n += colourAt(image, x, y) == colour;
  return n;
}

inline int countInRow(const QImage& image, int y, int left, int right, platform::Colour colour) {
  return countIn(image, QRect(QPoint(left, y), QPoint(right, y)), colour);
}

}  // namespace testing_support

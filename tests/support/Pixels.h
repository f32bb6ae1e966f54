#pragma once
// Reading drawn images in tests: a pixel's colour in the program's 0x00BBGGRR form, and
// which colours a box of pixels holds.

#include "platform/Canvas.h"

#include <QImage>
#include <QRect>

namespace testing_support {

// The named colours the drawings use, in the 0x00BBGGRR form.
inline constexpr platform::Colour kBlack = 0x000000;
inline constexpr platform::Colour kWhite = 0xFFFFFF;
inline constexpr platform::Colour kRed = 0x0000FF;
inline constexpr platform::Colour kLime = 0x00FF00;
inline constexpr platform::Colour kBlue = 0xFF0000;
inline constexpr platform::Colour kAqua = 0xFFFF00;
inline constexpr platform::Colour kYellow = 0x00FFFF;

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

#pragma once
// JPEG pictures decoded through libjpeg, so the splash does not depend on which Qt image
// plugins happen to be installed.

#include <QByteArray>
#include <QImage>

namespace platform {

// Baseline and progressive JPEGs in grey scale (Format_Grayscale8) or colour (Format_RGB888).
// Anything libjpeg cannot read cleanly gives a null image: empty, truncated or corrupt data,
// other formats, CMYK pictures, absurd sizes. Nothing is printed.
QImage decodeJpeg(const QByteArray& data);

}  // namespace platform

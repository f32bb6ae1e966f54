#include "platform/FixedPitchFont.h"

#include <QFontDatabase>
#include <QFontInfo>

namespace platform {

QFont fixedPitchFont(const QString& family, int pixelSize) {
  QFont font(family);
  font.setPixelSize(pixelSize);
  font.setStyleHint(QFont::TypeWriter);
  if (QFontInfo(font).fixedPitch()) return font;
  QFont fixed = QFontDatabase::systemFont(QFontDatabase::FixedFont);
  fixed.setPixelSize(pixelSize);
  return fixed;
}

}  // namespace platform

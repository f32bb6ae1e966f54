#pragma once
// The program's tables and reports are laid out in blanks for a fixed-pitch face such as
// "Lucida Console". Where that family is missing, the font system would pick a proportional
// face and the columns would drift: the system's fixed-pitch face stands in instead.

#include <QFont>
#include <QString>

namespace platform {

QFont fixedPitchFont(const QString& family, int pixelSize);

}  // namespace platform

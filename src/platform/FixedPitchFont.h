#pragma once
// The program's grids, the report preview and every print-out are laid out in blanks for a
// fixed-pitch face such as "Lucida Console". Which face they get must not depend on what the
// font system happens to offer for "monospace" on a machine (some desktops resolve it to a
// face with wider or taller glyphs than its neighbours), so one rule picks it:
// the face asked for when it is installed and fixed-pitch; else Liberation Mono, which the
// project installs; else the first face the font database calls fixed-pitch. A face the
// database reports as proportional is never chosen while a fixed-pitch one is installed.

#include <QFont>
#include <QString>
#include <QStringList>

namespace platform {

// The face the grids, the preview and the print-outs are laid out for.
inline constexpr char kLayoutFamily[] = "Lucida Console";

// The fixed-pitch face the project installs (fonts-liberation): its advance matches "Lucida
// Console", so the laid-out columns keep their widths.
inline constexpr char kProjectFixedPitchFamily[] = "Liberation Mono";

// The rule on its own: fixedPitchFamilies are the installed faces the font database calls
// fixed-pitch, in its order. Empty when there is none, and then `asked` stands.
QString chooseFixedPitchFamily(const QString& asked, const QStringList& fixedPitchFamilies);

// The installed faces the font system paints as fixed-pitch, in the font database's order.
QStringList installedFixedPitchFamilies();
// The rule over the installed fonts.
QString fixedPitchFamily(const QString& asked);

// The chosen face at a pixel size, for the grids.
QFont fixedPitchFont(const QString& family, int pixelSize);

}  // namespace platform

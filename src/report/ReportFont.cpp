/*
 * Turns the stored report font into the face, size and colour a print-out uses, and runs the font
 * dialog so a confirmed choice is stored only in that usable form.
 */
#include "report/ReportFont.h"

#include "platform/Canvas.h"
#include "platform/FixedPitchFont.h"

#include <algorithm>

namespace report {

QFont reportQFont(const ReportFont& font) {
  QFont face(platform::fixedPitchFamily(font.name));
  face.setPointSize(std::clamp(font.size, kSmallestReportPoints, kLargestReportPoints));
  return face;
}

QColor reportFontColour(const ReportFont& font) {
  return font.color < 0 ? QColor(Qt::black) : platform::toQColor(platform::Colour(font.color));
}

bool executeFontDialog(platform::Dialogs& dialogs, ReportFont& font) {
  const std::optional<QFont> choice = dialogs.fontDialog(reportQFont(font));
  if (!choice) return false;
  // The choice goes back through reportQFont, so 12.5 points rounds to 13, then clamps to 10.
  const QFont usable = reportQFont({choice->family(), qRound(choice->pointSizeF()), font.color});
  font.name = usable.family();
  font.size = usable.pointSize();
  return true;
}

}  // namespace report

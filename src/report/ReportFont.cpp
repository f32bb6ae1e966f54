#include "report/ReportFont.h"

#include "platform/Canvas.h"
#include "platform/FixedPitchFont.h"

#include <algorithm>

namespace report {

QFont ReportQFont(const ReportFont& font) {
  QFont face(platform::fixedPitchFamily(font.name));
  face.setPointSize(std::clamp(font.size, kSmallestReportPoints, kLargestReportPoints));
  return face;
}

QColor ReportFontColour(const ReportFont& font) {
  return font.color < 0 ? QColor(Qt::black) : platform::toQColor(platform::Colour(font.color));
}

bool ExecuteFontDialog(platform::Dialogs& dialogs, ReportFont& font) {
  const std::optional<QFont> choice = dialogs.fontDialog(ReportQFont(font));
  if (!choice) return false;
  const QFont usable = ReportQFont({choice->family(), qRound(choice->pointSizeF()), font.color});
  font.name = usable.family();
  font.size = usable.pointSize();
  return true;
}

}  // namespace report

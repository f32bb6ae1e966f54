#include "platform/FixedPitchFont.h"

#include <QFontDatabase>
#include <QFontInfo>

namespace platform {
namespace {

QString withoutFoundry(const QString& family) {
  const qsizetype bracket = family.indexOf(QLatin1String(" ["));
  return bracket < 0 ? family : family.left(bracket);
}

}  // namespace

// A face counts when the font system paints that very face for its name: the database also
// lists generic names ("Monospace") that it calls fixed-pitch but that resolve to whatever
// the machine's configuration says, proportional or not.
QStringList installedFixedPitchFamilies() {
  QStringList fixed;
  for (const QString& listed : QFontDatabase::families()) {
    if (!QFontDatabase::isFixedPitch(listed)) continue;
    const QString family = withoutFoundry(listed);
    const QString painted = QFontInfo(QFont(listed)).family();
    if (painted.compare(family, Qt::CaseInsensitive) != 0 || !QFontDatabase::isFixedPitch(painted)) continue;
    if (!fixed.contains(family, Qt::CaseInsensitive)) fixed << family;
  }
  return fixed;
}

QString chooseFixedPitchFamily(const QString& asked, const QStringList& fixedPitchFamilies) {
  const QString trimmed = asked.trimmed();
  for (const QString& family : fixedPitchFamilies)
    if (!trimmed.isEmpty() && family.compare(trimmed, Qt::CaseInsensitive) == 0) return family;
  const QString project = QString::fromLatin1(kProjectFixedPitchFamily);
  if (fixedPitchFamilies.contains(project, Qt::CaseInsensitive)) return project;
  if (!fixedPitchFamilies.isEmpty()) return fixedPitchFamilies.front();
  return asked;
}

QString fixedPitchFamily(const QString& asked) { return chooseFixedPitchFamily(asked, installedFixedPitchFamilies()); }

QFont fixedPitchFont(const QString& family, int pixelSize) {
  QFont font(fixedPitchFamily(family));
  font.setPixelSize(pixelSize);
  font.setStyleHint(QFont::TypeWriter);
  return font;
}

}  // namespace platform

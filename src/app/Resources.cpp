#include "app/Resources.h"

#include <QDir>
#include <QFile>

static void registerVelmoraResources() { Q_INIT_RESOURCE(velmora); }

namespace app {

void RegisterResources() {
  static const bool done = (registerVelmoraResources(), true);
  (void)done;
}

void SeedSettingsFolder(const QString& folder) {
  RegisterResources();
  const std::pair<const char*, const char*> files[] = {
      {":/marks/", "tick.bmp"}, {":/marks/", "cross.bmp"}, {":/marks/", "fill.bmp"}, {":/settings/", "Default.KRC"}};
  for (const auto& [prefix, name] : files) {
    const QString target = QDir(folder).filePath(QString::fromLatin1(name));
    if (QFile::exists(target)) continue;
    if (QFile::copy(QString::fromLatin1(prefix) + QString::fromLatin1(name), target))
      QFile::setPermissions(target, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::ReadOther);
  }
}

}  // namespace app

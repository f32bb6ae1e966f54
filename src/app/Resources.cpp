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
  for (const char* name : {"tick.bmp", "cross.bmp", "fill.bmp"}) {
    const QString target = QDir(folder).filePath(QString::fromLatin1(name));
    if (QFile::exists(target)) continue;
    if (QFile::copy(QStringLiteral(":/marks/") + QString::fromLatin1(name), target))
      QFile::setPermissions(target, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::ReadOther);
  }
}

}  // namespace app

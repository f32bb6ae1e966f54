#include "app/Resources.h"

#include "platform/Folders.h"

#include <QDir>
#include <QFile>

static void registerVelmoraResources() { Q_INIT_RESOURCE(velmora); }

namespace app {
namespace {

// Copies source to name in folder unless the folder already has that name in any spelling.
void copyWhenMissing(const QString& source, const QString& folder, const QString& name) {
  if (!platform::findFileIgnoringCase(folder, name).isEmpty()) return;
  const QString target = QDir(folder).filePath(name);
  if (QFile::copy(source, target))
    QFile::setPermissions(target, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::ReadOther);
}

}  // namespace

void RegisterResources() {
  static const bool done = (registerVelmoraResources(), true);
  (void)done;
}

void SeedSettingsFolder(const QString& folder) {
  RegisterResources();
  for (const char* mark : {"tick.bmp", "cross.bmp", "fill.bmp"})
    copyWhenMissing(QStringLiteral(":/marks/") + QLatin1String(mark), folder, QString::fromLatin1(mark));
  const QString defaults = QStringLiteral("Default.KRC");
  copyWhenMissing(QStringLiteral(":/settings/") + defaults, folder, defaults);
  // A new user starts on the default settings, as an installation would ship them, instead
  // of on a read error.
  const QString installedDefaults = platform::findFileIgnoringCase(folder, defaults);
  if (!installedDefaults.isEmpty())
    copyWhenMissing(QDir(folder).filePath(installedDefaults), folder, QStringLiteral("Startup.KRC"));
}

}  // namespace app

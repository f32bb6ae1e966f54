#include "app/Resources.h"

#include "app/ConfigurationFile.h"
#include "platform/AtomicFile.h"
#include "platform/Folders.h"

#include <QDir>
#include <QFile>

#include <stdexcept>

static void registerVelmoraResources() { Q_INIT_RESOURCE(velmora); }

namespace app {
namespace {

void permitAsShipped(const QString& file) {
  QFile::setPermissions(file, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::ReadOther);
}

// Copies source to name in folder unless the folder already has that name in any spelling.
void copyWhenMissing(const QString& source, const QString& folder, const QString& name) {
  if (!platform::findFileIgnoringCase(folder, name).isEmpty()) return;
  const QString target = QDir(folder).filePath(name);
  if (QFile::copy(source, target)) permitAsShipped(target);
}

// The same for a configuration file of the folder itself, read as every configuration file
// is: a plain copy of a FIFO would wait for a writer for ever, and one of a device never end.
// One that cannot be read is not copied, and start-up reports the startup file as missing.
void copyConfigurationWhenMissing(const QString& source, const QString& folder, const QString& name) {
  if (!platform::findFileIgnoringCase(folder, name).isEmpty()) return;
  const auto bytes = ConfigurationReader::readFile(source);
  if (!bytes) return;
  const QString target = QDir(folder).filePath(name);
  try {
    platform::writeFileAtomically(target, *bytes);
  } catch (const std::runtime_error&) {
    return;
  }
  permitAsShipped(target);
}

}  // namespace

void registerResources() {
  static const bool done = (registerVelmoraResources(), true);
  (void)done;
}

void seedSettingsFolder(const QString& folder) {
  registerResources();
  for (const char* mark : {kTickFile, kCrossFile, kFillFile})
    copyWhenMissing(QStringLiteral(":/marks/") + QLatin1String(mark), folder, QString::fromLatin1(mark));
  copyWhenMissing(QStringLiteral(":/settings/") + kDefaultConfiguration, folder, kDefaultConfiguration);
  // A new user starts on the default settings, as an installation would ship them, instead
  // of on a read error.
  const QString installedDefaults = platform::findFileIgnoringCase(folder, kDefaultConfiguration);
  if (!installedDefaults.isEmpty())
    copyConfigurationWhenMissing(QDir(folder).filePath(installedDefaults), folder, kStartupConfiguration);
}

}  // namespace app

#include "platform/Folders.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

namespace platform {
namespace {

QString ensured(const QString& path) {
  QDir().mkpath(path);
  return path;
}

}  // namespace

QString settingsFolder() {
  return ensured(QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) +
                 QStringLiteral("/Velmora"));
}

QString dataFolder() {
  return ensured(QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation) +
                 QStringLiteral("/Velmora"));
}

QString resolveBareName(const QString& name) {
  if (name.contains(QLatin1Char('/')) || QFileInfo::exists(name)) return name;
  const QStringList entries = QDir::current().entryList(QDir::Files | QDir::Hidden | QDir::System);
  for (const QString& entry : entries)
    if (entry.compare(name, Qt::CaseInsensitive) == 0) return entry;
  return name;
}

}  // namespace platform

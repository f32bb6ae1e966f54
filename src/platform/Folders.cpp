#include "platform/Folders.h"

#include <QDir>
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

}  // namespace platform

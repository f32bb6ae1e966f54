/*
 * Builds the program's settings and data folder paths from Qt's standard locations and creates
 * each folder, with any missing parents, whenever its path is asked for. It also resolves a bare
 * file name to a file in the settings folder, matching the name regardless of letter case.
 */
#include "platform/Folders.h"

#include <QDir>
#include <QFile>
#include <QStandardPaths>

#include <algorithm>
#include <filesystem>
#include <system_error>

namespace platform {
namespace {

QString settingsFolderPath() {
  return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) + QStringLiteral("/Velmora");
}

// Creates the folder with any missing parents; the reason when that fails.
QString makeFolder(const QString& path) {
  std::error_code error;
  std::filesystem::create_directories(QFile::encodeName(path).toStdString(), error);
  // An empty result means the folder exists or was created.
  return error ? QString::fromLocal8Bit(error.message()) : QString();
}

// The failure reason is dropped here; settingsFolderError gives it to callers that need it.
QString ensured(const QString& path) {
  makeFolder(path);
  return path;
}

}  // namespace

QString settingsFolder() { return ensured(settingsFolderPath()); }

QString settingsFolderError() { return makeFolder(settingsFolderPath()); }

QString dataFolder() {
  return ensured(QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation) + QStringLiteral("/Velmora"));
}

QString findFileIgnoringCase(const QString& folder, const QString& name) {
  // Hidden and System let dot-files and special entries match too. Sorting is left to the pick
  // below.
  QStringList matches = QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::System, QDir::NoSort);
  matches.removeIf([&](const QString& entry) { return entry.compare(name, Qt::CaseInsensitive) != 0; });
  if (matches.isEmpty()) return {};
  // The smallest name by QString ordering, so the pick never depends on directory order: with
  // "Startup.KRC" and "startup.KRC" both present, "Startup.KRC" wins, since 'S' sorts before 's'.
  return *std::min_element(matches.cbegin(), matches.cend());
}

QString resolveBareName(const QString& name) {
  // Any slash counts as a folder part, relative or absolute.
  if (name.contains(QLatin1Char('/'))) return name;
  const QString folder = settingsFolder();
  const QString found = findFileIgnoringCase(folder, name);
  return QDir(folder).filePath(found.isEmpty() ? name : found);
}

}  // namespace platform

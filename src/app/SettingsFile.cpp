/*
 * Reads and writes the program settings in the Data section of an INI file. LoadSettings starts
 * each value from ProgramSettings' defaults and takes the file's value where present; the report
 * number falls back to the caller's current one instead. SaveSettings loads the file first, so
 * keys it does not write are kept, then sets its five keys and saves.
 */
#include "app/SettingsFile.h"

#include "platform/Folders.h"
#include "platform/IniFile.h"
#include "platform/SingleLineText.h"

namespace app {
namespace {

// Load and save share these names, so renaming one changes both sides.
const QString Section = QStringLiteral("Data");
const QString ComPortKey = QStringLiteral("comport");
const QString FontSizeKey = QStringLiteral("fontsize");
const QString FontColorKey = QStringLiteral("fontcolor");
const QString FontNameKey = QStringLiteral("fontname");
const QString ReportNumberKey = QStringLiteral("reportno");

}  // namespace

QString settingsFilePath() { return platform::resolveBareName(QString::fromLatin1(SettingsFileName)); }

ProgramSettings LoadSettings(const QString& path, std::int32_t currentReportNumber, QString* readError) {
  const auto ini = platform::IniFile::load(path);
  // The read error is stored only when a pointer is given; settings are still returned, built from
  // the defaults wherever the file gave nothing.
  if (readError) *readError = ini.readError();
  const ProgramSettings defaults;
  ProgramSettings s;
  // The port number is a byte: 260 names port 4.
  s.comPort = std::uint8_t(ini.readInteger(Section, ComPortKey, defaults.comPort) & 0xFF);
  s.font.size = ini.readInteger(Section, FontSizeKey, defaults.font.size);
  s.font.color = ini.readInteger(Section, FontColorKey, defaults.font.color);
  // A name the file could not store again would make every later save fail.
  s.font.name = platform::singleLineText(ini.readString(Section, FontNameKey).value_or(defaults.font.name));
  // A file without the key leaves the caller's report number as it is, not reset to the default.
  s.reportNumber = ini.readInteger(Section, ReportNumberKey, currentReportNumber);
  return s;
}

void SaveSettings(const QString& path, const ProgramSettings& settings) {
  // Loaded first so that other sections and keys survive the save.
  auto ini = platform::IniFile::load(path);
  ini.setInteger(Section, ComPortKey, settings.comPort);
  ini.setInteger(Section, FontSizeKey, settings.font.size);
  ini.setInteger(Section, FontColorKey, settings.font.color);
  ini.setString(Section, FontNameKey, settings.font.name);
  ini.setInteger(Section, ReportNumberKey, settings.reportNumber);
  ini.save();
}

}  // namespace app

#pragma once
// The settings file "KR5800.INI": what survives from one run to the next besides the test
// settings, namely the port number, the report and printer font and the last report number.
// Everything lives in section "Data" of an initialisation file (platform::IniFile).

#include "report/ReportFont.h"

#include <QString>

#include <cstdint>

namespace app {

inline constexpr char SettingsFileName[] = "KR5800.INI";

// The settings file in the settings folder, found by the rule of every bare file name
// (platform::resolveBareName): an existing file whose name differs only in case is that file.
QString settingsFilePath();

using report::ReportFont;

struct ProgramSettings {
  std::uint8_t comPort = 1;
  ReportFont font;
  std::int32_t reportNumber = 0;

  friend bool operator==(const ProgramSettings&, const ProgramSettings&) = default;
};

// Missing file, section or key, or a value that is not a whole number: that key's default.
// A file that cannot be read (also one that is no plain file, or is longer than
// platform::IniFile::kMaxFileBytes) gives every default; it is read without waiting.
// The report number defaults to the one the program holds already. The face name comes
// without control characters, which the file could not store again. When the file exists but
// cannot be read, readError (if given) gets the reason; otherwise it is emptied.
ProgramSettings LoadSettings(const QString& path, std::int32_t currentReportNumber, QString* readError = nullptr);

// Writes the five keys in one file update, keeping every other key and section. Throws
// std::runtime_error when the file cannot be written, or exists and cannot be read (its
// other contents would be lost); the file is then left as it was.
void SaveSettings(const QString& path, const ProgramSettings& settings);

}  // namespace app

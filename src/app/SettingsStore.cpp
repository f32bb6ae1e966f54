/*
 * Reads the kept settings at start and writes them, with the startup configuration, at each save.
 * Loading notes whether the folder and the file can be used, and that decides whether later saves
 * run. writeSettings tries the settings file, then the configuration regardless, and reports only
 * the first of a run of failures.
 */
#include "app/SettingsStore.h"

#include "app/ConfigurationFiles.h"
#include "platform/Folders.h"

#include <cstdio>
#include <exception>

namespace app {

void SettingsStore::LoadSettings() {
  folderError_ = platform::settingsFolderError();
  if (!folderError_.isEmpty())
    dialogs_.showWarning(QStringLiteral("The settings folder %1 cannot be created: %2. Settings will not be saved.")
                             .arg(platform::settingsFolder(), folderError_));
  QString unreadable;
  // The current ReportNumber is the default, so a file without that key keeps the number already
  // held.
  const ProgramSettings s = app::LoadSettings(settingsFilePath(), ReportNumber, &unreadable);
  // Told now, not first at the close: the program runs on defaults, and leaves the file alone.
  settingsFileUnreadable_ = !unreadable.isEmpty();
  if (settingsFileUnreadable_)
    dialogs_.showWarning(QStringLiteral("The settings file %1 cannot be read. %2 The default settings are used, "
                                        "and the file is left as it is.")
                             .arg(settingsFilePath(), unreadable));
  link_.ComPortNumber = s.comPort;
  link_.OpenComPort(link_.ComPortNumber);
  FontDialog1 = s.font;
  ReportNumber = s.reportNumber;
}

void SettingsStore::chooseFont() {
  report::executeFontDialog(dialogs_, FontDialog1);
  SaveSettings();
}

void SettingsStore::SaveSettings() {
  // A close calls writeSettings itself, so saving here as well would write twice.
  if (!scheduler_.closing()) writeSettings();
}

void SettingsStore::writeSettings(Report report) {
  if (!savesAllowed_) return;
  // The startup configuration is written also when the settings file failed.
  QString failure;
  try {
    // An unreadable file is never rewritten, because its other keys and sections would be lost.
    if (!settingsFileUnreadable_)
      app::SaveSettings(settingsFilePath(), {link_.ComPortNumber, FontDialog1, ReportNumber});
  } catch (const std::exception& e) {
    failure = QString::fromLocal8Bit(e.what());
  }
  const bool configurationWritten = configurations_.writeStartupConfiguration();
  if (failure.isEmpty() && configurationWritten) {
    errorReported_ = false;
    return;
  }
  // Later failures stay silent until a save that fully succeeds clears the flag.
  if (errorReported_) return;
  errorReported_ = true;
  if (report == Report::StandardError) {
    // If the settings file is written but the configuration is not, failure stays empty, so the
    // configuration's error text is printed.
    const QString text = failure.isEmpty() ? ConfigurationFiles::kWriteError : failure;
    static_cast<void>(std::fputs((text + u'\n').toLocal8Bit().constData(), stderr));
  } else if (!failure.isEmpty()) {
    dialogs_.showStandardError(failure);
  } else {
    dialogs_.showMessage(ConfigurationFiles::kWriteError);
  }
}

}  // namespace app

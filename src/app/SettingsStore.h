#pragma once
// What the program keeps in its settings file besides the test settings: the port number,
// the report and printer font and the report number. Read once at start-up, written by every
// settings save together with the startup configuration.

#include "app/ConfigurationFiles.h"
#include "app/SettingsFile.h"
#include "link/SerialLink.h"
#include "platform/Dialogs.h"
#include "platform/Scheduler.h"
#include "report/ReportFont.h"
#include "testctl/TestHosts.h"

#include <QString>

#include <cstdint>

namespace app {

class SettingsStore final : public testctl::StoredSettings, public report::ReportFontChoice {
public:
  SettingsStore(platform::Scheduler& scheduler, platform::Dialogs& dialogs, seriallink::SerialLink& link,
                ConfigurationFiles& configurations)
      : scheduler_(scheduler), dialogs_(dialogs), link_(link), configurations_(configurations) {}

  // Reads the settings file and opens the port. A settings folder that cannot be created is
  // reported here, and then nothing is ever saved: the settings have no place to go. So is a
  // settings file that exists but cannot be read, which no save then replaces.
  void LoadSettings();
  // The startup configuration has been read: from now on saves may run. Before, an early exit
  // would overwrite both files with blank values.
  void startSaving() { savesAllowed_ = folderError_.isEmpty(); }

  // How a failed save is told: in a box, or, when there may be nobody to click it (a close
  // started by a signal or by the display), as one line on standard error in the box's words.
  enum class Report { Box, StandardError };

  // The settings file, then the startup configuration. Nothing once the program is closing
  // (the close saves them itself, with writeSettings). A failure is reported once, not at every
  // save, until a save succeeds again, and never stops the caller.
  void SaveSettings() override;
  void writeSettings(Report report = Report::Box);

  void advanceReportNumber() override { ReportNumber = std::int32_t(std::uint32_t(ReportNumber) + 1u); }

  // Report Font, Printer Font and the preview's Font: FontDialog1, then a settings save
  // whether the dialog was confirmed or cancelled.
  void chooseFont() override;

  ReportFont FontDialog1;  // the report and printer font
  std::int32_t ReportNumber = 0;

private:
  platform::Scheduler& scheduler_;
  platform::Dialogs& dialogs_;
  seriallink::SerialLink& link_;
  ConfigurationFiles& configurations_;  // the startup configuration is one of them
  bool savesAllowed_ = false;
  bool errorReported_ = false;
  bool settingsFileUnreadable_ = false;
  QString folderError_;  // why the settings folder cannot be used; empty when it can
};

}  // namespace app

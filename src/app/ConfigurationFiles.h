#pragma once
// Configuration files on the main window's controls: a save copies the controls line by line,
// a load sets them back in the file's order, and every control it changes runs its handler,
// so a load lays the window out and sends the settings as the user's changes would. Also the
// three menu items and their two file dialogs, and the configuration beside a text report.

#include "analyser/Standard.h"
#include "app/ConfigurationFile.h"
#include "link/ModeReset.h"
#include "platform/Dialogs.h"
#include "report/ReportConfigurations.h"
#include "testctl/FlickerPanel.h"
#include "testctl/HarmonicsPanel.h"

#include <QByteArray>
#include <QString>

#include <optional>

class QWidget;
namespace Ui {
class TKR5800form;
}

namespace app {

class ConfigurationFiles final : public report::ReportConfigurations {
public:
  static inline const QString kReadError = QStringLiteral("Configuration File Read Error");
  static inline const QString kWriteError = QStringLiteral("Configuration File Write Error");

  // What Restore Default Settings lays out and repaints once the file is loaded.
  struct Layout {
    testctl::HarmonicsPanel& harmonics;
    testctl::FlickerPanel& flicker;
    QWidget& client;
  };
  // modeReset: the reset that follows the standard line of every load.
  ConfigurationFiles(Ui::TKR5800form& controls, platform::Dialogs& dialogs, seriallink::ModeReset& modeReset,
                     Layout layout);

  // Neither passes an error on: each tells its own failure with a message box.
  void SaveConfigFile(const QString& FileName);
  void LoadConfigFile(const QString& FileName);
  // The same save without the message box; false when the file could not be written.
  bool writeConfigFile(const QString& FileName);
  // The startup configuration, as every settings save writes it.
  bool writeStartupConfiguration() { return writeConfigFile(kSavedStartupConfiguration); }
  // Sets the controls from a file already read.
  void loadConfiguration(ConfigurationReader& reader);
  // The same from a file's bytes read earlier; none when they could not be read.
  void loadConfiguration(const std::optional<QByteArray>& configuration) override;
  // A configuration read earlier, written back unchanged.
  void SaveConfigFile(const QString& FileName, const QByteArray& configuration);

  // report::ReportConfigurations
  void saveConfiguration(const QString& path) override { SaveConfigFile(path); }
  void writeConfiguration(const QString& path, const QByteArray& configuration) override {
    SaveConfigFile(path, configuration);
  }
  std::optional<QByteArray> readConfiguration(const QString& path) override {
    return ConfigurationReader::readFile(path);
  }

  void SaveCurrentConfiguration1Click();
  void LoadConfiguration1Click();
  void RestoreDefaultSettings1Click();

  // Both start in the data folder, on the name last chosen in them.
  platform::FileDialog OpenDialog3;  // Load Configuration
  platform::FileDialog SaveDialog3;  // Save Current Configuration

private:
  analyser::Standard chosenStandard() const;

  Ui::TKR5800form& ui_;
  platform::Dialogs& dialogs_;
  seriallink::ModeReset& modeReset_;
  Layout layout_;
};

}  // namespace app

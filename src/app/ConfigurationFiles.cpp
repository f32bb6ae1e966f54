/*
 * Binds the main window's controls to configuration files. writeConfigFile lists 33 line texts in
 * a fixed order and writes them atomically, and loadConfiguration reads the same order back
 * through a ConfigurationReader, setting each control so that its handler runs. The menu handlers
 * pick a name through the two file dialogs; the report side reaches the same code through the
 * ReportConfigurations overrides. A line's meaning is only its position, so save and load must
 * change together.
 */
#include "app/ConfigurationFiles.h"

#include "controls/ChosenSettings.h"
#include "platform/AtomicFile.h"
#include "platform/ControlEvents.h"
#include "platform/Folders.h"
#include "platform/Numbers.h"
#include "platform/RadioGroup.h"

#include "ui_KR5800main.h"

#include <QWidget>

namespace app {
namespace {

QString index(int i) { return QString::number(i); }

// A stored index is reduced to its low 8 bits: -1 comes back as 255, which leaves a list
// without a selection and puts a radio group on its last button.
int listIndex(std::int32_t stored, int count) {
  const int i = stored & 0xFF;
  // Past the list's end, e.g. 9 in a five-item list, the result is -1, no selection.
  return i < count ? i : -1;
}
// A group with buttons always keeps one: 7 in a three-button group clamps to 2; only an empty
// group gets -1.
int groupIndex(std::int32_t stored, int count) {
  const int i = stored & 0xFF;
  return count == 0 ? -1 : std::min(i, count - 1);
}

platform::Dialogs::FileChoice configurationFileChoice() {
  return {QStringLiteral("KR5800 Configuration Files"), QString(), QStringLiteral("KR5800 Configuration Files (*.KRC)"),
          QStringLiteral("KRC")};
}

}  // namespace

analyser::Standard ConfigurationFiles::chosenStandard() const { return controls::chosenStandard(ui_.ComboBox1); }

ConfigurationFiles::ConfigurationFiles(Ui::TKR5800form& controls, platform::Dialogs& dialogs,
                                       seriallink::ModeReset& modeReset, Layout layout)
    : OpenDialog3(configurationFileChoice()),
      SaveDialog3(configurationFileChoice()),
      ui_(controls),
      dialogs_(dialogs),
      modeReset_(modeReset),
      layout_(layout) {}

bool ConfigurationFiles::writeConfigFile(const QString& FileName) {
  auto& u = ui_;
  const QStringList lines{kConfigurationTitle,
                          index(u.ComboBox1->currentIndex()),
                          u.Edit1->text(),
                          u.Edit2->text(),
                          u.Edit5->text(),
                          u.Edit7->text(),
                          u.Edit10->text(),
                          u.Edit13->text(),
                          u.Edit14->text(),
                          u.Edit15->text(),
                          index(u.RadioGroup1->itemIndex()),
                          index(u.RadioGroup2->itemIndex()),
                          index(u.RadioGroup5->itemIndex()),
                          index(u.RadioGroup11->itemIndex()),
                          index(u.ComboBox2->currentIndex()),
                          index(u.ComboBox3->currentIndex()),
                          index(u.ComboBox4->currentIndex()),
                          index(u.ComboBox5->currentIndex()),
                          index(u.ComboBox6->currentIndex()),
                          index(u.ComboBox7->currentIndex()),
                          configurationTick(u.RadioButton1->isChecked()),
                          configurationTick(u.RadioButton2->isChecked()),
                          configurationTick(u.CheckBox1->isChecked()),
                          configurationTick(u.CheckBox2->isChecked()),
                          configurationTick(u.CheckBox3->isChecked()),
                          configurationTick(u.CheckBox4->isChecked()),
                          configurationTick(u.CheckBox5->isChecked()),
                          configurationTick(u.CheckBox6->isChecked()),
                          configurationTick(u.CheckBox7->isChecked()),
                          index(u.ComboBox8->currentIndex()),
                          index(u.ComboBox1->currentIndex()),
                          u.Edit6->text(),
                          u.Edit3->text()};
  try {
    // Only this path resolves a bare name; the byte-copy overload below writes to the name as
    // given.
    platform::writeFileAtomically(platform::resolveBareName(FileName), formatConfiguration(lines));
    return true;
  } catch (const std::exception&) {
    return false;  // the old file stays as it was
  }
}

void ConfigurationFiles::SaveConfigFile(const QString& FileName) {
  if (!writeConfigFile(FileName)) dialogs_.showMessage(kWriteError);
}

void ConfigurationFiles::SaveConfigFile(const QString& FileName, const QByteArray& configuration) {
  try {
    platform::writeFileAtomically(FileName, configuration);
  } catch (const std::exception&) {
    dialogs_.showMessage(kWriteError);
  }
}

void ConfigurationFiles::LoadConfigFile(const QString& FileName) {
  // The whole file is read before any control changes.
  loadConfiguration(ConfigurationReader::readFile(platform::resolveBareName(FileName)));
}

void ConfigurationFiles::loadConfiguration(const std::optional<QByteArray>& configuration) {
  if (!configuration) {
    // Unreadable bytes change no control.
    dialogs_.showMessage(kReadError);
    return;
  }
  ConfigurationReader reader(*configuration);
  loadConfiguration(reader);
}

void ConfigurationFiles::loadConfiguration(ConfigurationReader& r) {
  auto& u = ui_;
  try {
    r.skipLine();
    // Text that is not a whole number selects the first standard instead of stopping the load.
    const auto standard = platform::parseWholeNumber(r.readText());
    u.ComboBox1->setCurrentIndex(standard ? listIndex(*standard, u.ComboBox1->count()) : 0);
    // The reset comes after the standard is set and before any other control changes.
    modeReset_.ResetMeasurementMode();
    for (QLineEdit* edit : {u.Edit1, u.Edit2, u.Edit5, u.Edit7, u.Edit10, u.Edit13, u.Edit14, u.Edit15})
      edit->setText(r.readText());
    for (platform::RadioGroup* group : {u.RadioGroup1, u.RadioGroup2, u.RadioGroup5, u.RadioGroup11}) {
      // A line that is not a whole number throws here and ends the load with the earlier controls
      // already changed.
      const std::int32_t stored = r.readNumber();
      group->setItemIndex(groupIndex(stored, int(group->items().size())));
    }
    // ComboBox4's stored value is still read, so the lines after it stay in step.
    for (QComboBox* list : {u.ComboBox2, u.ComboBox3, u.ComboBox4, u.ComboBox5, u.ComboBox6, u.ComboBox7}) {
      const std::int32_t stored = r.readNumber();
      // The test method is always the 2002 edition.
      list->setCurrentIndex(list == u.ComboBox4 ? 1 : listIndex(stored, list->count()));
    }
    // The tick is always read but applied only under the flicker standard; otherwise RadioButton1
    // keeps its state.
    const bool continuous = r.readTick();
    if (chosenStandard() == analyser::Standard::Flicker) platform::setRadioButtonChecked(u.RadioButton1, continuous);
    // The saved RadioButton2 line is skipped, and the button is cleared whatever it held.
    r.skipLine();
    platform::setRadioButtonChecked(u.RadioButton2, false);
    const bool automatic = r.readTick();
    // One stored tick drives both CheckBox1 and CheckBox9, though only CheckBox1 is saved.
    u.CheckBox1->setChecked(automatic);
    u.CheckBox9->setChecked(automatic);
    for (QCheckBox* box : {u.CheckBox2, u.CheckBox3, u.CheckBox4, u.CheckBox5, u.CheckBox6, u.CheckBox7})
      box->setChecked(r.readTick());
    // The variant is read under every standard to keep the later lines aligned, but ComboBox8
    // changes only under harmonics.
    const std::int32_t variant = r.readNumber();
    if (chosenStandard() == analyser::Standard::Harmonics)
      u.ComboBox8->setCurrentIndex(listIndex(variant, u.ComboBox8->count()));
    // Skips the second copy of the standard.
    r.skipLine();
    u.Edit6->setText(r.readText());
    u.Edit3->setText(r.readText());
  } catch (const std::exception&) {
    // The load stops here; what the earlier lines set stays set.
    dialogs_.showMessage(kReadError);
  }
}

void ConfigurationFiles::SaveCurrentConfiguration1Click() {
  const QString name = dialogs_.getSaveFileName(SaveDialog3);
  if (!name.isEmpty()) SaveConfigFile(name);
}

void ConfigurationFiles::LoadConfiguration1Click() {
  const QString name = dialogs_.getOpenFileName(OpenDialog3);
  if (!name.isEmpty()) LoadConfigFile(name);
}

void ConfigurationFiles::RestoreDefaultSettings1Click() {
  if (dialogs_.askYesNo(QStringLiteral("Restore all Default Settings ?"), platform::Dialogs::Default::Yes)) {
    // A failed read shows the message and changes no control, yet the layout below is still
    // applied for the standard they already hold.
    LoadConfigFile(kDefaultConfiguration);
    // The layout of the standard the file chose, not always the harmonics one.
    if (chosenStandard() == analyser::Standard::Flicker) layout_.flicker.ApplyFlickerSettings();
    else layout_.harmonics.ApplyHarmonicsSettings();
  }
  // The repaint runs whether or not the user agreed.
  layout_.client.update();
}

}  // namespace app

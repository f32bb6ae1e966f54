// Configuration files on the main window's controls: a save copies the controls line by line,
// a load sets them back in the file's order, and every control it changes runs its handler.
#include "app/ConfigurationFile.h"
#include "app/KR5800main.h"
#include "platform/AtomicFile.h"
#include "platform/ControlEvents.h"
#include "platform/Folders.h"
#include "platform/Numbers.h"
#include "platform/RadioGroup.h"
#include "report/preview.h"

#include "ui_KR5800main.h"

namespace app {
namespace {

const QString kReadError = QStringLiteral("Configuration File Read Error");
const QString kWriteError = QStringLiteral("Configuration File Write Error");

QString index(int i) { return QString::number(i); }

// A stored index is reduced to its low 8 bits: -1 comes back as 255, which leaves a list
// without a selection and puts a radio group on its last button.
int listIndex(std::int32_t stored, int count) {
  const int i = stored & 0xFF;
  return i < count ? i : -1;
}
int groupIndex(std::int32_t stored, int count) {
  const int i = stored & 0xFF;
  return count == 0 ? -1 : std::min(i, count - 1);
}

}  // namespace

bool TKR5800form::WriteConfigFile(const QString& FileName) {
  auto& u = *ui_;
  const QStringList lines{
      kConfigurationTitle, index(u.ComboBox1->currentIndex()), u.Edit1->text(), u.Edit2->text(), u.Edit5->text(),
      u.Edit7->text(), u.Edit10->text(), u.Edit13->text(), u.Edit14->text(), u.Edit15->text(),
      index(u.RadioGroup1->itemIndex()), index(u.RadioGroup2->itemIndex()), index(u.RadioGroup5->itemIndex()),
      index(u.RadioGroup11->itemIndex()), index(u.ComboBox2->currentIndex()), index(u.ComboBox3->currentIndex()),
      index(u.ComboBox4->currentIndex()), index(u.ComboBox5->currentIndex()), index(u.ComboBox6->currentIndex()),
      index(u.ComboBox7->currentIndex()), configurationTick(u.RadioButton1->isChecked()),
      configurationTick(u.RadioButton2->isChecked()), configurationTick(u.CheckBox1->isChecked()),
      configurationTick(u.CheckBox2->isChecked()), configurationTick(u.CheckBox3->isChecked()),
      configurationTick(u.CheckBox4->isChecked()), configurationTick(u.CheckBox5->isChecked()),
      configurationTick(u.CheckBox6->isChecked()), configurationTick(u.CheckBox7->isChecked()),
      index(u.ComboBox8->currentIndex()), index(u.ComboBox1->currentIndex()), u.Edit6->text(), u.Edit3->text()};
  try {
    platform::writeFileAtomically(platform::resolveBareName(FileName), formatConfiguration(lines));
    return true;
  } catch (const std::exception&) {
    return false;  // the old file stays as it was
  }
}

void TKR5800form::SaveConfigFile(const QString& FileName) {
  if (!WriteConfigFile(FileName)) services_.dialogs.showMessage(kWriteError);
}

void TKR5800form::LoadConfigFile(const QString& FileName) {
  // The whole file is read before any control changes.
  auto reader = ConfigurationReader::open(platform::resolveBareName(FileName));
  if (!reader) {
    services_.dialogs.showMessage(kReadError);
    return;
  }
  LoadConfiguration(*reader);
}

void TKR5800form::LoadConfiguration(ConfigurationReader& r) {
  auto& u = *ui_;
  try {
    r.skipLine();
    const auto standard = platform::parseWholeNumber(r.readText());
    u.ComboBox1->setCurrentIndex(standard ? listIndex(*standard, u.ComboBox1->count()) : 0);
    ResetMeasurementMode();
    for (QLineEdit* edit : {u.Edit1, u.Edit2, u.Edit5, u.Edit7, u.Edit10, u.Edit13, u.Edit14, u.Edit15})
      edit->setText(r.readText());
    for (platform::RadioGroup* group : {u.RadioGroup1, u.RadioGroup2, u.RadioGroup5, u.RadioGroup11}) {
      const std::int32_t stored = r.readNumber();
      group->setItemIndex(groupIndex(stored, int(group->items().size())));
    }
    for (QComboBox* list : {u.ComboBox2, u.ComboBox3, u.ComboBox4, u.ComboBox5, u.ComboBox6, u.ComboBox7}) {
      const std::int32_t stored = r.readNumber();
      // The test method is always the 2002 edition.
      list->setCurrentIndex(list == u.ComboBox4 ? 1 : listIndex(stored, list->count()));
    }
    const bool continuous = r.readTick();
    if (u.ComboBox1->currentIndex() == 1) platform::SetRadioButtonChecked(u.RadioButton1, continuous);
    r.skipLine();
    platform::SetRadioButtonChecked(u.RadioButton2, false);
    const bool automatic = r.readTick();
    u.CheckBox1->setChecked(automatic);
    u.CheckBox9->setChecked(automatic);
    for (QCheckBox* box : {u.CheckBox2, u.CheckBox3, u.CheckBox4, u.CheckBox5, u.CheckBox6, u.CheckBox7})
      box->setChecked(r.readTick());
    const std::int32_t variant = r.readNumber();
    if (u.ComboBox1->currentIndex() == 0) u.ComboBox8->setCurrentIndex(listIndex(variant, u.ComboBox8->count()));
    r.skipLine();
    u.Edit6->setText(r.readText());
    u.Edit3->setText(r.readText());
  } catch (const std::exception&) {
    // The load stops here; what the earlier lines set stays set.
    services_.dialogs.showMessage(kReadError);
  }
}

void TKR5800form::SaveCurrentConfiguration1Click() {
  const QString name = services_.dialogs.getSaveFileName(SaveDialog3);
  if (!name.isEmpty()) SaveConfigFile(name);
}

void TKR5800form::LoadConfiguration1Click() {
  const QString name = services_.dialogs.getOpenFileName(OpenDialog3);
  if (!name.isEmpty()) LoadConfigFile(name);
}

void TKR5800form::RestoreDefaultSettings1Click() {
  if (services_.dialogs.askYesNo(QStringLiteral("Restore all Default Settings ?"))) {
    LoadConfigFile(QStringLiteral("Default.KRC"));
    // The layout of the standard the file chose, not always the harmonics one.
    if (ui_->ComboBox1->currentIndex() == 1) testControl_.ApplyFlickerSettings();
    else testControl_.ApplyHarmonicsSettings();
  }
  centralWidget()->update();
}

void TKR5800form::ReCallReport1Click() {
  const QString name = services_.dialogs.getOpenFileName(OpenDialog1);
  if (name.isEmpty()) return;
  // Read before anything changes: a file that cannot be read leaves the report alone.
  const QStringList lines = report::ReadTextReport(name);
  // The configuration beside the report is read now and kept with it: a save from the
  // preview onto the same name writes it back, not the settings of the moment.
  const auto configuration = ConfigurationReader::readFile(report::RecalledConfigurationName(name));
  Report.RecallReportLines(lines, configuration, model_);
  pviewClick();
  if (!configuration) {
    services_.dialogs.showMessage(kReadError);
    return;
  }
  ConfigurationReader reader(*configuration);
  LoadConfiguration(reader);
}

void TKR5800form::SaveReportConfigFile(const QString& FileName) {
  if (!Report.RecalledConfiguration) {
    SaveConfigFile(FileName);
    return;
  }
  try {
    platform::writeFileAtomically(FileName, *Report.RecalledConfiguration);
  } catch (const std::exception&) {
    services_.dialogs.showMessage(kWriteError);
  }
}

void TKR5800form::pviewClick() {
  report::Tpreviewform preview(this);
  preview.reportLines = [this] {
    const int last = CurrentReportChoice().classCByWaveform ? 40 : std::min<int>(Report.ReportLineCount, 80);
    QStringList lines;
    for (int i = 0; i <= last; ++i) lines << Report.ReportLines[std::size_t(i)];
    return lines;
  };
  preview.reportFont = [this] {
    QFont font(FontDialog1.name);
    font.setPointSize(FontDialog1.size);
    return font;
  };
  preview.onSaveText = guard_.wrap([this] { SaveTXTClick(); });
  preview.onSaveCsv = guard_.wrap([this] { SaveCSVClick(); });
  services_.dialogs.execDialog(preview);
}

platform::Dialogs::FileChoice TKR5800form::ConfigurationFileChoice() {
  return {QStringLiteral("KR5800 Configuration Files"), QString(), QStringLiteral("KR5800 Configuration Files (*.KRC)"),
          QStringLiteral("KRC")};
}

}  // namespace app

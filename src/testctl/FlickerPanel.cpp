/*
 * Lays out the flicker settings panel for the chosen test type and sensing method, and sends the
 * resulting settings to the analyser. Each handler checks the chosen standard first, sets the
 * duration text where it needs to, then calls ApplyFlickerSettings. That method clears the result
 * grids, shows the flicker widgets and hides the harmonics ones, applies the sensing layout, then
 * sends the flicker mode, the test settings and a readings request, in that order. The handlers
 * are connected through the event guard passed in.
 */
#include "testctl/FlickerPanel.h"

#include "controls/ChosenSettings.h"
#include "platform/ControlEvents.h"
#include "platform/RadioGroup.h"
#include "testctl/PanelControls.h"
#include "testctl/TestDurations.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

namespace testctl {

using analyser::Standard;

FlickerPanel::FlickerPanel(FlickerPanelControls controls, SettingsSender& sender, ReadingsRequest& readings,
                           const platform::EventGuard& guard, Parts parts)
    : ui_(controls), sender_(sender), readings_(readings), parts_(parts) {
  using namespace platform;
  // The subscript "lt" of "2 Hour Plt Test" goes right after the "P", wherever the font
  // ends it: placed for one font, it lands under "Test" in another.
  const QString caption = ui_.Label48->text();
  // This is the width, in the label's own font, of the caption up to and including its first 'P'.
  // With no 'P', indexOf gives -1, left(0) gives an empty prefix, and the width is zero.
  const int afterP = ui_.Label48->fontMetrics().horizontalAdvance(caption.left(caption.indexOf(QLatin1Char('P')) + 1));
  // The offset is measured from the label's left edge plus its left contents margin, so the
  // subscript starts where the P's advance ends.
  ui_.Label47->move(ui_.Label48->x() + ui_.Label48->contentsMargins().left() + afterP, ui_.Label47->y());
  onSurfaceClick(ui_.GroupBox1, guard, [this] { GroupBox1Click(); });
  onRadioButtonClick(ui_.RadioButton1, guard, [this] { RadioButton1Click(); });
  onRadioButtonClick(ui_.RadioButton2, guard, [this] { RadioButton2Click(); });
  onCheckBoxClick(ui_.CheckBox5, guard, [this] { CheckBox5Click(); });
  const auto limitChanged = [this] { flickerLimitChanged(); };
  onCheckBoxClick(ui_.CheckBox3, guard, limitChanged);
  onCheckBoxClick(ui_.CheckBox6, guard, limitChanged);
  onComboBoxClick(ui_.ComboBox2, guard, limitChanged);
  onComboBoxClick(ui_.ComboBox5, guard, limitChanged);
  onEditChange(ui_.Edit2, guard, limitChanged);
  // RadioGroup11 takes its handler through its onClick member rather than a helper, and it is
  // still wrapped by the guard.
  ui_.RadioGroup11->onClick = guard.wrap([this] { RadioGroup11Click(); });
}

Standard FlickerPanel::standard() const { return controls::chosenStandard(ui_.layout.ComboBox1); }

void FlickerPanel::ApplyFlickerSettings() {
  auto& u = ui_;
  parts_.grids.ClearTestResultGrids();
  u.layout.Panel2->show();
  u.layout.Panel1->hide();
  u.layout.RadioGroup2->show();
  u.layout.RadioGroup1->hide();
  u.layout.Panel9->hide();
  u.layout.Panel11->show();
  parts_.display.ShowScaleButtons(false);
  // The two test-type checks are separate ifs, not an else. With neither button checked, only the
  // common layout, the sensing layout and the sends run.
  if (u.RadioButton1->isChecked()) {
    u.layout.Button5->setText(QStringLiteral("Start Timed Test"));
    setShown({u.ComboBox5, u.Edit2, u.Label32, u.Label60, u.Label37, u.Label39}, true);
    u.layout.Button8->hide();
    setShown({u.Label71, u.Edit1}, false);
    setEnabled({u.CheckBox3, u.CheckBox6}, true);
    // The limit inputs are enabled only while Voltage Fluctuations is ticked, and the 2-hour Plt
    // controls are shown only while Flicker is ticked.
    setEnabled({u.Edit2, u.Label60, u.ComboBox2, u.Label72, u.Label74, u.ComboBox5, u.Label32},
               u.CheckBox3->isChecked());
    setShown({u.CheckBox5, u.Label48, u.Label47}, u.CheckBox6->isChecked());
  }
  if (u.RadioButton2->isChecked()) {
    // The button names the next manual step; for example, it reads "Start Step 3" when ManualStep
    // returns 3.
    u.layout.Button5->setText(QStringLiteral("Start Step ") + QString::number(parts_.manual.ManualStep()));
    setShown({u.ComboBox5, u.Edit2, u.Label32, u.Label60, u.Label37, u.Label39}, false);
    setEnabled({u.Edit2, u.Label60}, true);
    u.layout.Button8->show();
    setShown({u.Label71, u.Edit1}, true);
    // Changing these ticks runs their handlers, which lay the panel out again first.
    u.CheckBox3->setEnabled(false);
    u.CheckBox3->setChecked(true);
    u.CheckBox6->setEnabled(false);
    u.CheckBox6->setChecked(false);
    setEnabled({u.ComboBox2, u.Label72, u.Label74, u.Label32}, true);
    setShown({u.CheckBox5, u.Label48, u.Label47}, false);
  }
  // This runs after the test-type layout. Button9 is enabled only while the range is locked, under
  // either sensing method.
  applySensingLayout();
  sender_.SendFlickerModeSettings();
  sender_.SendTestSettings();
  readings_.RequestReadings();
}

void FlickerPanel::applySensingLayout() {
  auto& u = ui_;
  switch (controls::chosenSensingMethod(u.RadioGroup11)) {
    case analyser::SensingMethod::Voltage:
      setShown({u.ComboBox6, u.Label23}, false);
      setEnabled({u.layout.Button6, u.layout.Button7}, true);
      u.layout.Button9->setEnabled(parts_.range.RangeLocked);
      break;
    case analyser::SensingMethod::Current:
      setShown({u.ComboBox6, u.Label23}, true);
      setEnabled({u.layout.Button6, u.layout.Button7}, false);
      u.layout.Button9->setEnabled(parts_.range.RangeLocked);
      break;
    // With no sensing method chosen, the sensing controls and buttons keep their current state.
    case analyser::SensingMethod::None: break;
  }
}

void FlickerPanel::RadioButton1Click() {
  // The test-type buttons do nothing under the harmonics standard, while CheckBox5 below acts only
  // under the flicker standard.
  if (standard() == Standard::Harmonics) return;
  ui_.Edit7->setText(flickerDuration(ui_.CheckBox5->isChecked()));
  ApplyFlickerSettings();
}

void FlickerPanel::RadioButton2Click() {
  if (standard() == Standard::Harmonics) return;
  ui_.Edit7->setText(kManualStepDuration);
  ApplyFlickerSettings();
  // A new manual run starts only after the manual-switching layout and settings have been sent.
  parts_.manual.NewTest();
}

void FlickerPanel::CheckBox5Click() {
  if (standard() != Standard::Flicker) return;
  ui_.Edit7->setText(flickerDuration(ui_.CheckBox5->isChecked()));
  ApplyFlickerSettings();
}

void FlickerPanel::flickerLimitChanged() {
  // Limit changes lay the panel out again only under the flicker standard.
  if (standard() == Standard::Flicker) ApplyFlickerSettings();
}

void FlickerPanel::RadioGroup11Click() {
  // A sensing change leaves the test-type layout alone. It sends only the flicker mode and the
  // readings request, not the test settings.
  if (standard() == Standard::Harmonics) return;
  applySensingLayout();
  sender_.SendFlickerModeSettings();
  readings_.RequestReadings();
}

}  // namespace testctl

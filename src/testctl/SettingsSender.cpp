/*
 * Builds commands from a snapshot of the settings controls and sends them one by one over the
 * link. The constructor ties the nominal-supply controls to SendNominalSupply.
 * HarmonicsModePending links the two modes: SendFlickerModeSettings sets it, and
 * SendHarmonicsModeIfPending sends the test method only while it is non-zero, clearing it first.
 * Starting at 3.0f, it makes the first harmonics send include the method.
 */
#include "testctl/SettingsSender.h"

#include "controls/ChosenSettings.h"
#include "link/AnalyserCommand.h"
#include "platform/ControlEvents.h"
#include "platform/RadioGroup.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>

namespace testctl {

using analyser::Standard;

SettingsSender::SettingsSender(SettingsSenderControls controls, seriallink::SerialLink& link, ReadingsRequest& readings,
                               const platform::EventGuard& guard)
    : ui_(controls), link_(link), readings_(readings) {
  // Both an edit of the voltage and a click on the frequency group re-send the nominal supply.
  platform::onEditChange(ui_.Edit13, guard, [this] { SendNominalSupply(); });
  ui_.RadioGroup5->onClick = guard.wrap([this] { SendNominalSupply(); });
}

void SettingsSender::send(const Commands& commands) {
  // Commands go in list order, so the order built by SettingsTransfer is the order the analyser
  // receives them.
  for (const QByteArray& c : commands) link_.SendCommand(c);
}

HarmonicsSettings SettingsSender::harmonicsSnapshot() const {
  const auto& u = ui_;
  HarmonicsSettings s;
  s.limitsClass = controls::chosenLimitsClass(u.ComboBox3);
  s.classCVariant = controls::chosenClassCVariant(u.ComboBox8);
  s.classCAutomatic = u.CheckBox1->isChecked();
  s.basisMilliamps = u.Edit14->text();
  s.powerFactor = u.Edit15->text();
  s.ratedAutomatic = u.CheckBox2->isChecked();
  s.classCRatedWatts = u.Edit5->text();
  s.waveformAutomatic = u.CheckBox9->isChecked();
  s.waveformMilliamps = u.Edit6->text();
  s.classDRatedWatts = u.Edit3->text();
  // With no item selected, the snapshot holds an empty string instead of whatever text the list
  // shows.
  s.noLimitsBelow = u.ComboBox7->currentIndex() >= 0 ? u.ComboBox7->currentText() : QString();
  s.professional = u.CheckBox4->isChecked();
  return s;
}

void SettingsSender::SendTestSettings() {
  switch (controls::chosenStandard(ui_.ComboBox1)) {
    case Standard::Harmonics: send(harmonicsTestSettings(harmonicsSnapshot())); break;
    case Standard::Flicker:
      send(flickerTestSettings({ui_.ComboBox2->currentIndex(), ui_.Edit2->text(), ui_.ComboBox5->currentIndex()}));
      break;
    // No standard chosen: nothing is sent.
    case Standard::None: break;
  }
}

void SettingsSender::SendFlickerModeSettings() {
  // Any value other than 0.0f marks the method as due.
  HarmonicsModePending = 1.0f;
  send(flickerModeSettings(ui_.CheckBox5->isChecked(), controls::chosenSensingMethod(ui_.RadioGroup11),
                           ui_.ComboBox6->currentIndex()));
}

void SettingsSender::SendHarmonicsModeIfPending() {
  if (HarmonicsModePending == 0.0f) return;
  // Cleared before the lookup, so an index that yields no command still stops the method from
  // being due.
  HarmonicsModePending = 0.0f;
  if (const auto command = seriallink::commands::harmonicMethod(ui_.ComboBox4->currentIndex()))
    link_.SendCommand(*command);
}

void SettingsSender::SendNominalSupply() {
  const Commands commands = nominalSupply(ui_.Edit13->text(), ui_.RadioGroup5->itemIndex());
  // An empty list means neither the supply commands nor the readings request go.
  if (commands.empty()) return;
  send(commands);
  readings_.RequestReadings();
}

}  // namespace testctl

/*
 * Lays out the harmonics settings panel for the chosen limits class and, for class C, the chosen
 * variant. It then sends the harmonics mode if one is pending, followed by the test settings and a
 * readings request. Most inputs share the handler ComboBox3Click, which also rebuilds the
 * power-threshold list and switches the view to the waveform. Laying out and sending wait until
 * startup is complete. Under the flicker standard, the handlers return early or only rebuild the
 * list.
 */
#include "testctl/HarmonicsPanel.h"

#include "controls/ChosenSettings.h"
#include "platform/ControlEvents.h"
#include "platform/RadioGroup.h"
#include "testctl/MethodListPainter.h"
#include "testctl/PanelControls.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace testctl {

using analyser::ClassCVariant;
using analyser::HarmonicsView;
using analyser::LimitsClass;
using analyser::Standard;

namespace {

// What the class C variant list shows in its edit part while no variant is chosen.
const QString kVariantDesignText = QStringLiteral("<= 25W  by Harmonics to Table 3");

}  // namespace

HarmonicsPanel::HarmonicsPanel(HarmonicsPanelControls controls, SettingsSender& sender, ReadingsRequest& readings,
                               const platform::EventGuard& guard, const StartupState& startup)
    : ui_(controls), sender_(sender), readings_(readings), startup_(startup) {
  using namespace platform;
  // The test-method list holds the two editions; none is chosen until a configuration load
  // chooses the second.
  ui_.ComboBox4->clear();
  // The item texts come from the painter's looks for indexes 0 and 1, so the list and the painter
  // agree on both entries.
  ui_.ComboBox4->addItems({MethodListPainter::lookOf(0).text, MethodListPainter::lookOf(1).text});
  ui_.ComboBox4->setCurrentIndex(-1);
  // The painter is created with the list as its argument, and no pointer to it is kept here.
  new MethodListPainter(ui_.ComboBox4);
  // Set here, not in the layout file: the generated code selects no item after the text,
  // which empties an editable list's edit part.
  if (controls::chosenClassCVariant(ui_.ComboBox8) == ClassCVariant::None)
    ui_.ComboBox8->setEditText(kVariantDesignText);

  const auto classChanged = [this] { ComboBox3Click(); };
  onComboBoxClick(ui_.ComboBox3, guard, classChanged);
  onComboBoxClick(ui_.ComboBox4, guard, classChanged);
  // Each of these ticks and edits runs the whole class layout again through ComboBox3Click.
  for (QCheckBox* box : {ui_.CheckBox4, ui_.CheckBox1, ui_.CheckBox9}) onCheckBoxClick(box, guard, classChanged);
  for (QLineEdit* edit : {ui_.Edit14, ui_.Edit15, ui_.Edit5, ui_.Edit6}) onEditChange(edit, guard, classChanged);
  // Edit5 and Edit6 also run it again on a click on their surface, in addition to a text change.
  onSurfaceClick(ui_.Edit5, guard, classChanged);
  onSurfaceClick(ui_.Edit6, guard, classChanged);
  onComboBoxClick(ui_.ComboBox8, guard, [this] { ComboBox8Click(); });
  onComboBoxClick(ui_.ComboBox7, guard, [this] { ComboBox7Click(); });
  onCheckBoxClick(ui_.CheckBox2, guard, [this] { CheckBox2Click(); });
  onEditChange(ui_.Edit3, guard, [this] { Edit3Change(); });
}

Standard HarmonicsPanel::standard() const { return controls::chosenStandard(ui_.layout.ComboBox1); }

void HarmonicsPanel::ApplyHarmonicsSettings() {
  auto& u = ui_;
  u.layout.Button5->setText(QStringLiteral("Start Timed Test"));
  u.layout.Button5->setEnabled(true);
  u.layout.Button8->hide();
  u.layout.RadioGroup1->show();
  u.layout.RadioGroup2->hide();
  u.layout.Panel1->show();
  u.layout.Panel2->hide();
  u.layout.Panel9->show();
  u.layout.Panel11->hide();
  setEnabled({u.layout.Button9, u.layout.Button6, u.layout.Button7}, true);
  // Panels 4, 3 and 14 first return to their common place. Only class C Table 3 moves Panel4 up to
  // 80, so any later layout puts it back.
  for (QWidget* p : {u.Panel4, u.Panel3, u.Panel14}) p->move(188, 120);
  switch (controls::chosenLimitsClass(u.ComboBox3)) {
    case LimitsClass::A:
    case LimitsClass::B:
      u.ComboBox8->hide();
      u.Panel10->show();
      setShown({u.Panel3, u.Panel4, u.Panel14}, false);
      break;
    case LimitsClass::C:
      u.ComboBox8->show();
      switch (controls::chosenClassCVariant(u.ComboBox8)) {
        case ClassCVariant::Table2:
          setShown({u.Panel10, u.Panel3}, true);
          setShown({u.Panel4, u.Panel14}, false);
          // The Table 2 inputs are enabled only while CheckBox1 is clear. CheckBox2 plays the same
          // part for Table 3 and class D, and CheckBox9 does so for the by-waveform variant.
          setEnabled({u.Edit14, u.Label69, u.Edit15, u.Label70}, !u.CheckBox1->isChecked());
          break;
        case ClassCVariant::Table3:
          u.Edit5->show();
          u.Edit5->setEnabled(true);
          u.Edit3->hide();
          u.Edit3->setEnabled(false);
          u.Panel10->hide();
          u.Panel4->show();
          u.Panel4->move(188, 80);  // in the threshold's place
          setShown({u.Panel3, u.Panel14}, false);
          setEnabled({u.Edit5, u.Label55, u.Label44}, !u.CheckBox2->isChecked());
          break;
        case ClassCVariant::ByWaveform:
          u.Panel14->move(188, 120);
          setShown({u.Panel4, u.Panel3}, false);
          setShown({u.Panel14, u.Panel10}, true);
          setEnabled({u.Edit6, u.Label95, u.Label90}, !u.CheckBox9->isChecked());
          break;
        case ClassCVariant::None: break;  // the basis panels stay as they are
      }
      break;
    case LimitsClass::D:
      // Class D shows Edit3 in place of Edit5, the reverse of class C Table 3.
      u.Edit5->hide();
      u.Edit5->setEnabled(false);
      u.Edit3->show();
      u.Edit3->setEnabled(true);
      u.ComboBox8->hide();
      u.Panel10->show();
      setShown({u.Panel14, u.Panel3}, false);
      u.Panel4->show();
      setEnabled({u.Edit3, u.Label55, u.Label44}, !u.CheckBox2->isChecked());
      break;
    // With no class chosen, the panels keep their state, but the settings are still sent below.
    case LimitsClass::None: break;
  }
  sender_.SendHarmonicsModeIfPending();
  sender_.SendTestSettings();
  readings_.RequestReadings();
}

void HarmonicsPanel::ComboBox3Click() {
  if (standard() == Standard::Flicker) {
    RebuildPowerThresholdList();
    return;
  }
  // During startup the layout and the sends are skipped, while the list rebuild and the view
  // change still run.
  if (startup_.isStartupComplete()) ApplyHarmonicsSettings();
  RebuildPowerThresholdList();
  // Any change of class, variant or limit input switches the harmonics view back to the waveform.
  controls::chooseHarmonicsView(ui_.layout.RadioGroup1, HarmonicsView::Waveform);
}

void HarmonicsPanel::ComboBox8Click() {
  if (standard() == Standard::Flicker) return;
  if (startup_.isStartupComplete()) ApplyHarmonicsSettings();
  controls::chooseHarmonicsView(ui_.layout.RadioGroup1, HarmonicsView::Waveform);
}

void HarmonicsPanel::ComboBox7Click() {
  // The threshold list sends the settings without laying the panel out again, and only once
  // startup is complete.
  if (!startup_.isStartupComplete() || standard() == Standard::Flicker) return;
  sender_.SendHarmonicsModeIfPending();
  sender_.SendTestSettings();
  readings_.RequestReadings();
}

void HarmonicsPanel::CheckBox2Click() {
  // Unticking CheckBox2 copies Edit3's text into firstvalue with " W" added; for example, "75"
  // becomes "75 W". Ticking it leaves the label as it was.
  if (!ui_.CheckBox2->isChecked()) ui_.firstvalue->setText(ui_.Edit3->text() + QStringLiteral(" W"));
  ComboBox3Click();
}

void HarmonicsPanel::Edit3Change() { ui_.firstvalue->setText(ui_.Edit3->text() + QStringLiteral(" W")); }

void HarmonicsPanel::RebuildPowerThresholdList() {
  QComboBox* list = ui_.ComboBox7;
  // The chosen index survives the rebuild when it still fits. For example, index 2 stays on "25"
  // while a class is chosen, but becomes -1 (no item) when no class is chosen and the list is left
  // empty.
  const int index = list->currentIndex();
  list->clear();
  if (controls::chosenLimitsClass(ui_.ComboBox3) != LimitsClass::None) list->addItems({"0", "5", "25", "75"});
  list->setCurrentIndex(index < list->count() ? index : -1);
}

}  // namespace testctl

/*
 * Reads the form's controls into plain report values. Nothing is cached, so each call reflects the
 * widgets at that moment, and two calls on either side of an edit can differ. Several labels
 * (power unit, apparent power, power factor, crest factor) are read by both harmonicsSummary and
 * flickerSettings, and header reuses testedOn, so those fields always agree within one moment.
 */
#include "app/ReportSnapshots.h"

#include "controls/ChosenSettings.h"

#include "ui_KR5800main.h"

#include <QWidget>

namespace app {

using analyser::ClassCVariant;
using analyser::HarmonicsView;
using analyser::LimitsClass;

// ComboBox1 starts with no item chosen (index -1) until a configuration sets one.
analyser::Standard ReportSnapshots::measurementStandard() const { return controls::chosenStandard(ui_.ComboBox1); }

// Edit7 gives the duration text; RadioButton2 being checked means manual switching.
report::TestedOn ReportSnapshots::testedOn() const { return {ui_.Edit7->text(), ui_.RadioButton2->isChecked()}; }

report::ReportHeader ReportSnapshots::header() const {
  report::ReportHeader h;
  // The report number comes from the settings, not from any control.
  h.reportNumber = settings_.ReportNumber;
  const report::TestedOn t = testedOn();
  h.duration = t.duration;
  h.manualSwitching = t.manualSwitching;
  h.equipment = ui_.Edit4->text();
  h.serialNumber = ui_.Edit9->text();
  h.testedBy = ui_.Edit10->text();
  return h;
}

report::HarmonicsSummary ReportSnapshots::harmonicsSummary() const {
  const auto& u = ui_;
  report::HarmonicsSummary s;
  // Empty lines are dropped: a memo holding "a", an empty line and "b" gives two faults.
  s.supplyFaults = u.Memo1->toPlainText().split(QLatin1Char('\n'), Qt::SkipEmptyParts);
  s.supplyVerdict = u.Label63->text();
  s.powerUnit = u.Label81->text();
  s.apparentPower = u.Label96->text();
  s.apparentPowerUnit = u.Label31->text();
  s.powerFactor = u.Label97->text();
  s.crestFactor = u.Label78->text();
  s.firstLabel = u.Firstlabel->text();
  s.secondLabel = u.secondlabel->text();
  s.firstValue = u.firstvalue->text();
  s.secondValue = u.secondvalue->text();
  s.testMethod = u.ComboBox4->currentText();
  s.professional = u.CheckBox4->isChecked();
  const ClassCVariant variant = controls::chosenClassCVariant(u.ComboBox8);
  // True only for class C with the Table3 or ByWaveform variant; class C with any other variant,
  // or another class, gives false.
  s.classCVariantShown = controls::chosenLimitsClass(u.ComboBox3) == LimitsClass::C &&
                         (variant == ClassCVariant::Table3 || variant == ClassCVariant::ByWaveform);
  s.classCByWaveform = controls::classCByWaveformChosen(u.ComboBox3, u.ComboBox8);
  s.tableView = controls::chosenHarmonicsView(u.RadioGroup1) == HarmonicsView::Table;
  return s;
}

report::FlickerSettings ReportSnapshots::flickerSettings() const {
  const auto& u = ui_;
  report::FlickerSettings s;
  s.voltageFluctuations = u.CheckBox3->isChecked();
  s.flicker = u.CheckBox6->isChecked();
  s.pltTest = u.CheckBox5->isChecked();
  s.continuous = u.RadioButton1->isChecked();
  s.manualSwitching = u.RadioButton2->isChecked();
  s.dmaxLimit = u.ComboBox2->currentText();
  s.dtLimitIndex = u.ComboBox5->currentIndex();
  s.dcLimit = u.Edit2->text();
  s.nominalVoltage = u.Edit13->text();
  s.loadPower = u.Label80->text();
  s.loadPowerUnit = u.Label81->text();
  s.apparentPower = u.Label96->text();
  s.apparentPowerUnit = u.Label31->text();
  s.powerFactor = u.Label97->text();
  s.crestFactor = u.Label78->text();
  return s;
}

report::ReportChoice ReportSnapshots::reportChoice() const {
  report::ReportChoice c;
  // measurementStandard is read afresh for each field, so both reflect the same combo box unless
  // it changes between the two reads.
  c.flicker = measurementStandard() == analyser::Standard::Flicker;
  c.flickerSeverity = ui_.CheckBox6->isChecked();
  // Needs the harmonics standard as well, so a class C by waveform choice left on the form under
  // another standard reports false; pviewClick then shows rows 0 to at most 80 instead of 0 to 40.
  c.classCByWaveform = measurementStandard() == analyser::Standard::Harmonics &&
                       controls::classCByWaveformChosen(ui_.ComboBox3, ui_.ComboBox8);
  return c;
}

// Renders the client widget as it looks now and converts the pixmap to an image.
QImage ReportSnapshots::windowImage() const { return client_.grab().toImage(); }

bool ReportSnapshots::classCTableShown() const {
  return controls::classCTableShown(ui_.RadioGroup1, ui_.ComboBox3, ui_.ComboBox8);
}

analyser::ClassCSettings ReportSnapshots::classCSettings() const {
  // The values follow the order of ClassCSettings' members: the checkbox, Edit6's text, then
  // ComboBox7's text.
  return {ui_.CheckBox9->isChecked(), ui_.Edit6->text(), ui_.ComboBox7->currentText()};
}

report::SupplyNominals ReportSnapshots::supplyNominals() const {
  return {ui_.Edit13->text(), ui_.RadioGroup5->itemIndex()};
}

report::GraphicDetails ReportSnapshots::graphicDetails() const {
  return {ui_.Edit4->text(), ui_.Edit9->text(), ui_.Edit10->text(), ui_.Edit12->text()};
}

}  // namespace app

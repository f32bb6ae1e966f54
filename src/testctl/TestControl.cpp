/*
 * Lays out the harmonics and flicker settings panels for the standard in ComboBox1 (index 0
 * harmonics, 1 flicker), sends their values to the analyser, and runs the test buttons. The
 * constructor wires each control through the event guard to a handler. Most handlers check the
 * standard and redo a panel through ApplyHarmonicsSettings or ApplyFlickerSettings. Those end by
 * sending the test method (when pending), the limits and a readings request. Until the host
 * reports startup complete, standard, class and variant changes touch neither layout nor analyser.
 */
#include "testctl/TestControl.h"

#include "link/AnalyserCommand.h"
#include "link/CurrentRanges.h"
#include "platform/ControlEvents.h"
#include "testctl/MethodListPainter.h"
#include "platform/Numbers.h"
#include "ui_KR5800main.h"

#include <QMouseEvent>

namespace testctl {
namespace {

void setShown(std::initializer_list<QWidget*> widgets, bool shown) {
  for (QWidget* w : widgets) w->setVisible(shown);
}
void setEnabled(std::initializer_list<QWidget*> widgets, bool enabled) {
  for (QWidget* w : widgets) w->setEnabled(enabled);
}

// A click on a widget's own surface (the "Test Type" frame, the rated power fields).
class ClickFilter : public QObject {
public:
  ClickFilter(QObject* parent, std::function<void()> onClick) : QObject(parent), onClick_(std::move(onClick)) {}
  // Reacts to a press of any mouse button. Returning false lets the press still reach the widget's
  // own handling.
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() == QEvent::MouseButtonPress) onClick_();
    return false;
  }

private:
  std::function<void()> onClick_;
};

void onClick(QWidget* w, const platform::EventGuard& guard, std::function<void()> handler) {
  // The filter is parented to the widget, so it lives as long as the widget.
  w->installEventFilter(new ClickFilter(w, guard.wrap(std::move(handler))));
}

// What the class C variant list shows in its edit part while no variant is chosen.
const QString kVariantDesignText = QStringLiteral("<= 25W  by Harmonics to Table 3");

}  // namespace

TestControl::TestControl(Ui::TKR5800form& ui, analyser::SerialLink& link, analyser::MeasurementModel& model,
                         analyser::ReplyProcessor& replies, platform::Scheduler& scheduler,
                         const platform::EventGuard& guard, TestControlHost& host)
    : ui_(ui), link_(link), model_(model), replies_(replies), scheduler_(scheduler), host_(host) {
  using namespace platform;
  // The settling timer ends the flicker start-up pause by calling FlickertimerTimer.
  flickertimer_ = scheduler_.createTimer(kSettlingMs, guard.wrap([this] { FlickertimerTimer(); }));

  new MethodListPainter(ui_.ComboBox4);
  // Set here, not in the layout file: the generated code selects no item after the text,
  // which empties an editable list's edit part.
  if (ui_.ComboBox8->currentIndex() < 0) ui_.ComboBox8->setEditText(kVariantDesignText);
  OnComboBoxClick(ui_.ComboBox1, guard, [this] { ComboBox1Click(); });
  // A change of reference impedance takes the same path as a change of standard, so after startup
  // it resets the measurement mode too.
  OnComboBoxClick(ui_.ComboBox6, guard, [this] { ComboBox1Click(); });

  // Every control that affects the harmonics class layout, including the test method list, shares
  // this handler.
  const auto classChanged = [this] { ComboBox3Click(); };
  OnComboBoxClick(ui_.ComboBox3, guard, classChanged);
  OnComboBoxClick(ui_.ComboBox4, guard, classChanged);
  for (QCheckBox* box : {ui_.CheckBox4, ui_.CheckBox1, ui_.CheckBox9}) OnCheckBoxClick(box, guard, classChanged);
  for (QLineEdit* edit : {ui_.Edit14, ui_.Edit15, ui_.Edit5, ui_.Edit6}) OnEditChange(edit, guard, classChanged);
  // A mouse press on the rated-power fields also re-runs the class handler.
  onClick(ui_.Edit5, guard, classChanged);
  onClick(ui_.Edit6, guard, classChanged);
  OnComboBoxClick(ui_.ComboBox8, guard, [this] { ComboBox8Click(); });
  OnComboBoxClick(ui_.ComboBox7, guard, [this] { ComboBox7Click(); });
  OnCheckBoxClick(ui_.CheckBox2, guard, [this] { CheckBox2Click(); });
  OnEditChange(ui_.Edit3, guard, [this] { Edit3Change(); });

  onClick(ui_.GroupBox1, guard, [this] { GroupBox1Click(); });
  OnRadioButtonClick(ui_.RadioButton1, guard, [this] { RadioButton1Click(); });
  OnRadioButtonClick(ui_.RadioButton2, guard, [this] { RadioButton2Click(); });
  OnCheckBoxClick(ui_.CheckBox5, guard, [this] { CheckBox5Click(); });
  const auto limitChanged = [this] { FlickerLimitChanged(); };
  OnCheckBoxClick(ui_.CheckBox3, guard, limitChanged);
  OnCheckBoxClick(ui_.CheckBox6, guard, limitChanged);
  OnComboBoxClick(ui_.ComboBox2, guard, limitChanged);
  OnComboBoxClick(ui_.ComboBox5, guard, limitChanged);
  OnEditChange(ui_.Edit2, guard, limitChanged);
  ui_.RadioGroup11->onClick = guard.wrap([this] { RadioGroup11Click(); });

  // Member-function pointers let one connect loop wire all five buttons.
  const std::pair<QPushButton*, void (TestControl::*)()> buttons[] = {
      {ui_.Button5, &TestControl::Button5Click}, {ui_.Button2, &TestControl::Button2Click},
      {ui_.Button13, &TestControl::Button13Click}, {ui_.Button1, &TestControl::Button1Click},
      {ui_.Button4, &TestControl::Button4Click}};
  for (const auto& [button, handler] : buttons)
    QObject::connect(button, &QPushButton::clicked, button, guard.wrap([this, h = handler](bool) { (this->*h)(); }));

  OnEditChange(ui_.Edit13, guard, [this] { SendNominalSupply(); });
  ui_.RadioGroup5->onClick = guard.wrap([this] { SendNominalSupply(); });
}

// Returns -1 when no item is selected, which matches neither the harmonics nor the flicker branch
// in the handlers.
int TestControl::Standard() const { return ui_.ComboBox1->currentIndex(); }

void TestControl::Send(const Commands& commands) {
  for (const QByteArray& c : commands) link_.SendCommand(c);
}

// ---- measurement standard ----

void TestControl::ComboBox1Click() {
  // Before startup completes, a standard change does nothing.
  if (host_.IsStartupComplete()) ResetMeasurementMode();
}

void TestControl::ResetMeasurementMode() {
  // Both display options go back to their first item before the panels are laid out again.
  ui_.RadioGroup1->setItemIndex(0);
  ui_.RadioGroup2->setItemIndex(0);
  ApplyTestStandard();
  model_.ResetReadingExtremes();
  // The wait of kModeResetTicks ticks comes after the new settings have been sent.
  scheduler_.waitTicks(kModeResetTicks);
  // Only harmonics forces automatic ranging and histogram auto-scale.
  if (Standard() == 0) {
    RangeLocked = false;
    link_.SendCommand(analyser::commands::UnlockRange);
    ui_.Button9->setText(QStringLiteral("Lock Range"));
    HistogramAutoScale = true;
  }
  host_.RequestReadings();
  // Report items stay disabled until a test starts.
  host_.SetReportItemsEnabled(false);
}

void TestControl::ApplyTestStandard() {
  // Before startup, only the waveform graph is redrawn.
  if (host_.IsStartupComplete()) {
    GraphClearPending = true;
    if (Standard() == 0) {
      ApplyHarmonicsSettings();
      ui_.Edit7->setText(QStringLiteral("150"));
      host_.ShowScaleButtons(false);
      ui_.RadioGroup1->setItemIndex(0);
    } else if (Standard() == 1) {
      // The 2-hour long-term flicker test takes its own duration.
      ui_.Edit7->setText(ui_.CheckBox5->isChecked() ? QStringLiteral("7200") : QStringLiteral("600"));
      ApplyFlickerSettings();
      ui_.RadioGroup2->setItemIndex(0);
      // The flicker standard always comes back to the timed test.
      platform::SetRadioButtonChecked(ui_.RadioButton1, true);
      flickertimer_->setEnabled(true);  // a running pause is not restarted
      // Start stays disabled until the settling timer fires.
      ui_.Button5->setEnabled(false);
      host_.ShowMessagePanel(QStringLiteral("Instrument Settling"));
    }
  }
  host_.DrawWaveformGraph();
}

void TestControl::FlickertimerTimer() {
  // Disabling itself makes the timer fire once per settling pause.
  flickertimer_->setEnabled(false);
  ui_.Button5->setEnabled(true);
}

// ---- harmonics panel ----

void TestControl::ApplyHarmonicsSettings() {
  auto& u = ui_;
  u.Button5->setText(QStringLiteral("Start Timed Test"));
  u.Button5->setEnabled(true);
  u.Button8->hide();
  u.RadioGroup1->show();
  u.RadioGroup2->hide();
  u.Panel1->show();
  u.Panel2->hide();
  u.Panel9->show();
  u.Panel11->hide();
  setEnabled({u.Button9, u.Button6, u.Button7}, true);
  // All three panels go back to one position first, because the table 3 variant moves Panel4
  // elsewhere and a later layout must undo that.
  for (QWidget* p : {u.Panel4, u.Panel3, u.Panel14}) p->move(188, 120);
  // ComboBox3 index 2 brings up the class C variant list; index 3 shows Edit3 instead of Edit5 in
  // Panel4, under the same CheckBox2.
  switch (u.ComboBox3->currentIndex()) {
    case 0:
    case 1:
      u.ComboBox8->hide();
      u.Panel10->show();
      setShown({u.Panel3, u.Panel4, u.Panel14}, false);
      break;
    case 2:
      u.ComboBox8->show();
      switch (u.ComboBox8->currentIndex()) {
        case 0:
          setShown({u.Panel10, u.Panel3}, true);
          setShown({u.Panel4, u.Panel14}, false);
          // The automatic box greys out the manual entries: a checked box disables them.
          setEnabled({u.Edit14, u.Label69, u.Edit15, u.Label70}, !u.CheckBox1->isChecked());
          break;
        case 1:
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
        case 2:
          u.Panel14->move(188, 120);
          setShown({u.Panel4, u.Panel3}, false);
          setShown({u.Panel14, u.Panel10}, true);
          setEnabled({u.Edit6, u.Label95, u.Label90}, !u.CheckBox9->isChecked());
          break;
        default: break;  // no variant: the basis panels stay as they are
      }
      break;
    case 3:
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
    default: break;
  }
  // Order matters: the test method goes before the limits, and the readings request comes last.
  SendHarmonicsModeIfPending();
  SendTestSettings();
  host_.RequestReadings();
}

void TestControl::ComboBox3Click() {
  // With the flicker standard chosen, the harmonics panel touches neither layout nor analyser.
  if (Standard() == 1) {
    // The threshold list is rebuilt even under flicker, so it matches the class when harmonics is
    // chosen again.
    RebuildPowerThresholdList();
    return;
  }
  if (host_.IsStartupComplete()) ApplyHarmonicsSettings();
  RebuildPowerThresholdList();
  // The harmonics display option returns to its first item after any class change, even before
  // startup.
  ui_.RadioGroup1->setItemIndex(0);
}

void TestControl::ComboBox8Click() {
  if (Standard() == 1) return;
  if (host_.IsStartupComplete()) ApplyHarmonicsSettings();
  ui_.RadioGroup1->setItemIndex(0);
}

void TestControl::ComboBox7Click() {
  // A threshold change sends settings but leaves the layout alone.
  if (!host_.IsStartupComplete() || Standard() == 1) return;
  SendHarmonicsModeIfPending();
  SendTestSettings();
  host_.RequestReadings();
}

void TestControl::CheckBox2Click() {
  // Clearing the automatic box copies Edit3 into firstvalue with a unit, so "75" shows as "75 W".
  if (!ui_.CheckBox2->isChecked()) ui_.firstvalue->setText(ui_.Edit3->text() + QStringLiteral(" W"));
  ComboBox3Click();
}

void TestControl::Edit3Change() { ui_.firstvalue->setText(ui_.Edit3->text() + QStringLiteral(" W")); }

void TestControl::RebuildPowerThresholdList() {
  QComboBox* list = ui_.ComboBox7;
  const int index = list->currentIndex();
  list->clear();
  const int cls = ui_.ComboBox3->currentIndex();
  if (cls >= 0 && cls <= 3) list->addItems({"0", "5", "25", "75"});
  // The old selection survives when it still fits: index 2 stays 2 among four items. If the class
  // is outside 0 to 3 the list stays empty, and index 0 becomes -1.
  list->setCurrentIndex(index < list->count() ? index : -1);
}

// ---- flicker panel ----

void TestControl::ApplyFlickerSettings() {
  auto& u = ui_;
  host_.ClearTestResultGrids();
  u.Panel2->show();
  u.Panel1->hide();
  u.RadioGroup2->show();
  u.RadioGroup1->hide();
  u.Panel9->hide();
  u.Panel11->show();
  host_.ShowScaleButtons(false);
  // Both branches test their own button; if neither is checked, only the sensing layout and the
  // sends run.
  if (u.RadioButton1->isChecked()) {
    u.Button5->setText(QStringLiteral("Start Timed Test"));
    setShown({u.ComboBox5, u.Edit2, u.Label32, u.Label60, u.Label37, u.Label39}, true);
    u.Button8->hide();
    setShown({u.Label71, u.Edit1}, false);
    setEnabled({u.CheckBox3, u.CheckBox6}, true);
    // CheckBox3 enables the limit entries, and CheckBox6 shows the 2-hour test controls.
    setEnabled({u.Edit2, u.Label60, u.ComboBox2, u.Label72, u.Label74, u.ComboBox5, u.Label32}, u.CheckBox3->isChecked());
    setShown({u.CheckBox5, u.Label48, u.Label47}, u.CheckBox6->isChecked());
  }
  if (u.RadioButton2->isChecked()) {
    // The button text carries the host's current manual step number.
    u.Button5->setText(QStringLiteral("Start Step ") + QString::number(host_.ManualStep()));
    setShown({u.ComboBox5, u.Edit2, u.Label32, u.Label60, u.Label37, u.Label39}, false);
    setEnabled({u.Edit2, u.Label60}, true);
    u.Button8->show();
    setShown({u.Label71, u.Edit1}, true);
    // Changing these ticks runs their handlers, which lay the panel out again first.
    u.CheckBox3->setEnabled(false);
    u.CheckBox3->setChecked(true);
    u.CheckBox6->setEnabled(false);
    u.CheckBox6->setChecked(false);
    setEnabled({u.ComboBox2, u.Label72, u.Label74, u.Label32}, true);
    setShown({u.CheckBox5, u.Label48, u.Label47}, false);
  }
  // Sensing layout first, then the mode send, which also marks the harmonics method as due, then
  // the limits, then readings.
  ApplySensingLayout();
  SendFlickerModeSettings();
  SendTestSettings();
  host_.RequestReadings();
}

void TestControl::ApplySensingLayout() {
  auto& u = ui_;
  // Index 0 leaves range stepping on and locking off; index 1 disables all three range buttons and
  // shows the impedance list. Any other index leaves the layout as it is.
  switch (u.RadioGroup11->itemIndex()) {
    case 0:
      setShown({u.ComboBox6, u.Label23}, false);
      setEnabled({u.Button6, u.Button7}, true);
      u.Button9->setEnabled(false);
      break;
    case 1:
      setShown({u.ComboBox6, u.Label23}, true);
      setEnabled({u.Button6, u.Button7, u.Button9}, false);
      break;
    default: break;
  }
}

void TestControl::RadioButton1Click() {
  if (Standard() == 0) return;
  // A timed flicker test lasts 7200 s with the 2-hour box checked, else 600 s.
  ui_.Edit7->setText(ui_.CheckBox5->isChecked() ? QStringLiteral("7200") : QStringLiteral("600"));
  ApplyFlickerSettings();
}

void TestControl::RadioButton2Click() {
  if (Standard() == 0) return;
  // Manual steps use 60 s, and each switch to manual starts a new test on the host.
  ui_.Edit7->setText(QStringLiteral("60"));
  ApplyFlickerSettings();
  host_.NewTest();
}

void TestControl::CheckBox5Click() {
  // Unlike its neighbours, this handler also ignores a standard of -1.
  if (Standard() != 1) return;
  ui_.Edit7->setText(ui_.CheckBox5->isChecked() ? QStringLiteral("7200") : QStringLiteral("600"));
  ApplyFlickerSettings();
}

void TestControl::FlickerLimitChanged() {
  if (Standard() == 1) ApplyFlickerSettings();
}

void TestControl::RadioGroup11Click() {
  // A sensing change under flicker sends only the mode, not the limits.
  if (Standard() == 0) return;
  ApplySensingLayout();
  SendFlickerModeSettings();
  host_.RequestReadings();
}

// ---- test run ----

void TestControl::Button5Click() {
  // Its own command sequence waits; a second press inside it must not start another.
  if (starting_) return;
  starting_ = true;
  // The guard's destructor clears starting_ on every way out of the handler.
  struct Done { bool& flag; ~Done() { flag = false; } } done{starting_};
  namespace cmd = analyser::commands;
  // Manual flicker steps keep earlier results and the report number.
  const bool manual = ui_.RadioButton2->isChecked();

  if (link_.Connected) {
    host_.SetReportItemsEnabled(true);
    // The maximum fundamental current is reset only with the link connected.
    model_.MaxFundamentalCurrent = 0;
  }
  model_.ThcScale = 1.0f;
  replies_.SupplyCheckRequested = false;  // an aborted test must not ask at the next one's end
  if (!manual) {
    host_.ClearAllResults();
    host_.AdvanceReportNumber();
  }
  host_.ClearReportLines();
  // The report is started before the first command that waits, so no data block can land
  // in a half-cleared report; it carries this start's time and an empty status.
  model_.ReportStatusText.clear();
  host_.NoteTestStart();
  host_.BuildTestReport();
  // The standard's block request and its mode go before the settings and the start command.
  if (Standard() == 0) {
    link_.SendCommand(cmd::RequestHarmonics);
    SendHarmonicsModeIfPending();
  } else if (Standard() == 1) {
    link_.SendCommand(cmd::RequestFlicker);
    SendFlickerModeSettings();
  }
  replies_.HoldActive = false;
  ui_.Button13->setText(QStringLiteral("Hold"));
  host_.ClearTwoHundredPercentRule();
  host_.SaveSettings();
  ui_.Panel1->setEnabled(false);
  ui_.Panel2->setEnabled(false);
  ui_.Button1->setEnabled(true);
  model_.ResetReadingExtremes();
  SendTestSettings();
  // Harmonics: duration, start, then a fresh block request; the display switches to option 2.
  if (Standard() == 0) {
    SendTestDuration();
    link_.SendCommand(cmd::StartTest);
    link_.SendCommand(cmd::RequestHarmonics);
    ui_.RadioGroup1->setItemIndex(2);
    replies_.SupplyCheckRequested = true;
    model_.MaxThc = 0;
    const QChar range = model_.CurrentRangeCode.isEmpty() ? QChar() : model_.CurrentRangeCode[0];
    // The THC scale follows the first character of the reported range code, falling back to 1.0
    // when there is none or it has no scale.
    model_.ThcScale = analyser::thcScale(range).value_or(1.0f);
  } else if (Standard() == 1) {
    SendTestDuration();
    const auto events = platform::parseWholeNumber(ui_.Edit1->text());
    // An event count outside 1 to kMaxEvents, or text that is not a whole number, is replaced by
    // kMaxEvents, and the edit shows it.
    if (events && *events >= 1 && *events <= kMaxEvents) {
      ManualEventCount = std::uint8_t(*events);
    } else {
      ManualEventCount = kMaxEvents;
      ui_.Edit1->setText(QString::number(kMaxEvents));
    }
    link_.SendCommand(cmd::StartTest);
    link_.SendCommand(cmd::RequestFlicker);
    // Only a timed flicker test switches to display option 1.
    if (!manual) ui_.RadioGroup2->setItemIndex(1);
  }
}

void TestControl::SendTestDuration() {
  const auto typed = platform::parseWholeNumber(ui_.Edit7->text());
  int seconds = typed.value_or(0);
  // Accepts 1 to 60000 seconds. "0", "abc" or "70000" fall back to kDefaultDuration, with the
  // report rewritten and a warning shown. 60000 fits in the 16-bit TestDuration.
  if (!typed || seconds < 1 || seconds > 60000) {
    ui_.Edit7->setText(QString::number(kDefaultDuration));
    host_.RewriteReportDuration();  // the report was opened with the invalid entry
    host_.ShowWarning(QStringLiteral("Invalid Entry. Default Value Set"));
    seconds = kDefaultDuration;
  }
  TestDuration = std::uint16_t(seconds);
  link_.SendCommand(*analyser::commands::Duration(seconds));
}

void TestControl::RequestStandardBlock() {
  // No standard chosen: no block is requested.
  if (Standard() == 0) link_.SendCommand(analyser::commands::RequestHarmonics);
  else if (Standard() == 1) link_.SendCommand(analyser::commands::RequestFlicker);
}

void TestControl::Button2Click() {
  // Re-enables the settings panels that a test start disabled.
  ui_.Panel1->setEnabled(true);
  ui_.Panel2->setEnabled(true);
  link_.SendCommand(analyser::commands::FreeRun);
  host_.RequestReadings();
}

void TestControl::Button13Click() {
  // Toggles hold. Releasing resumes free run and asks again for the standard's block before the
  // readings request.
  replies_.HoldActive = !replies_.HoldActive;
  if (replies_.HoldActive) {
    link_.SendCommand(analyser::commands::HoldTest);
    ui_.Button13->setText(QStringLiteral("Release"));
  } else {
    link_.SendCommand(analyser::commands::FreeRun);
    RequestStandardBlock();
    ui_.Button13->setText(QStringLiteral("Hold"));
  }
  host_.RequestReadings();
}

void TestControl::Button1Click() {
  // Abort can be pressed once per start, and clearing the supply check stops that request at the
  // aborted test's end.
  ui_.Button1->setEnabled(false);
  replies_.SupplyCheckRequested = false;
  link_.SendCommand(analyser::commands::AbortTest);
  RequestStandardBlock();
}

void TestControl::Button4Click() {
  link_.SendCommand(analyser::commands::ResetMeter);
  host_.RequestReadings();
}

// ---- transfer ----

HarmonicsSettings TestControl::HarmonicsSnapshot() const {
  const auto& u = ui_;
  HarmonicsSettings s;
  s.classIndex = u.ComboBox3->currentIndex();
  s.classCVariant = u.ComboBox8->currentIndex();
  s.classCAutomatic = u.CheckBox1->isChecked();
  s.basisMilliamps = u.Edit14->text();
  s.powerFactor = u.Edit15->text();
  s.ratedAutomatic = u.CheckBox2->isChecked();
  s.classCRatedWatts = u.Edit5->text();
  s.waveformAutomatic = u.CheckBox9->isChecked();
  s.waveformMilliamps = u.Edit6->text();
  s.classDRatedWatts = u.Edit3->text();
  // With no threshold selected the snapshot holds an empty string.
  s.noLimitsBelow = u.ComboBox7->currentIndex() >= 0 ? u.ComboBox7->currentText() : QString();
  s.professional = u.CheckBox4->isChecked();
  return s;
}

void TestControl::SendTestSettings() {
  // A standard of -1 sends no limits.
  if (Standard() == 0) Send(HarmonicsTestSettings(HarmonicsSnapshot()));
  else if (Standard() == 1)
    Send(FlickerTestSettings({ui_.ComboBox2->currentIndex(), ui_.Edit2->text(), ui_.ComboBox5->currentIndex()}));
}

void TestControl::SendFlickerModeSettings() {
  // Any flicker mode send makes the harmonics method due again.
  HarmonicsModePending = 1.0f;
  Send(FlickerModeSettings(ui_.CheckBox5->isChecked(), ui_.RadioGroup11->itemIndex(), ui_.ComboBox6->currentIndex()));
}

void TestControl::SendHarmonicsModeIfPending() {
  if (HarmonicsModePending == 0.0f) return;
  // Cleared before the lookup, so an index with no method command still stops it from being due.
  HarmonicsModePending = 0.0f;
  if (const auto command = analyser::commands::HarmonicMethod(ui_.ComboBox4->currentIndex())) link_.SendCommand(*command);
}

void TestControl::SendNominalSupply() {
  const Commands commands = NominalSupply(ui_.Edit13->text(), ui_.RadioGroup5->itemIndex());
  // If no supply commands are built, no readings request goes either.
  if (commands.empty()) return;
  Send(commands);
  host_.RequestReadings();
}

}  // namespace testctl

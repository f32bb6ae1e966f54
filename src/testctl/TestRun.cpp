/*
 * Drives the five test run buttons, each connected in the constructor through the event guard.
 * Start Timed Test clears the old results and report, builds the new report, sends the standard's
 * data request and mode settings, locks both settings panels, sends the test settings, and then
 * sends the duration, the start command and a block request for the standard. Hold / Release flips
 * progress.HoldActive, which a start sets back to false. Abort and Release both ask again for the
 * standard's data block through requestStandardBlock.
 */
#include "testctl/TestRun.h"

#include "analyser/CurrentRanges.h"
#include "controls/ChosenSettings.h"
#include "link/AnalyserCommand.h"
#include "platform/Numbers.h"
#include "platform/ReentryGuard.h"
#include "testctl/ManualSwitchingRecords.h"
#include "testctl/TestDurations.h"

#include <QComboBox>
#include <QFrame>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

namespace testctl {

using analyser::Standard;
namespace cmd = seriallink::commands;

TestRun::TestRun(TestRunControls controls, Parts parts, platform::Dialogs& dialogs, const platform::EventGuard& guard,
                 Hosts hosts)
    : ui_(controls), parts_(parts), dialogs_(dialogs), hosts_(hosts) {
  // Each button's clicked signal calls its member handler through guard.wrap, and the signal's
  // bool argument is dropped.
  const std::pair<QPushButton*, void (TestRun::*)()> buttons[] = {{ui_.Button5, &TestRun::Button5Click},
                                                                  {ui_.Button2, &TestRun::Button2Click},
                                                                  {ui_.Button13, &TestRun::Button13Click},
                                                                  {ui_.Button1, &TestRun::Button1Click},
                                                                  {ui_.Button4, &TestRun::Button4Click}};
  for (const auto& [button, handler] : buttons)
    QObject::connect(button, &QPushButton::clicked, button, guard.wrap([this, h = handler](bool) { (this->*h)(); }));
}

Standard TestRun::standard() const { return controls::chosenStandard(ui_.ComboBox1); }

void TestRun::Button5Click() {
  // While a start is running, starting_ stays set, so a second press returns at once. The start
  // also returns if the manual switching run has unsaved results that the user will not discard.
  const platform::ReentryGuard inside(starting_);
  if (!inside.entered() || !hosts_.unsaved.mayDiscardResults()) return;
  auto& model = parts_.model;
  auto& progress = parts_.progress;
  auto& link = parts_.link;
  const bool manual = ui_.RadioButton2->isChecked();

  // The maximum fundamental current is reset only while the analyser is connected.
  if (link.Connected) {
    hosts_.menu.setReportItemsEnabled(true);
    model.MaxFundamentalCurrent = 0;
  }
  model.ThcScale = 1.0f;
  progress.SupplyCheckRequested = false;  // an aborted test must not ask at the next one's end
  // A manual switching run keeps the existing results and the report number. Only a timed test
  // clears them and advances the number.
  if (!manual) {
    hosts_.start.ClearAllResults();
    hosts_.settings.advanceReportNumber();
  }
  hosts_.report.ClearReportLines();
  // The report is started before the first command that waits, so no data block can land
  // in a half-cleared report; it carries this start's time and an empty status.
  model.ReportStatusText.clear();
  hosts_.start.noteTestStart();
  hosts_.report.BuildTestReport();
  // This first pass asks for the standard's data block and sends any pending mode settings before
  // the general test settings are sent below.
  switch (standard()) {
    case Standard::Harmonics:
      link.SendCommand(cmd::RequestHarmonics);
      parts_.sender.SendHarmonicsModeIfPending();
      break;
    case Standard::Flicker:
      link.SendCommand(cmd::RequestFlicker);
      parts_.sender.SendFlickerModeSettings();
      break;
    case Standard::None: break;
  }
  progress.HoldActive = false;
  ui_.Button13->setText(QStringLiteral("Hold"));
  hosts_.report.clearTwoHundredPercentRule();
  hosts_.settings.SaveSettings();
  // Both settings panels stay locked until Free Run unlocks them again.
  ui_.Panel1->setEnabled(false);
  ui_.Panel2->setEnabled(false);
  ui_.Button1->setEnabled(true);
  model.ResetReadingExtremes();
  parts_.sender.SendTestSettings();
  // This second pass starts the test itself: the duration is sent first, then the start command,
  // then a request for the block.
  switch (standard()) {
    case Standard::Harmonics: {
      SendTestDuration();
      link.SendCommand(cmd::StartTest);
      link.SendCommand(cmd::RequestHarmonics);
      controls::chooseHarmonicsView(ui_.RadioGroup1, analyser::HarmonicsView::Table);
      progress.SupplyCheckRequested = true;
      model.MaxThc = 0;
      // An empty range code gives a null character instead of an index into an empty string. When
      // thcScale has no value for the code, the scale stays at 1.0.
      const QChar range = model.CurrentRangeCode.isEmpty() ? QChar() : model.CurrentRangeCode[0];
      model.ThcScale = analyser::thcScale(range).value_or(1.0f);
      break;
    }
    case Standard::Flicker: {
      SendTestDuration();
      // An event count that is not a number, or lies outside 1..kEvents, is replaced by kEvents,
      // and the field shows it. For example, both "0" and "abc" become kEvents.
      const auto events = platform::parseWholeNumber(ui_.Edit1->text());
      if (events && *events >= 1 && *events <= ManualSwitchingRecords::kEvents) {
        ManualEventCount = std::uint8_t(*events);
      } else {
        ManualEventCount = ManualSwitchingRecords::kEvents;
        ui_.Edit1->setText(QString::number(ManualSwitchingRecords::kEvents));
      }
      link.SendCommand(cmd::StartTest);
      link.SendCommand(cmd::RequestFlicker);
      // A manual switching run leaves the flicker display option as it is.
      if (!manual) controls::chooseFlickerView(ui_.RadioGroup2, analyser::FlickerView::VoltageFluctuations);
      break;
    }
    case Standard::None: break;
  }
}

// Any entry outside 1..kLongestDuration, or not a number, becomes 150. For example, "0" resets the
// field, rewrites the report's duration line, shows a warning and sends 150.
void TestRun::SendTestDuration() {
  const auto typed = platform::parseWholeNumber(ui_.Edit7->text());
  int seconds = typed.value_or(0);
  if (!typed || seconds < 1 || seconds > cmd::kLongestDuration) {
    ui_.Edit7->setText(QString::number(kDefaultDuration));
    hosts_.report.rewriteReportDuration();  // the report was opened with the invalid entry
    dialogs_.showWarning(QStringLiteral("Invalid Entry. Default Value Set"));
    seconds = kDefaultDuration;
  }
  TestDuration = std::uint16_t(seconds);
  parts_.link.SendCommand(*cmd::duration(seconds));
}

// With no standard chosen, no request is sent.
void TestRun::requestStandardBlock() {
  switch (standard()) {
    case Standard::Harmonics: parts_.link.SendCommand(cmd::RequestHarmonics); break;
    case Standard::Flicker: parts_.link.SendCommand(cmd::RequestFlicker); break;
    case Standard::None: break;
  }
}

// Free Run unlocks the panels that a timed start locked.
void TestRun::Button2Click() {
  ui_.Panel1->setEnabled(true);
  ui_.Panel2->setEnabled(true);
  parts_.link.SendCommand(cmd::FreeRun);
  parts_.readings.RequestReadings();
}

// Release first sends Free Run and then asks again for the standard's block. Both directions end
// by requesting readings.
void TestRun::Button13Click() {
  auto& progress = parts_.progress;
  progress.HoldActive = !progress.HoldActive;
  if (progress.HoldActive) {
    parts_.link.SendCommand(cmd::HoldTest);
    ui_.Button13->setText(QStringLiteral("Release"));
  } else {
    parts_.link.SendCommand(cmd::FreeRun);
    requestStandardBlock();
    ui_.Button13->setText(QStringLiteral("Hold"));
  }
  parts_.readings.RequestReadings();
}

// Abort disables itself and clears the supply check, so the aborted test does not ask for it.
void TestRun::Button1Click() {
  ui_.Button1->setEnabled(false);
  parts_.progress.SupplyCheckRequested = false;
  parts_.link.SendCommand(cmd::AbortTest);
  requestStandardBlock();
}

void TestRun::Button4Click() {
  parts_.link.SendCommand(cmd::ResetMeter);
  parts_.readings.RequestReadings();
}

}  // namespace testctl

/*
 * Handles the current range buttons. Each click goes through the event guard to a handler that
 * changes the lock state, sends a lock, unlock or range command over the link, and asks for
 * readings. RangeLocked is the shared state, and every method that changes it then calls
 * showLockButton. A step starts from the model's CurrentRangeCode, so it relies on status replies
 * having updated the model.
 */
#include "testctl/RangeControl.h"

#include "analyser/CurrentRanges.h"
#include "controls/ChosenSettings.h"
#include "link/AnalyserCommand.h"

#include <QPushButton>

#include <algorithm>

namespace testctl {

namespace cmd = seriallink::commands;

namespace {
const QString kLockRange = QStringLiteral("Lock Range");
}

RangeControl::RangeControl(RangeControlControls controls, Parts parts, const platform::EventGuard& guard,
                           analyser::Display& display)
    : ui_(controls), parts_(parts), display_(display) {
  // Member-function pointers let one connect loop serve all three buttons; each lambda captures
  // its own copy of the pointer.
  const std::pair<QPushButton*, void (RangeControl::*)()> buttons[] = {{ui_.Button9, &RangeControl::Button9Click},
                                                                       {ui_.Button6, &RangeControl::Button6Click},
                                                                       {ui_.Button7, &RangeControl::Button7Click}};
  for (const auto& [button, handler] : buttons)
    QObject::connect(button, &QPushButton::clicked, button, guard.wrap([this, h = handler](bool) { (this->*h)(); }));
}

void RangeControl::Button9Click() {
  // The graph is blanked before the toggle, so no plot drawn under the old ranging mode stays on
  // screen.
  display_.ClearGraphBitmap();
  RangeLocked = !RangeLocked;
  if (RangeLocked) {
    parts_.link.SendCommand(cmd::LockRange);
    // While locked, the button offers a return to automatic ranging.
    ui_.Button9->setText(QStringLiteral("Auto Range"));
  } else {
    parts_.link.SendCommand(cmd::UnlockRange);
    ui_.Button9->setText(kLockRange);
  }
  // Called after every change to RangeLocked, so under flicker the button's enabled state follows
  // the new lock state.
  showLockButton();
  parts_.readings.RequestReadings();
}

void RangeControl::Button6Click() { step(-1); }

void RangeControl::Button7Click() { step(+1); }

void RangeControl::step(int by) {
  auto& model = parts_.model;
  // Minimum and maximum readings from the old range are dropped before the range changes.
  model.ResetReadingExtremes();
  RangeLocked = true;
  // Any step locks the range, whether or not it was locked before.
  ui_.Button9->setText(QStringLiteral("Unlock Range"));
  // Each step starts from the range the analyser reports, never from the last one asked for.
  const QString& reported = model.CurrentRangeCode;
  const int from = analyser::RangeCodeValue(reported.isEmpty() ? QChar() : reported[0]);
  // kHighestRange (0) is the lower clamp bound and kLowestRange (14) the upper: a value of 0
  // stepped by -1 stays 0, and 14 stepped by +1 stays 14.
  model.RangeIndex = std::uint8_t(std::clamp(from + by, int(kHighestRange), int(kLowestRange)));
  showLockButton();
  SendRangeCommand();
  // The pause of kStepTicks (18) ticks comes after the command and readings request have been
  // sent.
  parts_.scheduler.waitTicks(kStepTicks);
}

void RangeControl::SendRangeCommand() {
  // When selectRange gives no command for the index, only the readings request goes.
  if (const auto command = cmd::selectRange(parts_.model.RangeIndex)) parts_.link.SendCommand(*command);
  parts_.readings.RequestReadings();
}

void RangeControl::unlockRange() {
  RangeLocked = false;
  parts_.link.SendCommand(cmd::UnlockRange);
  ui_.Button9->setText(kLockRange);
  showLockButton();
}

void RangeControl::showLockButton() {
  // A null ComboBox1 or a standard other than flicker leaves the button's enabled state untouched.
  if (ui_.ComboBox1 && controls::chosenStandard(ui_.ComboBox1) == analyser::Standard::Flicker)
    ui_.Button9->setEnabled(RangeLocked);
}

}  // namespace testctl

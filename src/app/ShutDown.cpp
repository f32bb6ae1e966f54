#include "app/ShutDown.h"

namespace app {

void ShutDown::FormCloseQuery() {
  if (closing_) {
    dialogs_.beginClosing();
    owner_.windowClosed();
    return;
  }
  begin();
  sayGoodbye();
  dialogs_.beginClosing();
  owner_.windowClosed();
}

void ShutDown::displayLost() {
  unattended_ = true;
  if (!closing_) begin();
  // A close already under way may be stopped anywhere, even inside the goodbye: that is never
  // said twice.
  dialogs_.beginClosing();
  sayGoodbye();
}

void ShutDown::begin() {
  closing_ = true;
  // Nobody may be there to answer a question or read a notice.
  if (unattended_) dialogs_.beginClosing();
  scheduler_.beginClosing();
  guard_.beginClosing();
  settings_.writeSettings(unattended_ ? SettingsStore::Report::StandardError : SettingsStore::Report::Box);
}

void ShutDown::sayGoodbye() {
  if (goodbyeBegun_) return;
  goodbyeBegun_ = true;
  link_.sendClosingCommands();
}

}  // namespace app

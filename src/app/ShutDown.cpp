#include "app/ShutDown.h"

namespace app {

void ShutDown::FormCloseQuery() {
  if (closing_) {
    dialogs_.beginClosing();
    if (onClosed) onClosed();
    return;
  }
  Begin();
  SayGoodbye();
  dialogs_.beginClosing();
  if (onClosed) onClosed();
}

void ShutDown::DisplayLost() {
  unattended_ = true;
  if (!closing_) Begin();
  // A close already under way may be stopped anywhere, even inside the goodbye: that is never
  // said twice.
  dialogs_.beginClosing();
  SayGoodbye();
}

void ShutDown::Begin() {
  closing_ = true;
  // Nobody may be there to answer a question or read a notice.
  if (unattended_) dialogs_.beginClosing();
  scheduler_.beginClosing();
  guard_.beginClosing();
  if (saveSettings) saveSettings(unattended_ ? SettingsStore::Report::StandardError : SettingsStore::Report::Box);
}

void ShutDown::SayGoodbye() {
  if (goodbyeBegun_) return;
  goodbyeBegun_ = true;
  link_.SendClosingCommands();
}

}  // namespace app

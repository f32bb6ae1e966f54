#include "app/ShutDown.h"

namespace app {

void ShutDown::FormCloseQuery() {
  if (closing_) {
    dialogs_.beginClosing();
    host_.windowClosed();
    return;
  }
  Begin();
  SayGoodbye();
  dialogs_.beginClosing();
  host_.windowClosed();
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
  host_.saveSettings(unattended_ ? SettingsStore::Report::StandardError : SettingsStore::Report::Box);
}

void ShutDown::SayGoodbye() {
  if (goodbyeBegun_) return;
  goodbyeBegun_ = true;
  link_.SendClosingCommands();
}

}  // namespace app

#include "app/ShutDown.h"

namespace app {

void ShutDown::FormCloseQuery() {
  if (closing_) {
    dialogs_.beginClosing();
    if (onClosed) onClosed();
    return;
  }
  closing_ = true;
  // Nobody may be there to answer a question or read a notice.
  if (unattended_) dialogs_.beginClosing();
  scheduler_.beginClosing();
  guard_.beginClosing();
  if (saveSettings) saveSettings(unattended_ ? SettingsStore::Report::StandardError : SettingsStore::Report::Box);
  link_.SendClosingCommands();
  dialogs_.beginClosing();
  if (onClosed) onClosed();
}

}  // namespace app

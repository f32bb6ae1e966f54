#include "app/ShutDown.h"

namespace app {

void ShutDown::FormCloseQuery() {
  if (closing_) {
    dialogs_.beginClosing();
    if (onClosed) onClosed();
    return;
  }
  closing_ = true;
  scheduler_.beginClosing();
  guard_.beginClosing();
  if (saveSettings) saveSettings();
  link_.SendClosingCommands();
  dialogs_.beginClosing();
  if (onClosed) onClosed();
}

}  // namespace app

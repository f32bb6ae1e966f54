#pragma once
// Closing the main window ends the program in every case, whatever runs at that moment. The
// settings are saved once (a failure is reported and the program closes all the same), a
// responding analyser is told goodbye ("T:F;" "M:L;") and the port is closed. From the first
// step on every service knows the program is closing: a sequence suspended in a wait stops
// at its next step, no further event starts an action, nothing else goes to the analyser and,
// once the goodbye is said, nothing more is shown.
//
// A close the user started may show a failed save in its box. A close started by a signal or
// by the display may have nobody in front of the screen: it shows nothing at all and reports
// a failed save on standard error.

#include "app/SettingsStore.h"
#include "app/WindowOwner.h"
#include "link/SerialLink.h"
#include "platform/Dialogs.h"
#include "platform/EventGuard.h"
#include "platform/Scheduler.h"

namespace app {

class ShutDown {
public:
  ShutDown(platform::Scheduler& scheduler, platform::Dialogs& dialogs, platform::EventGuard& guard,
           seriallink::SerialLink& link, SettingsStore& settings, WindowOwner& owner)
      : scheduler_(scheduler), dialogs_(dialogs), guard_(guard), link_(link), settings_(settings), owner_(owner) {}

  // The window's close query; the window always closes. A close while the first one still
  // runs (a second termination signal during the failed-save box) only ends the program.
  void FormCloseQuery();
  // The close that follows (or the one running) was not started by the user: a signal, or the
  // window destroyed from outside.
  void unattended() { unattended_ = true; }
  // The display is gone and the process is already exiting, with no event loop left to run:
  // the steps of the close not yet taken, unattended, and the owner's windowClosed not called.
  void displayLost();
  bool closing() const { return closing_; }

private:
  void begin();
  void sayGoodbye();

  platform::Scheduler& scheduler_;
  platform::Dialogs& dialogs_;
  platform::EventGuard& guard_;
  seriallink::SerialLink& link_;
  SettingsStore& settings_;  // the save of the close, which reports its own failure as told
  WindowOwner& owner_;       // the very end: every other window down, the application told to quit
  bool closing_ = false;
  bool unattended_ = false;
  bool goodbyeBegun_ = false;
};

}  // namespace app

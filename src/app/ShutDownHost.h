#pragma once
// What the close of the main window asks of the rest of the program.

#include "app/SettingsStore.h"

namespace app {

class ShutDownHost {
public:
  virtual ~ShutDownHost() = default;
  // The settings save of the close; it reports its own failure as told.
  virtual void saveSettings(SettingsStore::Report report) = 0;
  // The very end: every other window down and the application told to quit.
  virtual void windowClosed() = 0;
};

}  // namespace app

#pragma once
// The close's host: the settings store, and the program around the window that ends.

#include "app/SettingsStore.h"
#include "app/ShutDownHost.h"
#include "app/WindowOwner.h"

namespace app {

class ShutDownLinks final : public ShutDownHost {
public:
  ShutDownLinks(SettingsStore& settings, WindowOwner& owner) : settings_(settings), owner_(owner) {}

  void saveSettings(SettingsStore::Report report) override { settings_.writeSettings(report); }
  void windowClosed() override { owner_.windowClosed(); }

private:
  SettingsStore& settings_;
  WindowOwner& owner_;
};

}  // namespace app

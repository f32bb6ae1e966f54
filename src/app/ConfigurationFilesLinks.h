#pragma once
// The configuration files' host: the two settings panels and the window's client area.

#include "app/ConfigurationFilesHost.h"
#include "testctl/TestSetup.h"

#include <QWidget>

namespace app {

class ConfigurationFilesLinks final : public ConfigurationFilesHost {
public:
  ConfigurationFilesLinks(testctl::TestSetup& setup, QWidget& client) : setup_(setup), client_(client) {}

  void applyHarmonicsLayout() override { setup_.harmonics.ApplyHarmonicsSettings(); }
  void applyFlickerLayout() override { setup_.flicker.ApplyFlickerSettings(); }
  void repaintWindow() override { client_.update(); }

private:
  testctl::TestSetup& setup_;
  QWidget& client_;
};

}  // namespace app

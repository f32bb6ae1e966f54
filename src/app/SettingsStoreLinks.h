#pragma once
// The settings store's host: the startup configuration is a configuration file.

#include "app/ConfigurationFiles.h"
#include "app/SettingsStoreHost.h"

#include <QString>

namespace app {

class SettingsStoreLinks final : public SettingsStoreHost {
public:
  explicit SettingsStoreLinks(ConfigurationFiles& configurations) : configurations_(configurations) {}

  bool writeStartupConfiguration() override { return configurations_.writeConfigFile(QStringLiteral("startup.KRC")); }

private:
  ConfigurationFiles& configurations_;
};

}  // namespace app

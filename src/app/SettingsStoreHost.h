#pragma once
// What a settings save writes besides the settings file.

namespace app {

class SettingsStoreHost {
public:
  virtual ~SettingsStoreHost() = default;
  // Writes the startup configuration; false when it could not be written.
  virtual bool writeStartupConfiguration() = 0;
};

}  // namespace app

#pragma once
// What a configuration load asks of the rest of the program.

namespace app {

class ConfigurationFilesHost {
public:
  virtual ~ConfigurationFilesHost() = default;
  // Restore Default Settings: the layout of the standard the file chose, and a repaint.
  virtual void applyHarmonicsLayout() = 0;
  virtual void applyFlickerLayout() = 0;
  virtual void repaintWindow() = 0;
};

}  // namespace app

#pragma once
// What a configuration load asks of the rest of the program.

namespace app {

class ConfigurationFilesHost {
public:
  virtual ~ConfigurationFilesHost() = default;
  // The mode reset that follows the standard line of every load.
  virtual void resetMeasurementMode() = 0;
  // Restore Default settings: the layout of the standard the file chose, and a repaint.
  virtual void applyHarmonicsLayout() = 0;
  virtual void applyFlickerLayout() = 0;
  virtual void repaintWindow() = 0;
};

}  // namespace app

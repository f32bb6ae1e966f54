#pragma once
// What the program around the main window hears from it: the splash and the program's end
// are the program's, not the window's.

namespace app {

class WindowOwner {
public:
  virtual ~WindowOwner() = default;
  // Start-up is done: the splash goes.
  virtual void closeSplash() = 0;
  // The close is complete: every other window goes and the program ends.
  virtual void windowClosed() = 0;
};

}  // namespace app

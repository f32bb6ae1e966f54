#pragma once
// The steps of start-up that belong to other parts of the program.

namespace app {

class StartUpHost {
public:
  virtual ~StartUpHost() = default;
  // The report's start time, before any test has started.
  virtual void noteStartTime() = 0;
  // The display's steps: no grid cell shown selected; the flicker tables' headings once the
  // startup configuration is loaded; then the waveform view and its graph.
  virtual void parkGridSelections() = 0;
  virtual void writeFlickerHeadings() = 0;
  virtual void setUpDisplay() = 0;
  virtual void closeSplash() = 0;
};

}  // namespace app

#pragma once
// Start-up's host: the report's start time, the display's set-up and the splash of the
// program around the window.

#include "app/StartUpHost.h"
#include "app/WindowOwner.h"
#include "display/DisplayViews.h"
#include "report/ReportSession.h"

namespace app {

class StartUpLinks final : public StartUpHost {
public:
  StartUpLinks(report::ReportSession& reports, display::DisplayViews& views, WindowOwner& owner)
      : reports_(reports), views_(views), owner_(owner) {}

  void noteStartTime() override { reports_.noteTestStart(); }
  void parkGridSelections() override { views_.parkGridSelections(); }
  void writeFlickerHeadings() override { views_.writeFlickerHeadings(); }
  void setUpDisplay() override { views_.startUpDisplay(); }
  void closeSplash() override { owner_.closeSplash(); }

private:
  report::ReportSession& reports_;
  display::DisplayViews& views_;
  WindowOwner& owner_;
};

}  // namespace app

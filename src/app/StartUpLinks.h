#pragma once
// start-up's host: the report's start time, the display's set-up, the splash of the program
// around the window and the measurement standard.

#include "app/StartUpHost.h"
#include "app/WindowOwner.h"
#include "display/DisplayViews.h"
#include "report/ReportSession.h"
#include "testctl/MeasurementStandard.h"

#include <QDateTime>

namespace app {

class StartUpLinks final : public StartUpHost {
public:
  StartUpLinks(report::ReportSession& reports, display::DisplayViews& views, testctl::MeasurementStandard& standard,
               WindowOwner& owner)
      : reports_(reports), views_(views), standard_(standard), owner_(owner) {}

  void noteStartTime() override { reports_.TestStartTime = QDateTime::currentDateTime(); }
  void parkGridSelections() override { views_.parkGridSelections(); }
  void writeFlickerHeadings() override { views_.writeFlickerHeadings(); }
  void setUpDisplay() override { views_.startUpDisplay(); }
  void closeSplash() override { owner_.closeSplash(); }
  void resetMeasurementMode() override { standard_.ResetMeasurementMode(); }

private:
  report::ReportSession& reports_;
  display::DisplayViews& views_;
  testctl::MeasurementStandard& standard_;
  WindowOwner& owner_;
};

}  // namespace app

#pragma once
// Test set-up and control as the window holds it: the parts, each over its own controls,
// built in the order they use each other and wired to their hosts. The one part handed on
// before it is built is the test run, to the manual switching run, which reads its fields
// only later.

#include "analyser/MeasurementModel.h"
#include "analyser/TestProgress.h"
#include "link/SerialLink.h"
#include "platform/Dialogs.h"
#include "platform/EventGuard.h"
#include "platform/Scheduler.h"
#include "testctl/FlickerPanel.h"
#include "testctl/HarmonicsPanel.h"
#include "testctl/ManualSwitching.h"
#include "testctl/MeasurementStandard.h"
#include "testctl/RangeControl.h"
#include "testctl/ReadingsRequest.h"
#include "testctl/SettingsSender.h"
#include "testctl/TestRun.h"

namespace testctl {

class TestSetup {
public:
  struct Controls {
    ReadingsRequestControls readings;
    SettingsSenderControls sender;
    HarmonicsPanelControls harmonics;
    FlickerPanelControls flicker;
    RangeControlControls range;
    MeasurementStandardControls standard;
    TestRunControls run;
    ManualSwitchingControls manual;
  };
  struct Services {
    seriallink::SerialLink& link;
    analyser::MeasurementModel& model;
    analyser::TestProgress& progress;
    platform::Scheduler& scheduler;
    platform::Dialogs& dialogs;
    const platform::EventGuard& guard;
    analyser::Display& display;
    seriallink::MessagePanel& banner;
  };
  struct Hosts {
    const StartupState& startup;
    ReportMenu& menu;
    ResultGrids& grids;
    TestStart& start;
    analyser::TestReport& report;
    StoredSettings& settings;
  };

  TestSetup(const Controls& controls, Services services, Hosts hosts);

  ReadingsRequest readings;
  SettingsSender sender;
  RangeControl range;
  ManualSwitching manual;
  TestRun run;
  HarmonicsPanel harmonics;
  FlickerPanel flicker;
  MeasurementStandard standard;
};

}  // namespace testctl

#pragma once
// The test run buttons: Start Timed Test (Button5) with its command sequence and the new
// report, Free Run, Hold / Release, Abort Test and Reset Meter. The start's commands wait, so
// a second press inside it is ignored.

#include "analyser/MeasurementModel.h"
#include "analyser/Standard.h"
#include "analyser/TestProgress.h"
#include "analyser/TestReport.h"
#include "link/SerialLink.h"
#include "platform/Dialogs.h"
#include "platform/EventGuard.h"
#include "testctl/ReadingsRequest.h"
#include "testctl/SettingsSender.h"
#include "testctl/TestHosts.h"

#include <cstdint>

class QComboBox;
class QFrame;
class QLineEdit;
class QPushButton;
class QRadioButton;
namespace platform {
class RadioGroup;
}

namespace testctl {

struct TestRunControls {
  QComboBox* ComboBox1;               // standard
  QPushButton* Button5;               // Start Timed Test
  QPushButton* Button2;               // Free Run
  QPushButton* Button13;              // Hold / Release
  QPushButton* Button1;               // Abort Test
  QPushButton* Button4;               // Reset Meter
  QLineEdit* Edit7;                   // test duration
  QLineEdit* Edit1;                   // manual switching: events to collect
  QRadioButton* RadioButton2;         // Manual Switching
  QFrame* Panel1;                     // harmonics settings, locked while a test runs
  QFrame* Panel2;                     // flicker settings, likewise
  platform::RadioGroup* RadioGroup1;  // harmonics display option
  platform::RadioGroup* RadioGroup2;  // flicker display option
};

class TestRun {
public:
  struct Parts {
    SettingsSender& sender;
    ReadingsRequest& readings;
    seriallink::SerialLink& link;
    analyser::MeasurementModel& model;
    analyser::TestProgress& progress;
  };

  struct Hosts {
    ReportMenu& menu;
    TestStart& start;
    analyser::TestReport& report;
    StoredSettings& settings;
    UnsavedResults& unsaved;  // the manual switching run's
  };

  TestRun(TestRunControls controls, Parts parts, platform::Dialogs& dialogs, const platform::EventGuard& guard,
          Hosts hosts);

  void Button5Click();  // Start Timed Test
  // The duration field as the "D:" command; an entry out of 1..60000 is set back to 150.
  void SendTestDuration();
  void Button2Click();   // Free Run
  void Button13Click();  // Hold / Release
  void Button1Click();   // Abort Test
  void Button4Click();   // Reset Meter

  std::uint16_t TestDuration = 0;
  std::uint8_t ManualEventCount = 0;

private:
  analyser::Standard standard() const;
  void requestStandardBlock();

  TestRunControls ui_;
  Parts parts_;
  platform::Dialogs& dialogs_;
  Hosts hosts_;
  bool starting_ = false;
};

}  // namespace testctl

#pragma once
// The measurement standard (ComboBox1): choosing one resets the measurement mode, which lays
// out the chosen standard's panel, sends its settings and waits for the analyser to follow.
// Flicker starts with a settling pause of 25 s in which no test can be started.

#include "analyser/MeasurementModel.h"
#include "analyser/ReplyHosts.h"
#include "analyser/Standard.h"
#include "link/SerialLink.h"
#include "platform/EventGuard.h"
#include "platform/Scheduler.h"
#include "testctl/PanelLayouts.h"
#include "testctl/RangeControl.h"
#include "testctl/ReadingsRequest.h"
#include "testctl/TestHosts.h"

#include <QString>

#include <memory>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;
class QRadioButton;
namespace platform {
class RadioGroup;
}

namespace testctl {

struct MeasurementStandardControls {
  QComboBox* ComboBox1;               // standard
  QComboBox* ComboBox6;               // reference impedance: choosing it resets the mode as well
  platform::RadioGroup* RadioGroup1;  // harmonics display option
  platform::RadioGroup* RadioGroup2;  // flicker display option
  QLineEdit* Edit7;                   // test duration
  QCheckBox* CheckBox5;               // 2-hour Plt test
  QRadioButton* RadioButton1;         // Continuous
  QPushButton* Button5;               // Start Timed Test, held back while the instrument settles
};

class MeasurementStandard final : public seriallink::ModeReset {
public:
  static constexpr int kSettlingMs = 25000;
  static constexpr int kModeResetTicks = 18;

  struct Parts {
    HarmonicsLayout& harmonics;
    FlickerLayout& flicker;
    ReadingsRequest& readings;
    RangeControl& range;
    analyser::MeasurementModel& model;
    // Applying a standard blanks the graph at the next waveform or flicker block and draws it.
    analyser::Display& display;
    seriallink::MessagePanel& banner;  // "Instrument Settling"
  };

  MeasurementStandard(MeasurementStandardControls controls, Parts parts, platform::Scheduler& scheduler,
                      const platform::EventGuard& guard, const StartupState& startup, ReportMenu& menu);

  void ComboBox1Click();  // also ComboBox6's
  void ResetMeasurementMode() override;
  void ApplyTestStandard();
  // The end of the settling pause.
  void FlickertimerTimer();

  platform::Timer& Flickertimer() { return *flickertimer_; }

private:
  analyser::Standard standard() const;

  MeasurementStandardControls ui_;
  Parts parts_;
  platform::Scheduler& scheduler_;
  const StartupState& startup_;
  ReportMenu& menu_;
  std::unique_ptr<platform::Timer> flickertimer_;
};

}  // namespace testctl

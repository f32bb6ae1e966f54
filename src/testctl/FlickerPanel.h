#pragma once
// The flicker settings panel (Panel2): its layout by test type (Continuous or Manual
// Switching) and sensing method, and its handlers. A change of the panel lays it out again
// and sends the flicker settings; with the harmonics standard chosen it does nothing.

#include "analyser/ReplyHosts.h"
#include "analyser/Standard.h"
#include "platform/EventGuard.h"
#include "testctl/PanelControls.h"
#include "testctl/PanelLayouts.h"
#include "testctl/RangeControl.h"
#include "testctl/ReadingsRequest.h"
#include "testctl/SettingsSender.h"
#include "testctl/TestHosts.h"

class QCheckBox;
class QComboBox;
class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
namespace platform {
class RadioGroup;
}

namespace testctl {

struct FlickerPanelControls {
  StandardLayoutControls layout;
  QLineEdit* Edit7;  // test duration
  // Test Type.
  QGroupBox* GroupBox1;
  QRadioButton* RadioButton1;  // Continuous
  QRadioButton* RadioButton2;  // Manual Switching
  QCheckBox* CheckBox3;        // Voltage Fluctuations
  QCheckBox* CheckBox6;        // Flicker
  // The limits.
  QLabel* Label72;  // dmax
  QLabel* Label74;
  QComboBox* ComboBox2;
  QLabel* Label37;  // dc
  QLabel* Label39;
  QLineEdit* Edit2;
  QLabel* Label60;
  QLabel* Label32;  // d(t)
  QComboBox* ComboBox5;
  // Manual switching: the events to collect.
  QLabel* Label71;
  QLineEdit* Edit1;
  // The 2-hour Plt test.
  QLabel* Label48;
  QLabel* Label47;
  QCheckBox* CheckBox5;
  // Sensing.
  platform::RadioGroup* RadioGroup11;
  QLabel* Label23;  // reference impedance
  QComboBox* ComboBox6;
};

class FlickerPanel final : public FlickerLayout {
public:
  // What the panel needs from the rest of the program.
  struct Parts {
    analyser::Display& display;
    analyser::ManualSwitchingRun& manual;  // its next step, a new run
    const RangeControl& range;             // a range locked by a step stays unlockable
    ResultGrids& grids;
  };

  FlickerPanel(FlickerPanelControls controls, SettingsSender& sender, ReadingsRequest& readings,
               const platform::EventGuard& guard, Parts parts);

  // Lays the panel out for the test type and sensing, then sends the flicker mode, the
  // settings and the data request.
  void ApplyFlickerSettings() override;
  void GroupBox1Click() { ApplyFlickerSettings(); }
  void RadioButton1Click();
  void RadioButton2Click();
  void CheckBox5Click();
  void flickerLimitChanged();  // CheckBox3, CheckBox6, ComboBox2, Edit2, ComboBox5
  void RadioGroup11Click();

private:
  void applySensingLayout();
  analyser::Standard standard() const;

  FlickerPanelControls ui_;
  SettingsSender& sender_;
  ReadingsRequest& readings_;
  Parts parts_;
};

}  // namespace testctl

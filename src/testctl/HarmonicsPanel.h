#pragma once
// The harmonics settings panel (Panel1): its layout by class and class C variant, with the
// basis of limits each one takes, and its handlers. A change of the panel lays it out again
// and sends the harmonics settings; with the flicker standard chosen it touches neither the
// layout nor the analyser.

#include "analyser/Standard.h"
#include "platform/EventGuard.h"
#include "testctl/PanelControls.h"
#include "testctl/PanelLayouts.h"
#include "testctl/ReadingsRequest.h"
#include "testctl/SettingsSender.h"
#include "testctl/TestHosts.h"

class QCheckBox;
class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;
namespace platform {
class RadioGroup;
}

namespace testctl {

struct HarmonicsPanelControls {
  StandardLayoutControls layout;
  // The class and the basis of its limits.
  QComboBox* ComboBox3;  // class A, B, C, D
  QComboBox* ComboBox4;  // test method
  QComboBox* ComboBox8;  // class C variant
  QCheckBox* CheckBox4;  // Professional
  QFrame* Panel10;       // No Limits Below
  QComboBox* ComboBox7;
  QFrame* Panel3;  // class C table 2: fundamental current at a power factor
  QLineEdit* Edit14;
  QLabel* Label69;
  QLineEdit* Edit15;
  QLabel* Label70;
  QCheckBox* CheckBox1;
  QFrame* Panel4;  // rated power: Edit5 for class C table 3, Edit3 for class D
  QLabel* Label55;
  QLineEdit* Edit5;
  QLineEdit* Edit3;
  QLabel* Label44;
  QCheckBox* CheckBox2;
  QFrame* Panel14;  // class C by waveform: fundamental current
  QLabel* Label95;
  QLineEdit* Edit6;
  QLabel* Label90;
  QCheckBox* CheckBox9;
  QLabel* firstvalue;  // the summary's rated power
};

class HarmonicsPanel final : public HarmonicsLayout {
public:
  HarmonicsPanel(HarmonicsPanelControls controls, SettingsSender& sender, ReadingsRequest& readings,
                 const platform::EventGuard& guard, const StartupState& startup);

  // Lays the panel out for the class and variant, then sends the settings and the data request.
  void ApplyHarmonicsSettings() override;
  // Also the test method, Professional, and the basis fields of class C.
  void ComboBox3Click();
  void ComboBox8Click();
  void ComboBox7Click();
  void CheckBox2Click();
  void Edit3Change();
  // The No Limits Below list, keeping the index chosen, not the value.
  void RebuildPowerThresholdList();

private:
  analyser::Standard standard() const;

  HarmonicsPanelControls ui_;
  SettingsSender& sender_;
  ReadingsRequest& readings_;
  const StartupState& startup_;
};

}  // namespace testctl

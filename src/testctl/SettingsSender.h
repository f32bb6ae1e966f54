#pragma once
// Sends the settings panels' values to the analyser: a snapshot of the controls, turned into
// commands by SettingsTransfer and sent one at a time through the link. The test method goes
// only while it is pending: at first, and again after every flicker mode command. A change of
// the nominal supply (Edit13, RadioGroup5) is sent at once.

#include "link/SerialLink.h"
#include "platform/EventGuard.h"
#include "testctl/ReadingsRequest.h"
#include "testctl/SettingsTransfer.h"

class QCheckBox;
class QComboBox;
class QLineEdit;
namespace platform {
class RadioGroup;
}

namespace testctl {

struct SettingsSenderControls {
  QComboBox* ComboBox1;  // standard
  // The harmonics panel.
  QComboBox* ComboBox3;  // class
  QComboBox* ComboBox8;  // class C variant
  QCheckBox* CheckBox1;  // class C table 2: automatic
  QLineEdit* Edit14;     //   fundamental current
  QLineEdit* Edit15;     //   power factor
  QCheckBox* CheckBox2;  // rated power: automatic
  QLineEdit* Edit5;      //   class C table 3
  QCheckBox* CheckBox9;  // class C by waveform: automatic
  QLineEdit* Edit6;      //   fundamental current
  QLineEdit* Edit3;      // class D rated power
  QComboBox* ComboBox7;  // No Limits Below
  QCheckBox* CheckBox4;  // Professional
  QComboBox* ComboBox4;  // test method
  // The flicker panel.
  QComboBox* ComboBox2;                // dmax limit
  QLineEdit* Edit2;                    // dc limit
  QComboBox* ComboBox5;                // d(t) limit
  QCheckBox* CheckBox5;                // 2-hour Plt test
  platform::RadioGroup* RadioGroup11;  // sensing method
  QComboBox* ComboBox6;                // reference impedance
  // The nominal supply.
  QLineEdit* Edit13;                  // voltage
  platform::RadioGroup* RadioGroup5;  // frequency
};

class SettingsSender {
public:
  SettingsSender(SettingsSenderControls controls, seriallink::SerialLink& link, ReadingsRequest& readings,
                 const platform::EventGuard& guard);

  // The limits of the chosen standard.
  void SendTestSettings();
  // Marks the test method pending.
  void SendFlickerModeSettings();
  void SendHarmonicsModeIfPending();
  // Only a voltage of at least 90 goes, followed by the data request.
  void SendNominalSupply();

  HarmonicsSettings harmonicsSnapshot() const;

  float HarmonicsModePending = 3.0f;  // non-zero: the test-method command is due

private:
  void send(const Commands& commands);

  SettingsSenderControls ui_;
  seriallink::SerialLink& link_;
  ReadingsRequest& readings_;
};

}  // namespace testctl

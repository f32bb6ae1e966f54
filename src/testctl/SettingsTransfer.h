#pragma once
// Which commands bring the analyser's copy of the test settings up to date, as plain
// functions of the settings panels' values. The window takes a snapshot of its controls and
// sends what these return, one command at a time, through SendCommand.

#include "analyser/LimitsClass.h"
#include "analyser/SensingMethod.h"

#include <QByteArray>
#include <QString>

#include <vector>

namespace testctl {

using Commands = std::vector<QByteArray>;

// The harmonics panel as the limits commands read it.
struct HarmonicsSettings {
  analyser::LimitsClass limitsClass = analyser::LimitsClass::A;           // ComboBox3
  analyser::ClassCVariant classCVariant = analyser::ClassCVariant::None;  // ComboBox8
  bool classCAutomatic = false;                                           // CheckBox1
  QString basisMilliamps;                                                 // Edit14
  QString powerFactor;                                                    // Edit15
  bool ratedAutomatic = false;                                            // CheckBox2 (class C table 3 and class D)
  QString classCRatedWatts;                                               // Edit5
  bool waveformAutomatic = false;                                         // CheckBox9
  QString waveformMilliamps;                                              // Edit6
  QString classDRatedWatts;                                               // Edit3
  QString noLimitsBelow;                                                  // ComboBox7's text
  bool professional = false;                                              // CheckBox4
};

// The flicker panel's limits.
struct FlickerLimits {
  int dmaxIndex = 0;  // ComboBox2
  QString dcLimit;    // Edit2
  int dtIndex = 0;    // ComboBox5
};

// The K command for the class and variant (none when nothing fits), then "N:" once a class is
// selected, then "E:".
Commands harmonicsTestSettings(const HarmonicsSettings& s);
// "X:" and "C:".
Commands flickerTestSettings(const FlickerLimits& s);
// "M:F," and the sensing commands: "Z:V;", or the reference impedance (when chosen) and "Z:I;".
Commands flickerModeSettings(bool twoHourPlt, analyser::SensingMethod sensing, int impedanceIndex);
// "V:" and "F:" when the nominal voltage reads as a number of at least 90; else nothing.
Commands nominalSupply(const QString& volts, int frequencyIndex);

}  // namespace testctl

/*
 * Checks the functions that turn settings into command lists. harmonicsTestSettings works from a
 * harmonics snapshot. flickerTestSettings and flickerModeSettings work from list indexes and typed
 * text, and nominalSupply from the supply text and a frequency index. Each returns Commands,
 * compared item by item, so an empty list means nothing goes. The cases cover class and variant
 * choices, automatic flags, text that is not a number, and missing selections.
 */
#include "testctl/SettingsTransfer.h"

#include <gtest/gtest.h>

using namespace testctl;
using analyser::ClassCVariant;
using analyser::LimitsClass;
using analyser::SensingMethod;

namespace {

// The values match the window's defaults in the sender rig. The flags stay at their defaults,
// which the class A case shows give "E:S;".
HarmonicsSettings panel(LimitsClass cls, ClassCVariant variant) {
  HarmonicsSettings s;
  s.limitsClass = cls;
  s.classCVariant = variant;
  s.basisMilliamps = "10";
  s.powerFactor = "0.9";
  s.classCRatedWatts = "10.0";
  s.waveformMilliamps = "0";
  s.classDRatedWatts = "5";
  s.noLimitsBelow = "75";
  return s;
}

}  // namespace

TEST(SettingsTransfer, HarmonicsClassesVariantsAndBases) {
  struct Case {
    const char* what;
    HarmonicsSettings s;
    Commands expected;
  };
  // Works on a copy, so each case changes only its own snapshot.
  auto with = [](HarmonicsSettings s, auto change) {
    change(s);
    return s;
  };
  const Case cases[] = {
      {"class A", panel(LimitsClass::A, ClassCVariant::None), {"K:A;", "N:75;", "E:S;"}},
      {"class B professional",
       with(panel(LimitsClass::B, ClassCVariant::ByWaveform), [](auto& s) { s.professional = true; }),
       {"K:B;", "N:75;", "E:P;"}},
      {"class C table 2", panel(LimitsClass::C, ClassCVariant::Table2), {"K:C,10,0.9;", "N:75;", "E:S;"}},
      {"class C table 2 automatic",
       with(panel(LimitsClass::C, ClassCVariant::Table2), [](auto& s) { s.classCAutomatic = true; }),
       {"K:C,0,0;", "N:75;", "E:S;"}},
      {"class C letters go as typed",
       with(panel(LimitsClass::C, ClassCVariant::Table2), [](auto& s) { s.basisMilliamps = "abc"; }),
       {"K:C,abc,0.9;", "N:75;", "E:S;"}},
      {"class C empty basis",
       with(panel(LimitsClass::C, ClassCVariant::Table2), [](auto& s) { s.basisMilliamps = ""; }),
       {"K:C,,0.9;", "N:75;", "E:S;"}},
      {"class C table 3", panel(LimitsClass::C, ClassCVariant::Table3), {"K:P,10.0;", "N:75;", "E:S;"}},
      {"class C table 3 automatic",
       with(panel(LimitsClass::C, ClassCVariant::Table3), [](auto& s) { s.ratedAutomatic = true; }),
       {"K:P,0;", "N:75;", "E:S;"}},
      {"class C by waveform", panel(LimitsClass::C, ClassCVariant::ByWaveform), {"K:L,0;", "N:75;", "E:S;"}},
      {"class C by waveform typed",
       with(panel(LimitsClass::C, ClassCVariant::ByWaveform), [](auto& s) { s.waveformMilliamps = "80"; }),
       {"K:L,80;", "N:75;", "E:S;"}},
      {"class C by waveform automatic",
       with(panel(LimitsClass::C, ClassCVariant::ByWaveform),
            [](auto& s) {
              // The automatic flag wins over the typed 80, so zero goes instead.
              s.waveformAutomatic = true;
              s.waveformMilliamps = "80";
            }),
       {"K:L,0;", "N:75;", "E:S;"}},
      {"class C without a variant", panel(LimitsClass::C, ClassCVariant::None), {"N:75;", "E:S;"}},
      {"class D", panel(LimitsClass::D, ClassCVariant::None), {"K:D,5;", "N:75;", "E:S;"}},
      {"class D automatic",
       with(panel(LimitsClass::D, ClassCVariant::None), [](auto& s) { s.ratedAutomatic = true; }),
       {"K:D,0;", "N:75;", "E:S;"}},
      {"class D not a number",
       with(panel(LimitsClass::D, ClassCVariant::None), [](auto& s) { s.classDRatedWatts = "abc"; }),
       {"N:75;", "E:S;"}},
      {"class D automatic, not a number",
       with(panel(LimitsClass::D, ClassCVariant::None),
            [](auto& s) {
              // Automatic does not rescue text that is not a number: the class command is still
              // dropped.
              s.ratedAutomatic = true;
              s.classDRatedWatts = "x";
            }),
       {"N:75;", "E:S;"}},
      {"no class", panel(LimitsClass::None, ClassCVariant::Table2), {"E:S;"}},
      {"threshold without a selection",
       with(panel(LimitsClass::A, ClassCVariant::None), [](auto& s) { s.noLimitsBelow = ""; }),
       {"K:A;", "N:;", "E:S;"}},
      {"a delimiter in a basis is not sent",
       with(panel(LimitsClass::C, ClassCVariant::Table2), [](auto& s) { s.powerFactor = "0.9;T:S"; }),
       {"N:75;", "E:S;"}},
  };
  // A class C basis goes as typed, even letters or nothing. Class D needs a number, or its command
  // is left out. A ';' in any basis drops the class command, while the threshold and edition
  // commands still go.
  for (const auto& c : cases) EXPECT_EQ(harmonicsTestSettings(c.s), c.expected) << c.what;
}

TEST(SettingsTransfer, FlickerLimitsModeAndSensing) {
  // Each argument holds the d(max) index, the d(t) text, and the limit option index.
  EXPECT_EQ(flickerTestSettings({0, "3.3", 0}), (Commands{"X:4;", "C:3.3,3.3,500;"}));
  // Spaces around the text are trimmed. Index 1 gives "5.33", and option 1 gives "3.0,200".
  EXPECT_EQ(flickerTestSettings({1, " 3.3 ", 1}), (Commands{"X:5.33;", "C:3.3,3.0,200;"}));
  EXPECT_EQ(flickerTestSettings({3, "4", 2}), (Commands{"X:7;", "C:4,4.0,200;"}));
  EXPECT_EQ(flickerTestSettings({-1, "3.3", -1}), Commands{}) << "no d(max) and no d(t) chosen";
  // "3,3" is not a number, so only the d(max) command goes.
  EXPECT_EQ(flickerTestSettings({2, "3,3", 0}), (Commands{"X:6;"}));

  // The first argument picks "M:F,1;" over "M:F,0;". The impedance command appears only with it
  // set. Voltage adds "Z:V;", Current adds "Z:I;", and None adds no sensing command.
  EXPECT_EQ(flickerModeSettings(false, SensingMethod::Voltage, 0), (Commands{"M:F,0;", "Z:V;"}));
  EXPECT_EQ(flickerModeSettings(true, SensingMethod::Current, 0), (Commands{"M:F,1;", "Z:0.400,0.250;", "Z:I;"}));
  EXPECT_EQ(flickerModeSettings(false, SensingMethod::Current, -1), (Commands{"M:F,0;", "Z:I;"}))
      << "no impedance chosen";
  EXPECT_EQ(flickerModeSettings(false, SensingMethod::None, 0), (Commands{"M:F,0;"}));
}

TEST(SettingsTransfer, NominalSupply) {
  struct Case {
    const char* volts;
    int frequency;
    Commands expected;
  };
  // The lowest accepted value is 90: "89.9" and "85" send nothing, and "1000" is accepted. A comma
  // or empty text sends nothing. Frequency -1 sends the volts alone, without "F:".
  const Case cases[] = {
      {"230", 0, {"V:230;", "F:50.0;"}},
      {"230", 1, {"V:230;", "F:60.0;"}},
      {"90", 0, {"V:90;", "F:50.0;"}},
      {"89.9", 0, {}},
      {"85", 1, {}},
      {"230,0", 0, {}},
      {"", 0, {}},
      {"230", -1, {"V:230;"}},
      {"1000", 0, {"V:1000;", "F:50.0;"}},
  };
  for (const auto& c : cases) EXPECT_EQ(nominalSupply(c.volts, c.frequency), c.expected) << c.volts;
}

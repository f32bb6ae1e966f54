// The settings sender over its own controls and the fake port: which control each value is
// read from, which standard's settings go, the pending test method and the nominal supply.
#include "testctl/SenderRig.h"

#include "controls/ChosenSettings.h"

#include <gtest/gtest.h>

using analyser::ClassCVariant;
using analyser::FlickerView;
using analyser::LimitsClass;

namespace {

struct SenderTest : ::testing::Test, testctl_testing::SenderRig {};

}  // namespace

// Each control gets a distinct value, so any field read from the wrong control shows up as a
// mismatch.
TEST_F(SenderTest, TheHarmonicsSnapshotReadsEachControl) {
  ComboBox3->setCurrentIndex(analyser::indexOf(LimitsClass::C));
  ComboBox8->setCurrentIndex(analyser::indexOf(ClassCVariant::Table3));
  CheckBox1->setChecked(true);
  Edit14->setText("14");
  Edit15->setText("0.15");
  CheckBox2->setChecked(true);
  Edit5->setText("5.5");
  CheckBox9->setChecked(true);
  Edit6->setText("66");
  Edit3->setText("33");
  // Index 1 of ComboBox7 is "25", which the snapshot takes as text.
  ComboBox7->setCurrentIndex(1);
  CheckBox4->setChecked(true);
  const testctl::HarmonicsSettings s = sender.harmonicsSnapshot();
  EXPECT_EQ(s.limitsClass, LimitsClass::C);
  EXPECT_EQ(s.classCVariant, ClassCVariant::Table3);
  EXPECT_TRUE(s.classCAutomatic);
  EXPECT_EQ(s.basisMilliamps, QString("14"));
  EXPECT_EQ(s.powerFactor, QString("0.15"));
  EXPECT_TRUE(s.ratedAutomatic);
  EXPECT_EQ(s.classCRatedWatts, QString("5.5"));
  EXPECT_TRUE(s.waveformAutomatic);
  EXPECT_EQ(s.waveformMilliamps, QString("66"));
  EXPECT_EQ(s.classDRatedWatts, QString("33"));
  EXPECT_EQ(s.noLimitsBelow, QString("25"));
  EXPECT_TRUE(s.professional);

  // With no threshold chosen, the snapshot holds an empty string, not a stale value.
  ComboBox7->setCurrentIndex(-1);
  EXPECT_EQ(sender.harmonicsSnapshot().noLimitsBelow, QString()) << "no threshold chosen";
}

TEST_F(SenderTest, TheChosenStandardsSettingsGo) {
  ComboBox2->setCurrentIndex(2);
  Edit2->setText("4");
  ComboBox5->setCurrentIndex(1);
  struct Case {
    int standard;
    const char* sent;
  };
  // With no standard, nothing goes. Flicker's "X:6;" comes from the "6%" entry. "C:4,3.0,200;" is
  // Edit2's "4" followed by the "3.0% for 200 ms" option.
  const Case cases[] = {{-1, ""}, {0, "K:A;N:75;E:S;"}, {1, "X:6;C:4,3.0,200;"}};
  for (const auto& c : cases) {
    ComboBox1->setCurrentIndex(c.standard);
    sender.SendTestSettings();
    EXPECT_EQ(sent(), QByteArray(c.sent)) << c.standard;
  }
}

TEST_F(SenderTest, TheTestMethodGoesOnceAndAgainAfterTheFlickerMode) {
  ComboBox4->setCurrentIndex(1);
  sender.SendHarmonicsModeIfPending();
  // ComboBox4 index 1 gives "M:H,3;".
  EXPECT_EQ(sent(), QByteArray("M:H,3;"));
  // Sending clears the pending flag, so a second call sends nothing.
  sender.SendHarmonicsModeIfPending();
  EXPECT_EQ(sent(), QByteArray());

  CheckBox5->setChecked(true);
  RadioGroup11->setItemIndex(1);
  sender.SendFlickerModeSettings();
  // CheckBox5 turns the flag to 1 and adds the impedance from ComboBox6. RadioGroup11 index 1 adds
  // "Z:I;".
  EXPECT_EQ(sent(), QByteArray("M:F,1;Z:0.400,0.250;Z:I;"));
  ComboBox4->setCurrentIndex(0);
  // The flicker mode made the method pending again, and index 0 gives "M:H,1;".
  sender.SendHarmonicsModeIfPending();
  EXPECT_EQ(sent(), QByteArray("M:H,1;"));

  // With no method chosen nothing goes, and it is no longer pending all the same.
  sender.SendFlickerModeSettings();
  sent();
  ComboBox4->setCurrentIndex(-1);
  sender.SendHarmonicsModeIfPending();
  EXPECT_EQ(sent(), QByteArray());
  // HarmonicsModePending is a float flag, cleared to zero even though nothing went.
  EXPECT_EQ(sender.HarmonicsModePending, 0.0f);
}

TEST_F(SenderTest, TheNominalSupplyGoesAsItChangesWithTheDataRequest) {
  ComboBox1->setCurrentIndex(1);
  controls::chooseFlickerView(RadioGroup2, FlickerView::FlickerTables);
  // "" and "9" are below 90 and send nothing; only "90" goes, with the flicker tables request
  // after it.
  for (const char* typed : {"", "9", "90"}) Edit13->setText(typed);
  EXPECT_EQ(sent(), QByteArray("V:90;F:50.0;R:F;"));
  RadioGroup5->setItemIndex(1);
  EXPECT_EQ(sent(), QByteArray("V:90;F:60.0;R:F;"));
  Edit13->setText("230,0");
  EXPECT_EQ(sent(), QByteArray());
}

// What the report reads of the window's settings: the standard and the class C conditions.
#include "app/ReportSnapshots.h"
#include "controls/ChosenSettings.h"
#include "support/WindowRig.h"
#include "ui_KR5800main.h"

#include <gtest/gtest.h>

using analyser::ClassCVariant;
using analyser::HarmonicsView;
using analyser::LimitsClass;
using analyser::Standard;

TEST(ReportSnapshots, ClassCConditionsFollowStandardClassVariantAndView) {
  testing_support::WindowRig rig;
  auto& ui = rig.window.controls();
  // One session serves every case: the checks follow each change made to the controls in the loop,
  // so the values are read when asked for, not once at construction.
  const app::ReportSnapshots session(ui, rig.window.parts().settings, rig.window.parts().views,
                                     *rig.window.centralWidget());
  struct Case {
    const char* what;
    // Index -1 means no standard is selected.
    int standard;  // ComboBox1
    LimitsClass limitsClass;
    ClassCVariant variant;
    HarmonicsView view;
    Standard shown;
    bool choiceByWaveform, tableShown, variantShown, summaryByWaveform, tableView;
  };
  // Read each row as: the settings put on the window, the standard expected, then the five
  // expected flags in the order the fields declare them.
  const Case cases[] = {
      {"class C by waveform on the table", 0, LimitsClass::C, ClassCVariant::ByWaveform, HarmonicsView::Table,
       Standard::Harmonics, true, true, true, true, true},
      {"class C by harmonics", 0, LimitsClass::C, ClassCVariant::Table3, HarmonicsView::Table, Standard::Harmonics,
       false, false, true, false, true},
      {"class C above 25 W", 0, LimitsClass::C, ClassCVariant::Table2, HarmonicsView::Table, Standard::Harmonics, false,
       false, false, false, true},
      {"class A with the waveform variant left", 0, LimitsClass::A, ClassCVariant::ByWaveform, HarmonicsView::Table,
       Standard::Harmonics, false, false, false, false, true},
      {"histogram view", 0, LimitsClass::C, ClassCVariant::ByWaveform, HarmonicsView::Histogram, Standard::Harmonics,
       true, false, true, true, false},
      {"flicker", 1, LimitsClass::C, ClassCVariant::ByWaveform, HarmonicsView::Table, Standard::Flicker, false, true,
       true, true, true},
      {"no standard", -1, LimitsClass::C, ClassCVariant::ByWaveform, HarmonicsView::Waveform, Standard::None, false,
       false, true, true, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    ui.ComboBox1->setCurrentIndex(c.standard);
    ui.ComboBox3->setCurrentIndex(analyser::indexOf(c.limitsClass));
    ui.ComboBox8->setCurrentIndex(analyser::indexOf(c.variant));
    controls::chooseHarmonicsView(ui.RadioGroup1, c.view);
    EXPECT_EQ(session.measurementStandard(), c.shown);
    EXPECT_EQ(session.reportChoice().flicker, c.shown == Standard::Flicker);
    EXPECT_EQ(session.reportChoice().classCByWaveform, c.choiceByWaveform);
    EXPECT_EQ(session.classCTableShown(), c.tableShown);
    const report::HarmonicsSummary s = session.harmonicsSummary();
    EXPECT_EQ(s.classCVariantShown, c.variantShown);
    EXPECT_EQ(s.classCByWaveform, c.summaryByWaveform);
    EXPECT_EQ(s.tableView, c.tableView);
  }
}

TEST(ReportSnapshots, SupplyNominalsAreTheNominalVoltageAndFrequencyShown) {
  testing_support::WindowRig rig;
  auto& ui = rig.window.controls();
  const app::ReportSnapshots session(ui, rig.window.parts().settings, rig.window.parts().views,
                                     *rig.window.centralWidget());
  // Each pass pairs a voltage with a frequency: 1 gives "232.5", 0 gives "231.5" and -1 gives
  // "230.5". The voltage is expected back as the same text, and the index as given, including -1.
  for (const int frequency : {1, 0, -1}) {
    ui.Edit13->setText(QString("23%1.5").arg(frequency + 1));
    ui.RadioGroup5->setItemIndex(frequency);
    const report::SupplyNominals n = session.supplyNominals();
    EXPECT_EQ(n.voltage, QString("23%1.5").arg(frequency + 1));
    EXPECT_EQ(n.frequencyIndex, frequency);
  }
}

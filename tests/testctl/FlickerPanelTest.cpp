// The flicker panel over its own controls, the settings sender and the fake port.
#include "testctl/FlickerPanel.h"

#include "analyser/NullReplyHosts.h"
#include "testctl/SenderRig.h"

#include <gtest/gtest.h>

#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>

namespace {

// The fixture is also the panel's result-grid host, with a no-op ClearTestResultGrids, and is
// passed as *this at the end of the panel's host list; the other unqualified members used below,
// such as sender, readings, guard and the combo boxes, come from its bases.
struct FlickerPanelTest : ::testing::Test, testctl_testing::SenderRig, testctl::ResultGrids {
  void ClearTestResultGrids() override {}
  int newTests = 0;
  // ManualRun counts each NewTest call into the fixture's newTests, so a test can check how many
  // times a manual run was started.
  struct ManualRun final : analyser::NullReplyHosts {
    explicit ManualRun(int& count) : newTests(count) {}
    int& newTests;
    bool NewTest() override {
      ++newTests;
      return true;
    }
    // A fixed step of 2 is why the start button reads "Start Step 2" under manual switching.
    int ManualStep() const override { return 2; }
  } display{newTests};
  // The range control needs a model of its own; the panel sees the range only through the
  // RangeControl built from it.
  analyser::MeasurementModel model;
  // Its own buttons: only its lock matters here.
  testctl::RangeControl range{{make<QPushButton>(), make<QPushButton>(), make<QPushButton>(), nullptr},
                              {readings, link, model, scheduler},
                              guard,
                              display};

  // Edit7 starts at "10", so a tested value of 600, 60 or 7200 can only have been written by the
  // panel.
  QLineEdit* Edit7 = edit("10");
  QFrame* Panel1 = make<QFrame>();
  QFrame* Panel2 = make<QFrame>();
  QFrame* Panel9 = make<QFrame>();
  QFrame* Panel11 = make<QFrame>();
  QPushButton* Button5 = make<QPushButton>();
  QPushButton* Button8 = make<QPushButton>();
  QPushButton* Button9 = make<QPushButton>();
  QPushButton* Button6 = make<QPushButton>();
  QPushButton* Button7 = make<QPushButton>();
  QGroupBox* GroupBox1 = make<QGroupBox>();
  // In their frame, so one unchecks the other as on the window.
  QRadioButton* RadioButton1 = new QRadioButton(GroupBox1);
  QRadioButton* RadioButton2 = new QRadioButton(GroupBox1);
  // CheckBox3 governs the voltage fluctuations and their limits, and CheckBox6 is the one manual
  // switching clears; both share the frame with the radio buttons.
  QCheckBox* CheckBox3 = new QCheckBox(GroupBox1);
  QCheckBox* CheckBox6 = new QCheckBox(GroupBox1);
  QLabel* Label72 = make<QLabel>();
  QLabel* Label74 = make<QLabel>();
  QLabel* Label37 = make<QLabel>();
  QLabel* Label39 = make<QLabel>();
  QLabel* Label60 = make<QLabel>();
  QLabel* Label32 = make<QLabel>();
  QLabel* Label71 = make<QLabel>();
  // Edit1 starts at "24"; the tests expect it to be hidden under the timed test and shown under
  // manual switching.
  QLineEdit* Edit1 = edit("24");
  QLabel* Label48 = make<QLabel>();
  QLabel* Label47 = make<QLabel>();
  QLabel* Label23 = make<QLabel>();

  // Members are built in declaration order, so the panel has to stay below every widget it is
  // handed; moved above them, it would receive pointers that are not yet set. The display serves
  // as two of its hosts.
  testctl::FlickerPanel panel{{.layout = {ComboBox1, Panel1, Panel2, Panel9, Panel11, RadioGroup1, RadioGroup2, Button5,
                                          Button8, Button9, Button6, Button7},
                               .Edit7 = Edit7,
                               .GroupBox1 = GroupBox1,
                               .RadioButton1 = RadioButton1,
                               .RadioButton2 = RadioButton2,
                               .CheckBox3 = CheckBox3,
                               .CheckBox6 = CheckBox6,
                               .Label72 = Label72,
                               .Label74 = Label74,
                               .ComboBox2 = ComboBox2,
                               .Label37 = Label37,
                               .Label39 = Label39,
                               .Edit2 = Edit2,
                               .Label60 = Label60,
                               .Label32 = Label32,
                               .ComboBox5 = ComboBox5,
                               .Label71 = Label71,
                               .Edit1 = Edit1,
                               .Label48 = Label48,
                               .Label47 = Label47,
                               .CheckBox5 = CheckBox5,
                               .RadioGroup11 = RadioGroup11,
                               .Label23 = Label23,
                               .ComboBox6 = ComboBox6},
                              sender,
                              readings,
                              guard,
                              {display, display, range, *this}};

  // Chooses flicker (index 1) and the Continuous button, then drains whatever set-up sent, so each
  // test's first sent() holds only its own commands.
  FlickerPanelTest() {
    ComboBox1->setCurrentIndex(1);
    RadioButton1->setChecked(true);
    sent();
  }
};

}  // namespace

TEST_F(FlickerPanelTest, ManualSwitchingLaysOutItsStepsAndForcesTheVoltageFluctuations) {
  CheckBox6->setChecked(true);
  // Drains the send caused by CheckBox6, so the next check counts only what the switch to manual
  // switching sent.
  sent();
  RadioButton2->setChecked(true);
  // Its ticks change inside the layout: each change lays the panel out and sends it again.
  EXPECT_EQ(sent(), QByteArray("M:F,0;Z:V;X:4;C:3.3,3.3,500;R:F;R:W;").repeated(3));
  EXPECT_EQ(Edit7->text(), QString("60"));
  EXPECT_EQ(Button5->text(), QString("Start Step 2"));
  EXPECT_FALSE(Button8->isHidden());
  EXPECT_FALSE(Edit1->isHidden());
  EXPECT_FALSE(Label71->isHidden());
  EXPECT_TRUE(Edit2->isHidden());
  EXPECT_TRUE(ComboBox5->isHidden());
  EXPECT_TRUE(CheckBox5->isHidden());
  EXPECT_TRUE(CheckBox3->isChecked());
  EXPECT_FALSE(CheckBox6->isChecked());
  EXPECT_FALSE(CheckBox3->isEnabled());
  EXPECT_FALSE(CheckBox6->isEnabled());
  // The layout runs three times, yet NewTest is called once.
  EXPECT_EQ(newTests, 1);

  // Going back to Continuous restores the 600 s duration and the timed-test caption, and unchecks
  // RadioButton2 because both sit in the same frame.
  RadioButton1->setChecked(true);
  EXPECT_EQ(Edit7->text(), QString("600"));
  EXPECT_EQ(Button5->text(), QString("Start Timed Test"));
  EXPECT_TRUE(Edit1->isHidden());
  EXPECT_TRUE(CheckBox3->isEnabled());
  EXPECT_FALSE(RadioButton2->isChecked());
}

// Under flicker, CheckBox5 sets 7200 s and the block starts with M:F,1; cleared, it gives 600 and
// M:F,0. Under harmonics, the box changes neither the duration nor the port.
TEST_F(FlickerPanelTest, TheTwoHourTestTakesItsDuration) {
  CheckBox5->setChecked(true);
  EXPECT_EQ(Edit7->text(), QString("7200"));
  EXPECT_TRUE(sent().startsWith("M:F,1;"));
  CheckBox5->setChecked(false);
  EXPECT_EQ(Edit7->text(), QString("600"));
  EXPECT_TRUE(sent().startsWith("M:F,0;"));
  ComboBox1->setCurrentIndex(0);
  CheckBox5->setChecked(true);
  EXPECT_EQ(Edit7->text(), QString("600")) << "not under harmonics";
  EXPECT_EQ(sent(), QByteArray());
}

// Sensing by current sends the impedance and Z:I, shows ComboBox6 and Label23, and disables the
// step-up and lock buttons. Sensing by voltage sends Z:V and enables the step button again, but
// leaves the lock disabled while the range is unlocked.
TEST_F(FlickerPanelTest, SensingByCurrentShowsTheImpedanceAndLocksTheRange) {
  RadioGroup11->setItemIndex(1);
  EXPECT_EQ(sent(), QByteArray("M:F,0;Z:0.400,0.250;Z:I;R:F;R:W;"));
  EXPECT_FALSE(ComboBox6->isHidden());
  EXPECT_FALSE(Label23->isHidden());
  EXPECT_FALSE(Button6->isEnabled());
  EXPECT_FALSE(Button9->isEnabled());
  RadioGroup11->setItemIndex(0);
  EXPECT_EQ(sent(), QByteArray("M:F,0;Z:V;R:F;R:W;"));
  EXPECT_TRUE(ComboBox6->isHidden());
  EXPECT_TRUE(Button6->isEnabled());
  EXPECT_FALSE(Button9->isEnabled());
  // A range locked by a step stays unlockable whatever the sensing.
  range.RangeLocked = true;
  // Both sensings are tried, current first, so neither can lock out the unlock.
  for (int sensing : {1, 0}) {
    RadioGroup11->setItemIndex(sensing);
    EXPECT_TRUE(Button9->isEnabled()) << sensing;
  }
}

// QComboBox::setCurrentIndex does not emit activated, so the test emits it itself to stand in for
// a user's pick.
TEST_F(FlickerPanelTest, TheLimitsAreLaidOutAndSentOnlyUnderFlicker) {
  CheckBox3->setChecked(true);
  EXPECT_TRUE(Edit2->isEnabled());
  ComboBox2->setCurrentIndex(3);
  emit ComboBox2->activated(3);
  EXPECT_EQ(sent().count("X:7;"), 1);
  CheckBox3->setChecked(false);
  EXPECT_FALSE(Edit2->isEnabled()) << "voltage fluctuations off: their limits with them";
  // Drains the block sent by unchecking CheckBox3.
  sent();
  // Under harmonics, neither typing a limit nor re-checking CheckBox3 may send anything or enable
  // the limit field.
  ComboBox1->setCurrentIndex(0);
  Edit2->setText("4");
  CheckBox3->setChecked(true);
  EXPECT_EQ(sent(), QByteArray());
  EXPECT_FALSE(Edit2->isEnabled());
}

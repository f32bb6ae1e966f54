// The harmonics panel over its own controls, the settings sender and the fake port.
#include "testctl/HarmonicsPanel.h"

#include "analyser/LimitsClass.h"
#include "testctl/SenderRig.h"

#include <gtest/gtest.h>

#include <QFrame>
#include <QLabel>
#include <QPushButton>

using analyser::ClassCVariant;
using analyser::LimitsClass;

namespace {

// The fixture answers isStartupComplete from its own flag and is the panel's StartupState, so a
// test can make start-up look unfinished.
struct HarmonicsPanelTest : ::testing::Test, testctl_testing::SenderRig, testctl::StartupState {
  bool startupComplete = true;
  bool isStartupComplete() const override { return startupComplete; }

  QFrame* Panel1 = make<QFrame>();
  QFrame* Panel2 = make<QFrame>();
  QFrame* Panel9 = make<QFrame>();
  QFrame* Panel11 = make<QFrame>();
  QPushButton* Button5 = make<QPushButton>();
  QPushButton* Button8 = make<QPushButton>();
  QPushButton* Button9 = make<QPushButton>();
  QPushButton* Button6 = make<QPushButton>();
  QPushButton* Button7 = make<QPushButton>();
  QFrame* Panel10 = make<QFrame>();
  QFrame* Panel3 = make<QFrame>();
  QLabel* Label69 = make<QLabel>();
  QLabel* Label70 = make<QLabel>();
  QFrame* Panel4 = make<QFrame>();
  QLabel* Label55 = make<QLabel>();
  QLabel* Label44 = make<QLabel>();
  QFrame* Panel14 = make<QFrame>();
  QLabel* Label95 = make<QLabel>();
  QLabel* Label90 = make<QLabel>();
  // firstvalue shows the rated power with its unit; typing "7" into Edit3 is expected to show "7
  // W".
  QLabel* firstvalue = make<QLabel>();

  // The panel must stay declared after the widgets it is given, because members are initialised in
  // declaration order.
  testctl::HarmonicsPanel panel{{.layout = {ComboBox1, Panel1, Panel2, Panel9, Panel11, RadioGroup1, RadioGroup2,
                                            Button5, Button8, Button9, Button6, Button7},
                                 .ComboBox3 = ComboBox3,
                                 .ComboBox4 = ComboBox4,
                                 .ComboBox8 = ComboBox8,
                                 .CheckBox4 = CheckBox4,
                                 .Panel10 = Panel10,
                                 .ComboBox7 = ComboBox7,
                                 .Panel3 = Panel3,
                                 .Edit14 = Edit14,
                                 .Label69 = Label69,
                                 .Edit15 = Edit15,
                                 .Label70 = Label70,
                                 .CheckBox1 = CheckBox1,
                                 .Panel4 = Panel4,
                                 .Label55 = Label55,
                                 .Edit5 = Edit5,
                                 .Edit3 = Edit3,
                                 .Label44 = Label44,
                                 .CheckBox2 = CheckBox2,
                                 .Panel14 = Panel14,
                                 .Label95 = Label95,
                                 .Edit6 = Edit6,
                                 .Label90 = Label90,
                                 .CheckBox9 = CheckBox9,
                                 .firstvalue = firstvalue},
                                sender,
                                readings,
                                guard,
                                *this};

  // Index 0 of ComboBox1 is harmonics, the standard under which the panel lays itself out and
  // sends.
  HarmonicsPanelTest() { ComboBox1->setCurrentIndex(0); }
  // The variant is set before the class is activated, so it is already in place when the class
  // choice is handled. setCurrentIndex alone does not emit activated, hence the explicit emit.
  void chooseClass(LimitsClass cls, ClassCVariant variant) {
    ComboBox8->setCurrentIndex(analyser::indexOf(variant));
    ComboBox3->setCurrentIndex(analyser::indexOf(cls));
    emit ComboBox3->activated(analyser::indexOf(cls));  // as the user's choice
  }
};

}  // namespace

// For each class and variant, the test checks which panels show, where the rated-power panel sits
// and the exact block sent. For example, class C with Table3 hides the threshold, shows the rated
// panel moved up to y 80 instead of 120, and sends K:P,10.0.
TEST_F(HarmonicsPanelTest, LayoutAndBasisByClassAndVariant) {
  struct Case {
    LimitsClass cls;
    ClassCVariant variant;
    bool variantList, threshold, fundamental, rated, waveform;
    QPoint ratedAt;
    const char* sent;
  };
  const Case cases[] = {
      {LimitsClass::A, ClassCVariant::None, false, true, false, false, false, {188, 120}, "K:A;N:75;E:S;R:H;R:W;"},
      {LimitsClass::B, ClassCVariant::None, false, true, false, false, false, {188, 120}, "K:B;N:75;E:S;R:H;R:W;"},
      {LimitsClass::C,
       ClassCVariant::Table2,
       true,
       true,
       true,
       false,
       false,
       {188, 120},
       "K:C,10,0.9;N:75;E:S;R:H;R:W;"},
      {LimitsClass::C, ClassCVariant::Table3, true, false, false, true, false, {188, 80}, "K:P,10.0;N:75;E:S;R:H;R:W;"},
      {LimitsClass::C,
       ClassCVariant::ByWaveform,
       true,
       true,
       false,
       false,
       true,
       {188, 120},
       "K:L,0;N:75;E:S;R:H;R:W;"},
      {LimitsClass::D, ClassCVariant::None, false, true, false, true, false, {188, 120}, "K:D,5;N:75;E:S;R:H;R:W;"},
  };
  for (const auto& c : cases) {
    // Labels each case by its class and variant indices, so a failure names the case.
    SCOPED_TRACE(std::to_string(analyser::indexOf(c.cls)) + "/" + std::to_string(analyser::indexOf(c.variant)));
    // Puts the list back on its "75" entry before each case; every expected block carries N:75.
    ComboBox7->setCurrentIndex(ComboBox7->findText("75"));
    chooseClass(c.cls, c.variant);
    EXPECT_EQ(!ComboBox8->isHidden(), c.variantList);
    EXPECT_EQ(!Panel10->isHidden(), c.threshold);
    EXPECT_EQ(!Panel3->isHidden(), c.fundamental);
    EXPECT_EQ(!Panel4->isHidden(), c.rated);
    EXPECT_EQ(!Panel14->isHidden(), c.waveform);
    // The position is only checked where the rated panel is shown.
    if (c.rated) {
      EXPECT_EQ(Panel4->pos(), c.ratedAt);
    }
    EXPECT_EQ(sent(), QByteArray(c.sent));
    // Whatever the class, the harmonics layout stays: Panel1 shown, Panel2 hidden, and the
    // timed-test caption on the start button.
    EXPECT_FALSE(Panel1->isHidden());
    EXPECT_TRUE(Panel2->isHidden());
    EXPECT_EQ(Button5->text(), QString("Start Timed Test"));
  }
  // Class D: its own rated power field.
  EXPECT_FALSE(Edit3->isHidden());
  EXPECT_TRUE(Edit5->isHidden());
}

// An automatic basis disables its fields and sends zeros in their place: K:C,0,0 rather than the
// K:C,10,0.9 of the table, and K:D,0 rather than K:D,5.
TEST_F(HarmonicsPanelTest, AnAutomaticBasisDisablesItsFields) {
  chooseClass(LimitsClass::C, ClassCVariant::Table2);
  ComboBox7->setCurrentIndex(3);
  // Drains the class and list choices, so the next sent() holds only the CheckBox1 block.
  sent();
  CheckBox1->setChecked(true);
  EXPECT_FALSE(Edit14->isEnabled());
  EXPECT_FALSE(Label70->isEnabled());
  EXPECT_EQ(sent(), QByteArray("K:C,0,0;N:75;E:S;R:H;R:W;"));
  chooseClass(LimitsClass::D, ClassCVariant::None);
  ComboBox7->setCurrentIndex(3);
  sent();
  CheckBox2->setChecked(true);
  EXPECT_FALSE(Edit3->isEnabled());
  EXPECT_EQ(sent(), QByteArray("K:D,0;N:75;E:S;R:H;R:W;"));
  // A disabled rated-power field still updates firstvalue when its text changes.
  Edit3->setText("7");
  EXPECT_EQ(firstvalue->text(), QString("7 W"));
}

// Two cases where the panel must not act: start-up still running, and flicker chosen. Activating
// the class, variant and basis lists then sends nothing and leaves the layout alone, but ComboBox7
// is still refilled.
TEST_F(HarmonicsPanelTest, BeforeStartUpOrUnderFlickerOnlyTheListIsRebuilt) {
  struct Case {
    const char* what;
    bool startupComplete;
    int standard;
  };
  const Case cases[] = {{"start-up running", false, 0}, {"flicker chosen", true, 1}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    startupComplete = c.startupComplete;
    ComboBox1->setCurrentIndex(c.standard);
    // Emptying ComboBox7 and showing Panel2 first makes a refill and an untouched layout both
    // visible.
    ComboBox7->clear();
    Panel2->show();
    chooseClass(LimitsClass::D, ClassCVariant::None);
    emit ComboBox8->activated(analyser::indexOf(ClassCVariant::Table2));
    emit ComboBox7->activated(0);
    EXPECT_EQ(sent(), QByteArray());
    EXPECT_FALSE(Panel2->isHidden()) << "the layout is left alone";
    // The refilled list holds four entries.
    EXPECT_EQ(ComboBox7->count(), 4);
  }
}

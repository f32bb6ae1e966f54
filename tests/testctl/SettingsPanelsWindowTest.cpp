// The settings panels, the standard and its mode reset, driven through the window against the
// simulator in virtual time.
#include "app/KR5800main.h"

#include "controls/ChosenSettings.h"
#include "platform/FakeComPort.h"
#include "platform/Folders.h"
#include "platform/VirtualScheduler.h"
#include "sim/SimulatedAnalyser.h"
#include "support/ScriptedDialogs.h"
#include "support/WindowRig.h"
#include "testctl/MethodListPainter.h"
#include "ui_KR5800main.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QFile>
#include <QKeyEvent>
#include <QLineEdit>

using analyser::ClassCVariant;
using analyser::LimitsClass;

namespace {

// Each test drives the whole window from the window rig, with a simulated analyser answering on
// the rig's own fake port and scheduler.
struct PanelsFixture : ::testing::Test, testing_support::WindowRig {
  sim::SimulatedAnalyser analyser{scheduler, port, 1};
  // Records the commands that reach the simulator's engine, so the tests compare what the analyser
  // received rather than raw port bytes.
  testing_support::SentCommands log{scheduler, analyser.engine()};

  PanelsFixture() {
    scheduler.advance(4000);  // start-up done, the analyser answering
    // Drops the commands of start-up, so the first sent() in a test holds only what that test
    // caused.
    log.skip();
  }
  Ui::TKR5800form& ui() { return window.controls(); }
  testctl::TestSetup& control() { return window.parts().testSetup; }
  QByteArray sent() { return log.take(); }
  // setCurrentIndex never emits activated, so the signal is emitted by hand to reach whatever the
  // window connects to the user's choice.
  void chooseStandard(int index) {
    ui().ComboBox1->setCurrentIndex(index);
    emit ui().ComboBox1->activated(index);  // as the user's choice
  }
};

// Keys as the user types them, Enter last.
void typeAndEnter(QWidget* widget, const QString& text) {
  for (const QChar ch : text) {
    // Each character goes as a key press with no key code, carrying only its text.
    QKeyEvent key(QEvent::KeyPress, 0, Qt::NoModifier, QString(ch));
    QCoreApplication::sendEvent(widget, &key);
  }
  // Enter goes as Key_Return with no text, after all the characters.
  QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
  QCoreApplication::sendEvent(widget, &enter);
}

}  // namespace

TEST_F(PanelsFixture, ChoosingHarmonicsLaysOutAndSendsItsSettings) {
  chooseStandard(0);
  // First the class, threshold and edition settings go, then the readings request, then "I:U;",
  // then the readings request again.
  EXPECT_EQ(sent(), QByteArray("K:A;N:75;E:S;R:H;R:W;I:U;R:H;R:W;"));
  // Edit7 is the duration field, and harmonics puts 150 in it.
  EXPECT_EQ(ui().Edit7->text(), QString("150"));
  EXPECT_FALSE(ui().Panel1->isHidden());
  EXPECT_TRUE(ui().Panel2->isHidden());
  EXPECT_FALSE(ui().Panel9->isHidden());
  EXPECT_TRUE(ui().Panel11->isHidden());
  EXPECT_TRUE(ui().Button5->isEnabled());
  EXPECT_FALSE(window.parts().menu.menuItem("SaveTXT")->isEnabled());
}

TEST_F(PanelsFixture, ChoosingFlickerSettlesForTwentyFiveSeconds) {
  chooseStandard(1);
  // The mode goes with voltage sensing, then "X:4;" from the 4% entry and "C:3.3,3.3,500;" from
  // Edit2 and the first limit option. The readings request follows, twice.
  EXPECT_EQ(sent(), QByteArray("M:F,0;Z:V;X:4;C:3.3,3.3,500;R:F;R:W;R:F;R:W;"));
  EXPECT_EQ(ui().Edit7->text(), QString("600"));
  EXPECT_EQ(window.controls().Panel13->text(), QString("Instrument Settling"));
  EXPECT_FALSE(ui().Panel2->isHidden());
  EXPECT_TRUE(ui().Panel1->isHidden());
  EXPECT_FALSE(ui().Button5->isEnabled());
  EXPECT_TRUE(ui().Label85->isHidden()) << "no total harmonic current under flicker";
  // After 20 s the start button is still off.
  scheduler.advance(20000);
  EXPECT_FALSE(ui().Button5->isEnabled());
  // Applying flicker again inside the pause does not restart it.
  chooseStandard(1);
  scheduler.advance(6000);
  EXPECT_TRUE(ui().Button5->isEnabled());
  // The flicker timer is off once the pause ends.
  EXPECT_FALSE(control().standard.Flickertimer().enabled());
}

TEST_F(PanelsFixture, FlickerWithTheTwoHourTestTakesItsDuration) {
  ui().CheckBox5->setChecked(true);  // harmonics not chosen: nothing is laid out or sent
  EXPECT_EQ(sent(), QByteArray());
  chooseStandard(1);
  // With CheckBox5 checked, the duration is 7200 s instead of 600.
  EXPECT_EQ(ui().Edit7->text(), QString("7200"));
  // The flag in the mode command follows CheckBox5: 1 here, 0 in the other flicker tests.
  EXPECT_TRUE(sent().startsWith("M:F,1;"));
}

TEST_F(PanelsFixture, HarmonicsLayoutByClassAndVariant) {
  chooseStandard(0);
  struct Case {
    LimitsClass cls;
    ClassCVariant variant;
    bool variantList, threshold, fundamental, rated, waveform;
    QPoint ratedAt;
    const char* k;
  };
  const Case cases[] = {
      {LimitsClass::A, ClassCVariant::None, false, true, false, false, false, {188, 120}, "K:A;"},
      {LimitsClass::B, ClassCVariant::None, false, true, false, false, false, {188, 120}, "K:B;"},
      {LimitsClass::C, ClassCVariant::Table2, true, true, true, false, false, {188, 120}, "K:C,10,0.9;"},
      {LimitsClass::C, ClassCVariant::Table3, true, false, false, true, false, {188, 80}, "K:P,10.0;"},
      {LimitsClass::C, ClassCVariant::ByWaveform, true, true, false, false, true, {188, 120}, "K:L,0;"},
      {LimitsClass::D, ClassCVariant::None, false, true, false, true, false, {188, 120}, "K:D,5;"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(analyser::indexOf(c.cls)) + "/" + std::to_string(analyser::indexOf(c.variant)));
    // The variant is set before the class, so ComboBox3Click lays out and sends with both in
    // place.
    ui().ComboBox8->setCurrentIndex(analyser::indexOf(c.variant));
    ui().ComboBox3->setCurrentIndex(analyser::indexOf(c.cls));
    // Drops anything that setting the indexes triggered, so the next sent() holds only the click's
    // commands.
    sent();
    control().harmonics.ComboBox3Click();
    EXPECT_EQ(!ui().ComboBox8->isHidden(), c.variantList);
    EXPECT_EQ(!ui().Panel10->isHidden(), c.threshold);
    EXPECT_EQ(!ui().Panel3->isHidden(), c.fundamental);
    EXPECT_EQ(!ui().Panel4->isHidden(), c.rated);
    EXPECT_EQ(!ui().Panel14->isHidden(), c.waveform);
    // Panel4 is only placed where it shows; Table3 moves it from y 120 up to y 80.
    if (c.rated) {
      EXPECT_EQ(ui().Panel4->pos(), c.ratedAt);
    }
    // Only the class command at the head is checked; the rest of the transfer follows it.
    EXPECT_TRUE(sent().startsWith(c.k));
  }
  // Class D: the rated power field is the class D one.
  EXPECT_FALSE(ui().Edit3->isHidden());
  EXPECT_TRUE(ui().Edit5->isHidden());
}

TEST(ClassCVariantList, ShowsItsDesignTextWithNoItemSelected) {
  // No simulator and no start-up here, so the list holds only what the window's layout gave it.
  testing_support::WindowRig rig;  // just created, before start-up
  const QComboBox* list = rig.window.controls().ComboBox8;
  EXPECT_EQ(list->currentIndex(), -1);
  // With currentIndex -1, the shown text is still the second item's text.
  EXPECT_EQ(list->currentText(), QString("<= 25W  by Harmonics to Table 3"));
  EXPECT_EQ(list->count(), 3);
}

TEST_F(PanelsFixture, TypingIntoTheVariantListAddsNoEntry) {
  chooseStandard(0);
  ui().ComboBox3->setCurrentIndex(analyser::indexOf(LimitsClass::C));
  emit ui().ComboBox3->activated(analyser::indexOf(LimitsClass::C));
  ui().ComboBox8->setCurrentIndex(analyser::indexOf(ClassCVariant::Table3));
  emit ui().ComboBox8->activated(analyser::indexOf(ClassCVariant::Table3));
  // The text goes into the list's own line edit and ends with Enter, as a user would type it.
  typeAndEnter(ui().ComboBox8->lineEdit(), "10 W lamp");
  // The list still holds only its three items.
  EXPECT_EQ(ui().ComboBox8->count(), 3);
  EXPECT_EQ(controls::chosenClassCVariant(ui().ComboBox8), ClassCVariant::Table3) << "the variant stays the chosen one";
  sent();
  control().harmonics.ComboBox3Click();
  EXPECT_TRUE(sent().startsWith("K:P,10.0;")) << "the class command of the variant still goes";
  // The configuration is saved after the typing, so the file shows what the list kept.
  window.parts().configurations.SaveConfigFile("variant.KRC");
  QFile saved(platform::resolveBareName("variant.KRC"));
  ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
  // value(29) is the 30th line. Lines end in CR LF, so the '\r' stays after splitting on '\n'.
  EXPECT_EQ(saved.readAll().split('\n').value(29), QByteArray("1\r")) << "line 30: the variant's index";
}

TEST_F(PanelsFixture, ThresholdListKeepsTheIndexNotTheValue) {
  chooseStandard(0);
  EXPECT_EQ(ui().ComboBox7->currentText(), QString("75"));
  sent();
  // The rebuild keeps the index, not the text: index 0 read "75" before and reads "0" after.
  ui().CheckBox4->setChecked(true);  // a change of the harmonics panel rebuilds the list
  EXPECT_EQ(ui().ComboBox7->count(), 4);
  EXPECT_EQ(ui().ComboBox7->currentText(), QString("0"));
  // The transfer ran before the rebuild, with the old list; the next one sends the new value.
  EXPECT_TRUE(sent().contains("K:A;N:75;E:P;"));
  // Choosing the entry again makes the transfer read the rebuilt list, so "N:0;" goes.
  emit ui().ComboBox7->activated(0);
  EXPECT_EQ(sent(), QByteArray("K:A;N:0;E:P;R:H;R:W;"));
}

TEST_F(PanelsFixture, ManualSwitchingReentersTheFlickerLayout) {
  chooseStandard(1);
  ui().CheckBox3->setChecked(false);
  ui().CheckBox6->setChecked(true);
  sent();
  // Choosing manual switching lays out the flicker panel again. Its checkbox changes set off two
  // more layouts, each with a transfer.
  ui().RadioButton2->setChecked(true);
  const QByteArray bytes = sent();
  EXPECT_EQ(bytes.count("M:F,0;"), 3) << "three nested layouts, each with its transfer";
  EXPECT_TRUE(ui().CheckBox3->isChecked());
  EXPECT_FALSE(ui().CheckBox6->isChecked());
  // Both checkboxes are forced to their state and locked while manual switching is chosen.
  EXPECT_FALSE(ui().CheckBox3->isEnabled());
  EXPECT_FALSE(ui().CheckBox6->isEnabled());
  // Manual switching puts 60 s in the duration field and shows Edit1, the events count.
  EXPECT_EQ(ui().Edit7->text(), QString("60"));
  EXPECT_FALSE(ui().Edit1->isHidden());
  EXPECT_TRUE(ui().CheckBox5->isHidden());
}

TEST_F(PanelsFixture, NominalSupplyGoesOutOnceItReadsNinetyOrMore) {
  chooseStandard(0);
  sent();
  ui().Edit13->clear();
  // "2" and "23" are below 90 and send nothing; only "230" sends the supply, followed by a
  // readings request.
  for (const char* typed : {"2", "23", "230"}) ui().Edit13->setText(typed);
  EXPECT_EQ(sent(), QByteArray("V:230;F:50.0;R:H;R:W;"));
  ui().RadioGroup5->setItemIndex(1);
  EXPECT_EQ(sent(), QByteArray("V:230;F:60.0;R:H;R:W;"));
  // A comma is not read as a decimal point, so "230,0" sends nothing.
  ui().Edit13->setText("230,0");
  EXPECT_EQ(sent(), QByteArray());
}

TEST_F(PanelsFixture, TheOtherStandardsPanelStaysQuiet) {
  chooseStandard(1);
  // 30 s passes the 25 s flicker pause, so the panel is settled before the checks.
  scheduler.advance(30000);
  sent();
  ui().ComboBox3->setCurrentIndex(analyser::indexOf(LimitsClass::C));
  control().harmonics.ComboBox3Click();
  // Under flicker, both the class click and CheckBox2 change only hidden harmonics controls.
  ui().CheckBox2->setChecked(true);
  EXPECT_EQ(sent(), QByteArray()) << "no harmonics commands under the flicker standard";
  EXPECT_TRUE(ui().Panel1->isHidden());
  chooseStandard(0);
  sent();
  // The flip sends nothing whichever state CheckBox5 started in.
  ui().CheckBox5->setChecked(!ui().CheckBox5->isChecked());
  ui().RadioGroup11->setItemIndex(1);
  EXPECT_EQ(sent(), QByteArray()) << "no flicker commands under the harmonics standard";
}

TEST(MethodList, DrawnByIndexNotByText) {
  using testctl::MethodListPainter;
  struct Case {
    int index;
    const char* text;
    Qt::GlobalColor colour;
    bool bold;
  };
  const Case cases[] = {{0, "EN61000-4-7:1993", Qt::red, false},
                        {1, "EN61000-4-7:2002", Qt::blue, true},
                        {2, "EN61000-3-2:2019", Qt::darkGreen, true},
                        {3, "", Qt::black, false},
                        {-1, "", Qt::black, false}};
  for (const auto& c : cases) {
    const auto look = MethodListPainter::lookOf(c.index);
    EXPECT_EQ(look.text, QString(c.text)) << c.index;
    // Colour and boldness are only checked where text is drawn.
    if (!look.text.isEmpty()) {
      EXPECT_EQ(look.colour, c.colour) << c.index;
      EXPECT_EQ(look.bold, c.bold) << c.index;
    }
  }
}

TEST_F(PanelsFixture, MethodListShowsTheSecondEditionInBlue) {
  chooseStandard(0);
  ui().ComboBox4->setCurrentIndex(1);
  // Grabs the list as drawn, so the check sees the painter's real output.
  const QImage image = ui().ComboBox4->grab().toImage();
  bool blue = false;
  for (int y = 0; y < image.height() && !blue; ++y)
    for (int x = 0; x < image.width() && !blue; ++x) {
      const QColor c = image.pixelColor(x, y);
      // A pixel counts as blue when blue is above 180 and red and green are both below 90, which
      // plain black text and a light background do not meet.
      blue = c.blue() > 180 && c.red() < 90 && c.green() < 90;
    }
  EXPECT_TRUE(blue);
}

// The measurement standard over its own controls and the fake port: the mode reset and the
// flicker settling pause. The panels' layouts are stood in for by a log.
#include "testctl/MeasurementStandard.h"

#include "analyser/NullReplyHosts.h"
#include "controls/ChosenSettings.h"
#include "link/LinkRig.h"
#include "platform/RadioGroup.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

using analyser::FlickerView;
using analyser::HarmonicsView;

namespace {

// The display's steps and the banner's notices, in order.
struct DisplayLog final : analyser::NullReplyHosts {
  // The fixture passes its own steps list as banners, so a banner such as "Instrument Settling"
  // lands in the same list as the layout and report-menu calls, in call order.
  DisplayLog(QStringList& displaySteps, QStringList& notices) : steps(displaySteps), banners(notices) {}
  QStringList& steps;
  QStringList& banners;
  void ShowMessagePanel(const QString& msg) override { banners << msg; }
  void setGraphClearPending() override { steps << "clear pending"; }
  void showWaveformControls() override { steps << "waveform controls"; }
  void ShowScaleButtons(bool visible) override { steps << (visible ? "scale buttons" : "no scale buttons"); }
  void DrawWaveformGraph() override { steps << "waveform"; }
  void setHistogramAutoScale() override { steps << "automatic scale"; }
  void ClearGraphBitmap() override { steps << "blank"; }
};

// The fixture is its own start-up state, report menu and both layouts, each logging into steps, so
// the order of the standard's calls can be checked in one list.
struct StandardTest : ::testing::Test,
                      testing_support::LinkRig,
                      testctl::StartupState,
                      testctl::ReportMenu,
                      testctl::HarmonicsLayout,
                      testctl::FlickerLayout {
  bool startupComplete = true;
  QStringList steps;
  QStringList display;  // the display's steps
  DisplayLog displayLog{display, steps};
  bool isStartupComplete() const override { return startupComplete; }
  void setReportItemsEnabled(bool enabled) override { steps << (enabled ? "report items on" : "report items off"); }
  void ApplyHarmonicsSettings() override { steps << "harmonics layout"; }
  void ApplyFlickerSettings() override { steps << "flicker layout"; }

  // root is declared before the objects that hold its widgets, so those objects are destroyed
  // first, and root, as the widgets' Qt parent, deletes them last.
  QWidget root;
  QComboBox* ComboBox1 = new QComboBox(&root);
  QComboBox* ComboBox6 = new QComboBox(&root);
  platform::RadioGroup* RadioGroup1 = new platform::RadioGroup(&root);
  platform::RadioGroup* RadioGroup2 = new platform::RadioGroup(&root);
  QLineEdit* Edit7 = new QLineEdit(&root);
  QCheckBox* CheckBox5 = new QCheckBox(&root);
  QRadioButton* RadioButton1 = new QRadioButton(&root);
  QPushButton* Button5 = new QPushButton(&root);
  QPushButton* Button6 = new QPushButton(&root);
  QPushButton* Button7 = new QPushButton(&root);
  QPushButton* Button9 = new QPushButton(&root);

  analyser::MeasurementModel model;
  testctl::ReadingsRequest readings{{ComboBox1, RadioGroup1, RadioGroup2}, link};
  // The range control gets no standard list of its own here.
  testctl::RangeControl range{{Button6, Button7, Button9, nullptr},
                              {readings, link, model, scheduler},
                              guard,
                              displayLog};
  testctl::MeasurementStandard standard{
      {ComboBox1, ComboBox6, RadioGroup1, RadioGroup2, Edit7, CheckBox5, RadioButton1, Button5},
      {*this, *this, readings, range, model, displayLog, displayLog},
      scheduler,
      guard,
      *this,
      *this};

  // The entries are added so that index 0 is harmonics and index 1 is flicker. The port is opened
  // and marked connected so that commands get written, and the opening bytes are dropped.
  StandardTest() {
    ComboBox1->addItems({"EN61000-3-2:2019 (Harmonics)", "EN61000-3-3:2013 (Flicker & Voltage Variations)"});
    // With no index current, the first choice is always a change.
    ComboBox1->setCurrentIndex(-1);
    ComboBox6->addItem("0.400 +j 0.250 Ohms");
    RadioGroup1->setItems({"Waveform", "Histogram", "Table"});
    RadioGroup2->setItems({"Wave Form", "Voltage Fluctuations", "Flicker Tables", "Manual Switching"});
    port.addDevice(1);
    link.OpenComPort(1);
    link.Connected = true;
    port.takeWritten();
  }
  void choose(int index) {
    ComboBox1->setCurrentIndex(index);
    emit ComboBox1->activated(index);  // as the user's choice
  }
  // Pending timers and posted calls run before the bytes are taken, so delayed commands are
  // included.
  QByteArray sent() {
    scheduler.runPending();
    return port.takeWritten();
  }
};

}  // namespace

// Choosing flicker disables the start button for 25 s. Re-choosing it at 20 s with the 2-hour box
// set changes the duration but not the deadline: the button is enabled at 26 s, where a restarted
// pause would run until 45 s.
TEST_F(StandardTest, FlickerSettlesForTwentyFiveSecondsAndAReChoiceDoesNotRestartThePause) {
  controls::chooseFlickerView(RadioGroup2, FlickerView::FlickerTables);
  choose(1);
  EXPECT_EQ(steps, (QStringList{"flicker layout", "Instrument Settling", "report items off"}));
  EXPECT_EQ(sent(), QByteArray("R:F;R:W;")) << "the view back on the waveform";
  EXPECT_EQ(Edit7->text(), QString("600"));
  EXPECT_TRUE(RadioButton1->isChecked()) << "Continuous";
  EXPECT_EQ(display, (QStringList{"clear pending", "waveform controls", "waveform"}));
  EXPECT_FALSE(Button5->isEnabled());

  scheduler.advance(20000);
  EXPECT_FALSE(Button5->isEnabled());
  CheckBox5->setChecked(true);
  choose(1);
  EXPECT_EQ(Edit7->text(), QString("7200")) << "the 2-hour test";
  // 20 s plus 6 s brings the clock to 26 s, past the 25 s deadline.
  scheduler.advance(6000);
  EXPECT_TRUE(Button5->isEnabled()) << "25 s after the first choice";
  EXPECT_FALSE(standard.Flickertimer().enabled());
}

// Resetting to harmonics sends I:U before the readings request, while the clock moves on by at
// least kModeResetTicks ticks. The range ends unlocked, the view returns to Waveform and there is
// no settling pause.
TEST_F(StandardTest, HarmonicsResetUnlocksTheRangeAfterTheAnalyserFollowed) {
  range.RangeLocked = true;
  Button9->setText("Unlock Range");
  controls::chooseHarmonicsView(RadioGroup1, HarmonicsView::Table);
  // The start time is taken before the choice, so the wait for the mode reset can be measured.
  const auto before = scheduler.nowMs();
  choose(0);
  EXPECT_EQ(steps, (QStringList{"harmonics layout", "report items off"}));
  EXPECT_EQ(sent(), QByteArray("I:U;R:H;R:W;"));
  EXPECT_GE(scheduler.nowMs() - before, testctl::MeasurementStandard::kModeResetTicks * platform::kTickMs);
  EXPECT_EQ(Edit7->text(), QString("150"));
  EXPECT_EQ(controls::chosenHarmonicsView(RadioGroup1), HarmonicsView::Waveform);
  EXPECT_EQ(display,
            (QStringList{"clear pending", "waveform controls", "no scale buttons", "waveform", "automatic scale"}));
  EXPECT_FALSE(range.RangeLocked);
  EXPECT_EQ(Button9->text(), QString("Lock Range"));
  EXPECT_TRUE(Button5->isEnabled()) << "no settling pause";
  EXPECT_FALSE(standard.Flickertimer().enabled());

  // Clears the log so the ComboBox6 reset is checked on its own.
  steps.clear();
  emit ComboBox6->activated(0);  // the reference impedance resets the mode as well
  EXPECT_EQ(steps, (QStringList{"harmonics layout", "report items off"}));
  EXPECT_EQ(sent(), QByteArray("I:U;R:H;R:W;"));
}

// While start-up runs, choosing a standard does nothing at all. A direct reset still turns the
// report items off, draws the waveform and sends R:F;R:W, because choose(1) left flicker current.
TEST_F(StandardTest, NothingHappensUntilStartUpIsComplete) {
  startupComplete = false;
  choose(1);
  EXPECT_TRUE(steps.isEmpty());
  EXPECT_EQ(sent(), QByteArray());
  EXPECT_FALSE(standard.Flickertimer().enabled());
  // A reset that comes before (a Retry of the no-response dialog) lays nothing out; the data
  // request goes all the same.
  standard.ResetMeasurementMode();
  EXPECT_EQ(steps, QStringList{"report items off"});
  EXPECT_EQ(display, QStringList{"waveform"}) << "the waveform is drawn in every case";
  EXPECT_EQ(sent(), QByteArray("R:F;R:W;"));
}

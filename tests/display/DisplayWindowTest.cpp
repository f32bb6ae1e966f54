// The display area in the main window, on virtual time against the simulated analyser:
// start-up's display, the graph blanking after a change of standard, the views following a
// timed harmonics test, and the range buttons across an automatic range change.
#include "support/WindowRig.h"

#include "controls/ChosenSettings.h"
#include "sim/SimulatedAnalyser.h"
#include "ui_KR5800main.h"

#include <gtest/gtest.h>

#include <QComboBox>
#include <QTableView>

using analyser::ClassCVariant;
using analyser::FlickerView;
using analyser::HarmonicsView;
using analyser::LimitsClass;

namespace {

using display::kHistogramAt;
using display::kWaveformAt;

struct DisplayWindowTest : ::testing::Test, testing_support::WindowRig {
  // The fixture is both a gtest fixture and a WindowRig, so the scheduler, port, window and
  // dialogs used below are inherited. The analyser is built on the rig's scheduler and port, so
  // each scheduler.advance() moves the window and the simulated analyser through the same virtual
  // time.
  sim::SimulatedAnalyser analyser{scheduler, port, 1};
  // This must stay declared after analyser: members are initialised in declaration order, and it
  // reads analyser.engine().
  testing_support::SentCommands commands{scheduler, analyser.engine()};

  Ui::TKR5800form& ui() { return window.controls(); }
  display::DisplayViews& views() { return window.parts().views; }
  // Reads a cell of DrawGrid1 as text. An index outside the model is invalid and reads as an empty
  // string.
  QString cell(int row, int col) { return ui().DrawGrid1->model()->index(row, col).data().toString(); }
};

}  // namespace

TEST_F(DisplayWindowTest, StartUpShowsTheWaveformViewWithNoGridCellSelected) {
  EXPECT_EQ(views().placedGraph(), nullptr) << "nothing is drawn before start-up";
  for (QWidget* w : std::initializer_list<QWidget*>{ui().Panel8, ui().Panel12, ui().Panel16})
    EXPECT_TRUE(w->isHidden());
  scheduler.advance(3000);  // the startup configuration chooses harmonics
  ASSERT_TRUE(window.parts().start.StartupComplete);
  EXPECT_EQ(ui().ComboBox1->currentIndex(), 0);
  EXPECT_EQ(controls::chosenHarmonicsView(ui().RadioGroup1), HarmonicsView::Waveform);
  for (QWidget* w :
       std::initializer_list<QWidget*>{ui().DrawGrid1, ui().StringGrid2, ui().StringGrid3, ui().Panel8, ui().Panel12,
                                       ui().Panel16, ui().Button10, ui().Button11, ui().Button12})
    EXPECT_TRUE(w->isHidden()) << w->objectName().toStdString();
  EXPECT_FALSE(ui().CheckBox7->isHidden());
  // No current index means no grid cell is selected after start-up.
  EXPECT_FALSE(ui().DrawGrid1->currentIndex().isValid());
  ASSERT_NE(views().placedGraph(), nullptr);
  EXPECT_EQ(views().placedGraph()->at, kWaveformAt);
  EXPECT_EQ(views().graph().image.size(), QSize(400, 300));
  EXPECT_EQ(views().area().parentWidget(), window.centralWidget());
  // Under every other control, over the area's frames only.
  const QObjectList stack = window.centralWidget()->children();
  // Together with the bevels' indices summing to 1 below, this puts the bevels at 0 and 1 and the
  // area third. The area therefore sits above those two frames and below every later sibling.
  EXPECT_EQ(stack.indexOf(&views().area()), 2);
  EXPECT_EQ(stack.indexOf(ui().Bevel1) + stack.indexOf(ui().Bevel10), 1);
  EXPECT_TRUE(dialogs.errors.isEmpty()) << dialogs.errors.join("; ").toStdString();
}

TEST_F(DisplayWindowTest, TheFirstWaveformBlockAfterAChangeOfStandardBlanksTheGraphOnce) {
  scheduler.advance(3000);
  // The engine is silenced so no reply can clear the pending blank before it is checked.
  analyser.engine().setSilent(true);
  scheduler.advance(1000);
  // setCurrentIndex does not emit activated, so the signal is emitted by hand, as a user's choice
  // would do.
  ui().ComboBox1->setCurrentIndex(0);
  emit ui().ComboBox1->activated(0);
  EXPECT_TRUE(views().GraphClearPending()) << "the reply processor asks the display";
  analyser.engine().setSilent(false);
  // Once the engine speaks again, 600 ms of virtual time lets one waveform block arrive and
  // consume the pending blank.
  scheduler.advance(600);
  EXPECT_FALSE(views().GraphClearPending());
  EXPECT_EQ(views().graph().at, kWaveformAt) << "the blank, then the waveform of the block";
}

TEST_F(DisplayWindowTest, TheViewsFollowATimedHarmonicsTestAndItsBlocks) {
  scheduler.advance(3000);
  ui().ComboBox4->setCurrentIndex(1);
  ui().Edit7->setText("20");
  ui().Button5->click();
  // This holds straight after the click, before any virtual time passes.
  EXPECT_EQ(controls::chosenHarmonicsView(ui().RadioGroup1), HarmonicsView::Table) << "a timed test shows the table";
  scheduler.advance(1000);
  EXPECT_FALSE(ui().DrawGrid1->isHidden());
  EXPECT_EQ(views().placedGraph(), nullptr);
  EXPECT_EQ(cell(2, 0), QString("3"));
  EXPECT_EQ(cell(2, 1), QString("391.00")) << "the block's filtered current of order 3";
  EXPECT_EQ(cell(2, 2), QString("2300.0"));

  // Drops the commands already sent, so take() returns only those caused by the next click.
  commands.skip();
  ui().RadioGroup1->findChildren<QRadioButton*>().at(1)->click();  // the user picks Histogram
  EXPECT_EQ(commands.take(), QByteArray("R:H;"));
  EXPECT_TRUE(ui().DrawGrid1->isHidden());
  EXPECT_FALSE(ui().Button10->isHidden());
  // A QImage's cacheKey changes when the image is modified, so comparing keys shows whether the
  // graph was redrawn.
  const qint64 first = views().graph().image.cacheKey();
  scheduler.advance(300);
  EXPECT_NE(views().graph().image.cacheKey(), first) << "redrawn at the next block";
  ASSERT_NE(views().placedGraph(), nullptr);
  EXPECT_EQ(views().placedGraph()->at, kHistogramAt);
  EXPECT_TRUE(dialogs.errors.isEmpty()) << dialogs.errors.join("; ").toStdString();
}

TEST_F(DisplayWindowTest, RangeButtonsFollowAnAutomaticRangeChangeAcrossFourAndFive) {
  scheduler.advance(3000);
  controls::chooseHarmonicsView(ui().RadioGroup1,
                                HarmonicsView::Histogram);  // histogram: its automatic scale takes the range
  scheduler.advance(500);
  // The same current reads 2300 at range index 5 and 2.3 at range index 4, so the unit of
  // HarmonicValues follows the range index: 2300 mA = 2.3 A.
  EXPECT_EQ(window.parts().model.RangeIndex, 5);
  EXPECT_FLOAT_EQ(window.parts().model.HarmonicValues[1][3], 2300.0f) << "milliamperes";

  analyser.engine().setAutoRange('4');  // the load grows: the analyser ranges up by itself
  scheduler.advance(500);
  EXPECT_EQ(ui().Label26->text(), QString("24 A Peak"));
  EXPECT_EQ(window.parts().model.RangeIndex, 4);
  EXPECT_FLOAT_EQ(window.parts().model.HarmonicValues[1][3], 2.3f) << "amperes";

  commands.skip();
  ui().Button7->click();  // Range Down from the reported "4"
  // Stepping down from code 4 sends code 5, so a higher code here is a lower range. Each range
  // command is followed by R:H; for the histogram view.
  EXPECT_EQ(commands.take(), QByteArray("I:5;R:H;"));
  EXPECT_EQ(ui().Button9->text(), QString("Unlock Range"));
  EXPECT_EQ(window.parts().model.CurrentRangeCode, QString("5")) << "reported during the wait";
  EXPECT_TRUE(analyser.engine().rangeLocked());

  // Two clicks step the code 5 → 4 → 3, one command pair each.
  ui().Button6->click();
  ui().Button6->click();
  EXPECT_EQ(commands.take(), QByteArray("I:4;R:H;I:3;R:H;"));
  EXPECT_EQ(window.parts().model.CurrentRangeCode, QString("3"));

  ui().Button9->click();  // unlock: back to the range the load asks for
  EXPECT_EQ(commands.take(), QByteArray("I:U;R:H;"));
  EXPECT_EQ(ui().Button9->text(), QString("Lock Range"));
  // After unlocking, the analyser's own automatic range, still '4' from setAutoRange, is reported
  // again within 500 ms.
  scheduler.advance(500);
  EXPECT_EQ(window.parts().model.CurrentRangeCode, QString("4"));
  EXPECT_TRUE(dialogs.errors.isEmpty()) << dialogs.errors.join("; ").toStdString();
}

TEST_F(DisplayWindowTest, TheClassCPanelShowsOnlyInTheHarmonicsTableView) {
  scheduler.advance(3000);
  // Sets and activates a list the way a user's choice would, as the standard change above does.
  const auto choose = [](QComboBox* list, int index) {
    list->setCurrentIndex(index);
    emit list->activated(index);
  };
  choose(ui().ComboBox3, analyser::indexOf(LimitsClass::C));
  choose(ui().ComboBox8, analyser::indexOf(ClassCVariant::ByWaveform));
  scheduler.advance(1000);
  controls::chooseHarmonicsView(ui().RadioGroup1, HarmonicsView::Table);
  scheduler.advance(500);
  // ASSERT rather than EXPECT, so the later hidden checks cannot pass merely because the panel was
  // never shown.
  ASSERT_FALSE(ui().Panel8->isHidden());
  // The flicker standard: its waveform option is already the one chosen, and no view of it
  // may lie under the class C panel.
  ASSERT_EQ(controls::chosenFlickerView(ui().RadioGroup2), FlickerView::WaveForm);
  choose(ui().ComboBox1, 1);
  scheduler.advance(500);
  EXPECT_TRUE(ui().Panel8->isHidden());
  // The waveform view is already checked by the standard change, so only the other three flicker
  // views are chosen here, each given 500 ms to settle.
  for (const FlickerView view :
       {FlickerView::VoltageFluctuations, FlickerView::FlickerTables, FlickerView::ManualSwitching}) {
    controls::chooseFlickerView(ui().RadioGroup2, view);
    scheduler.advance(500);
    EXPECT_TRUE(ui().Panel8->isHidden()) << "flicker view " << analyser::indexOf(view);
  }
}

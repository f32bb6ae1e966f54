// A class C "<= 25W by Waveform" test against the simulator in virtual time: the class C
// panel in the Table view with its verdicts, and the report saved as text and CSV, compared
// byte for byte with the files kept beside this test. The window is never shown, so nothing
// here is ever painted: the verdicts must not wait for a paint.
#include "controls/ChosenSettings.h"
#include "platform/Folders.h"
#include "sim/SimulatedAnalyser.h"
#include "support/Golden.h"
#include "support/WindowRig.h"
#include "ui_KR5800main.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QLocale>
#include <QTableView>
#include <QTemporaryDir>

using analyser::ClassCVariant;
using analyser::HarmonicsView;
using analyser::LimitsClass;

namespace {

QString cell(QTableView* grid, int row, int col) {
  return grid->model()->index(row, col).data(Qt::AccessibleTextRole).toString();
}

void choose(QComboBox* box, int index) {
  box->setCurrentIndex(index);
  emit box->activated(index);
}

}  // namespace

TEST(ClassCGoldenReport, TimedTestShowsTheClassCPanelAndSavesItsLines) {
  QFile::remove(platform::resolveBareName("Startup.KRC"));
  testing_support::WindowRig rig;
  sim::SimulatedAnalyser analyser(rig.scheduler, rig.port, 1);
  sim::ClassCLoad load;
  load.verdicts = "010";  // the analyser fails the current peak
  analyser.engine().setClassCLoad(load);
  auto& w = rig.window;
  auto& ui = w.controls();
  w.parts().reports.setCurrentTime([] { return QDateTime(QDate(2024, 3, 5), QTime(14, 7)); });
  rig.scheduler.advance(4000);
  rig.dialogs.messages.clear();  // the missing startup configuration
  choose(ui.ComboBox1, 0);
  choose(ui.ComboBox3, analyser::indexOf(LimitsClass::C));
  choose(ui.ComboBox8, analyser::indexOf(ClassCVariant::ByWaveform));
  ui.Edit6->setText("100");
  choose(ui.ComboBox7, ui.ComboBox7->findText("5"));
  choose(ui.ComboBox4, 1);
  rig.scheduler.advance(1000);  // the frames of the load before class C are read
  ui.Edit4->setText("Lamp L-7");
  ui.Edit9->setText("SN 0007");
  ui.Edit10->setText("A. Tester");
  ui.Edit7->setText("5");
  w.parts().settings.ReportNumber = 17;
  ui.Button5->click();
  rig.scheduler.advance(8000);
  ASSERT_EQ(ui.Label59->text(), QString("Test Complete. Results Held."));

  ASSERT_EQ(controls::chosenHarmonicsView(ui.RadioGroup1), HarmonicsView::Table);
  EXPECT_FALSE(ui.Panel8->isHidden());
  EXPECT_TRUE(ui.DrawGrid1->isHidden());
  EXPECT_EQ(ui.Label22->text(), QString("Harmonics relative to basis of: 100 mA"));
  EXPECT_TRUE(ui.Label35->text().endsWith("(FAIL)   Overall = FAIL")) << ui.Label35->text().toStdString();
  EXPECT_EQ(ui.Label29->text(), QString("Assessment by relative harmonics and phase angles:  Overall FAIL"));
  EXPECT_EQ(cell(ui.DrawGrid2, 0, 2), QString("%basis"));
  EXPECT_EQ(cell(ui.DrawGrid2, 2, 0), QString("3"));
  EXPECT_EQ(cell(ui.DrawGrid2, 2, 8), QString("Fail")) << "order 3 at 75 % of the basis";
  EXPECT_EQ(cell(ui.DrawGrid3, 0, 8), QString("Pass")) << "route B allows 86 %";
  EXPECT_EQ(cell(ui.DrawGrid4, 1, 4), QString("Pass"));
  EXPECT_EQ(cell(ui.DrawGrid4, 2, 4), QString("Fail"));
  EXPECT_EQ(cell(ui.DrawGrid4, 2, 1), QString("<=65"));
  EXPECT_EQ(cell(ui.DrawGrid4, 3, 2), QString("151.6"));
  EXPECT_EQ(ui.StringGrid5->item(5, 2)->text(), QString("FAIL"));

  QTemporaryDir out;
  rig.dialogs.answerFile(out.path() + "/classc.TXT");
  w.parts().reports.SaveTXTClick();
  rig.dialogs.answerFile(out.path() + "/classc.CSV");
  w.parts().reports.SaveCSVClick();
  for (const char* name : {"classc.TXT", "classc.CSV"}) testing_support::expectMatchesGolden(out.path(), name);
  EXPECT_TRUE(rig.dialogs.messages.isEmpty()) << rig.dialogs.messages.join("; ").toStdString();
  EXPECT_TRUE(rig.dialogs.errors.isEmpty()) << rig.dialogs.errors.join("; ").toStdString();

  // The next test starts from nothing: no verdict of this one shows before its own data.
  w.parts().events.noteTestStart();
  EXPECT_EQ(ui.Label29->text(), QString()) << "the labels read as laid out";
  EXPECT_EQ(ui.Label35->text(), QString());
  EXPECT_EQ(ui.Label19->text(), QString("Fundamental:"));
  EXPECT_EQ(cell(ui.DrawGrid2, 2, 8), QString("-"));
  EXPECT_EQ(cell(ui.DrawGrid4, 2, 4), QString("-"));
  EXPECT_EQ(cell(ui.DrawGrid4, 3, 2), QString("-"));
}

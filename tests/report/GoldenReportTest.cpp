// A whole harmonics test against the simulator in virtual time, saved as text and CSV with
// their supply-quality companions, and compared byte for byte with the files kept beside
// this test.
#include "platform/Folders.h"
#include "sim/SimulatedAnalyser.h"
#include "support/Golden.h"
#include "support/WindowRig.h"
#include "ui_KR5800main.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QLocale>
#include <QTemporaryDir>

TEST(GoldenReport, HarmonicsTestSavedAsTextAndCsvWithTheSupplyQualityCompanions) {
  // The kept reports come from a start without a startup configuration: its load would shift
  // the simulated readings in time.
  QFile::remove(platform::resolveBareName("Startup.KRC"));
  testing_support::WindowRig rig;
  sim::SimulatedAnalyser analyser(rig.scheduler, rig.port, 1);
  analyser.engine().setFailingOrders({5, 23});
  // The supply as the analyser judged it at the end of the test: the crest phase fails, and
  // so does order 5; the verdict string stops short of order 40.
  sim::SupplyCheck supply;
  supply.voltageLow = "228.7";
  supply.voltageHigh = "231.2";
  supply.voltageDeviation = "1.2";
  supply.frequencyLow = "49.82";
  supply.frequencyHigh = "50.06";
  supply.frequencyDeviation = "-0.18";
  supply.crestPhaseLow = "88.5";
  supply.crestPhaseHigh = "90.9";
  supply.crestPhaseVerdict = "1";
  supply.crestFactorLow = "1.405";
  supply.crestFactorHigh = "1.417";
  supply.fundamentalVoltage = "229.8";
  supply.harmonicVoltages[5 - 2] = "1.10";
  supply.harmonicRatios[5 - 2] = "0.478";
  supply.harmonicVerdicts = "0001" + QByteArray(34, '0');
  analyser.engine().setSupplyCheck(supply);
  auto& w = rig.window;
  auto& ui = w.controls();
  w.parts().reports.setCurrentTime([] { return QDateTime(QDate(2024, 3, 5), QTime(14, 7)); });
  rig.scheduler.advance(4000);
  rig.dialogs.messages.clear();  // the missing startup configuration
  ui.ComboBox1->setCurrentIndex(0);
  emit ui.ComboBox1->activated(0);
  ui.ComboBox4->setCurrentIndex(1);
  ui.Edit4->setText("Kettle K-200");
  ui.Edit9->setText("SN 0042");
  ui.Edit10->setText("A. Tester");
  ui.Edit7->setText("5");
  w.parts().settings.ReportNumber = 17;
  ui.Button5->click();
  rig.scheduler.advance(8000);
  ASSERT_EQ(ui.Label59->text(), QString("Test Complete. Results Held."));

  QTemporaryDir out;
  rig.dialogs.answerFile(out.path() + "/golden.TXT");
  w.parts().reports.SaveTXTClick();
  rig.dialogs.answerFile(out.path() + "/golden.CSV");
  w.parts().reports.SaveCSVClick();
  for (const char* name : {"golden.TXT", "golden.CSV", "golden_psq.txt", "golden_psq.csv"})
    testing_support::expectMatchesGolden(out.path(), name);
  EXPECT_TRUE(rig.dialogs.messages.isEmpty()) << rig.dialogs.messages.join("; ").toStdString();
  // The print lines were built when the block arrived.
  const auto& psq = w.parts().reports.Report.PsqLines;
  EXPECT_EQ(psq[19], QString("Crest Phase         : 88.5       90.9       -1.5          3.0         FAIL"));
  EXPECT_EQ(psq[20], QString("Crest Factor        : 1.405      1.417      -0.009    -0.014/+0.006   PASS"));
}

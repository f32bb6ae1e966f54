// The whole program on a real pseudo-terminal served by velmora-sim: a timed harmonics test,
// saved as text and CSV, with their supply-quality companions, through scripted file dialogs.
#include "app/KR5800main.h"
#include "e2e/SimProcess.h"
#include "platform/PortDevice.h"
#include "platform/QtScheduler.h"
#include "platform/SerialComPort.h"
#include "support/ScriptedDialogs.h"
#include "ui_KR5800main.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

TEST(HarmonicsTestOnAPty, RunsCompletesAndSavesItsReports) {
  // The settings folder holds the simulator's COM1 link. The data folder receives the saved
  // reports.
  QTemporaryDir settings, data;
  testing_support::SimProcess sim;
  // Status frames every 100 ms shorten the timed test.
  ASSERT_TRUE(sim.start(settings.path() + "/COM1", {"--interval-ms", "100"}));
  platform::QtScheduler scheduler;
  testing_support::ScriptedDialogs dialogs;
  // Port numbers resolve to device paths inside the settings folder, where the simulator's link
  // lives.
  platform::SerialComPort port([&](int n) { return platform::devicePathForPort(settings.path(), n); });
  app::TKR5800form window({scheduler, port, dialogs});
  auto& ui = window.controls();
  // Runs the event loop one tick at a time until done() holds or ms have passed, then reports
  // done().
  const auto runUntil = [&](const std::function<bool()>& done, int ms) {
    for (int waited = 0; waited < ms && !done(); waited += platform::kTickMs) scheduler.waitTicks(1);
    return done();
  };
  ASSERT_TRUE(runUntil([&] { return window.parts().start.StartupComplete && window.parts().link.Connected; }, 10000));

  // setCurrentIndex alone does not emit activated, so the signal is sent by hand as a user's
  // choice would send it.
  ui.ComboBox1->setCurrentIndex(0);
  emit ui.ComboBox1->activated(0);
  ui.ComboBox4->setCurrentIndex(1);
  ui.Edit7->setText("2");
  ui.Button5->click();
  ASSERT_TRUE(runUntil([&] { return ui.Label59->text() == "Test Complete. Results Held."; }, 15000))
      << ui.Label59->text().toStdString();
  ASSERT_TRUE(runUntil([&] { return window.parts().reports.Report.ReportLines[21].startsWith("  2 : "); }, 5000));
  ASSERT_TRUE(runUntil([&] { return window.parts().reports.Report.SupplyCheckDecoded; }, 5000));

  // Each answer must be queued before the click that opens its file dialog.
  dialogs.answerFile(data.path() + "/Run.TXT");
  window.parts().reports.SaveTXTClick();
  dialogs.answerFile(data.path() + "/Run.CSV");
  window.parts().reports.SaveCSVClick();
  QFile text(data.path() + "/Run.TXT"), csv(data.path() + "/Run.CSV");
  ASSERT_TRUE(text.open(QIODevice::ReadOnly));
  ASSERT_TRUE(csv.open(QIODevice::ReadOnly));
  const QByteArray t = text.readAll(), c = csv.readAll();
  // The text report ends 61 lines with CRLF, one more than the CSV's 60.
  EXPECT_EQ(t.count("\r\n"), 61);
  EXPECT_EQ(c.count("\r\n"), 60);
  EXPECT_TRUE(t.contains("Firmware v3.10\r\n"));
  EXPECT_TRUE(t.contains("\r\n  3 : ") && t.contains(" Pass\r\n"));
  // The saves also leave Run.KRC and the _psq text and CSV companions beside the reports.
  EXPECT_TRUE(QFile::exists(data.path() + "/Run.KRC"));
  QFile psqText(data.path() + "/Run_psq.txt"), psqCsv(data.path() + "/Run_psq.csv");
  ASSERT_TRUE(psqText.open(QIODevice::ReadOnly));
  ASSERT_TRUE(psqCsv.open(QIODevice::ReadOnly));
  const QByteArray pt = psqText.readAll(), pc = psqCsv.readAll();
  EXPECT_EQ(pt.count("\r\n"), 56);
  EXPECT_EQ(pc.count("\r\n"), 57);
  EXPECT_TRUE(pt.contains("\r\nSupply Voltage      : 230       229.6      230.4"));
  EXPECT_TRUE(pc.contains("\r\nCrest Factor        :,1.414,1.40,1.42,-0.014,-0.014/+0.006,PASS\r\n"));
  // Any error the dialogs were asked to show fails the test.
  EXPECT_TRUE(dialogs.errors.isEmpty()) << dialogs.errors.join("; ").toStdString();
}

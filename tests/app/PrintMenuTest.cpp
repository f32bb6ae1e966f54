// The print menu items, the font items and the preview's Print and Font buttons of the
// window, on a recording printer.
#include "app/KR5800main.h"

#include "app/SettingsFile.h"
#include "platform/FakeComPort.h"
#include "platform/IniFile.h"
#include "platform/RecordingPrinter.h"
#include "platform/VirtualScheduler.h"
#include "report/preview.h"
#include "support/ScriptedDialogs.h"
#include "ui_KR5800main.h"
#include "ui_preview.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QDialog>
#include <QFile>

#include <functional>
#include <utility>

namespace {

// The window is built with the recording printer, so every print job lands in printer.jobs and no
// real printer is used.
struct PrintRig {
  platform::VirtualScheduler scheduler;
  platform::FakeComPort port{scheduler};
  testing_support::ScriptedDialogs dialogs;
  platform::RecordingPrinter printer;
  app::TKR5800form window{{scheduler, port, dialogs, &printer}};

  // Triggers the menu action with this object name, as a click on the menu item would.
  void click(const char* item) { window.parts().menu.menuItem(QString::fromLatin1(item))->trigger(); }
  QStringList jobNames() const {
    QStringList names;
    for (const auto& job : printer.jobs) names << job.documentName;
    return names;
  }
  QString savedFont(const char* key) const {
    return platform::IniFile::load(app::settingsFilePath()).readString("Data", key).value_or("<none>");
  }
};

}  // namespace

TEST(PrintMenu, EachItemPrintsOnTheWindowsPrinter) {
  PrintRig rig;
  report::ReportModel& report = rig.window.parts().reports.Report;
  report.ReportLines[0] = "Velmora Plus";
  // Only ReportLines[0] is set, with a line count of 0, and the first printed text is still that
  // line.
  report.ReportLineCount = 0;
  report.SupplyCheckDecoded = true;
  rig.window.parts().menu.setReportItemsEnabled(true);
  // The printer is set to landscape, yet the report job comes out portrait.
  rig.printer.setOrientation(QPageLayout::Landscape);

  rig.click("Preport");
  rig.click("printpsq");
  rig.click("Screendump1");
  // Printer setup prints nothing, so four clicks give three jobs.
  rig.click("PrintSetup1");
  EXPECT_EQ(rig.jobNames(), (QStringList{"Report", "PSQ Report", "Screendump"}));
  EXPECT_EQ(rig.printer.jobs.at(0).orientation, QPageLayout::Portrait);
  EXPECT_EQ(rig.printer.jobs.at(0).pages.at(0).texts.at(0).text, QString("Velmora Plus"));
  EXPECT_EQ(rig.printer.jobs.at(1).pages.size(), 2u);
  EXPECT_EQ(rig.printer.jobs.at(2).pages.at(0).images.at(0).imageSize, QSize(1020, 693)) << "the client area";
  // Two print dialogs were shown for the three printing items, and one printer setup.
  EXPECT_EQ(rig.dialogs.printDialogs, 2);
  EXPECT_EQ(rig.dialogs.printerSetups, 1);

  // Before the first graph there is nothing to print; then the graph the views drew last.
  rig.click("PrintCurrentGraphic1");
  // Before any graph has been drawn, the job count stays at three and a message is shown instead.
  EXPECT_EQ(rig.printer.jobs.size(), 3u);
  EXPECT_EQ(rig.dialogs.messages, QStringList{"There is no graph to print yet."});
  rig.window.parts().views.DrawWaveformGraph();
  rig.click("PrintCurrentGraphic1");
  ASSERT_EQ(rig.printer.jobs.size(), 4u);
  EXPECT_EQ(rig.printer.jobs.at(3).documentName, QString("Graphic"));
  // The printed image has the size of the graph image the views last drew.
  EXPECT_EQ(rig.printer.jobs.at(3).pages.at(0).images.at(0).imageSize, rig.window.parts().views.graph().image.size());
  EXPECT_TRUE(rig.dialogs.errors.isEmpty());
}

TEST(PrintMenu, TheFontItemsAndThePreviewsFontChooseTheFontAndSaveTheSettingsEitherWay) {
  PrintRig rig;
  rig.window.parts().settings.startSaving();
  rig.dialogs.answerFont(QFont("Liberation Mono", 8));
  rig.click("ReportFont1");
  EXPECT_EQ(rig.window.parts().settings.FontDialog1, (report::ReportFont{"Liberation Mono", 8, 0}));
  EXPECT_EQ(rig.savedFont("fontname"), QString("Liberation Mono"));
  EXPECT_EQ(rig.savedFont("fontsize"), QString("8"));

  // Removing the settings file makes the next check show that the cancelled choice wrote the
  // settings again.
  QFile::remove(app::settingsFilePath());
  rig.click("PrinterFont1");  // cancelled
  EXPECT_EQ(rig.window.parts().settings.FontDialog1.size, 8);
  EXPECT_EQ(rig.savedFont("fontsize"), QString("8")) << "saved all the same";

  // The preview's Font, then its Print Report in the font just chosen.
  QFile::remove(app::settingsFilePath());
  rig.dialogs.answerFont(QFont("Noto Mono", 9));
  // Inside the preview, Button5 is clicked before Button2, so the font is chosen before the report
  // is printed.
  rig.dialogs.answerDialog([](QDialog& d) {
    auto& preview = dynamic_cast<report::Tpreviewform&>(d);
    preview.controls().Button5->click();
    preview.controls().Button2->click();
    return int(QDialog::Accepted);
  });
  rig.window.parts().reports.Report.ReportLines[0] = "Velmora Plus";
  rig.window.parts().reports.pviewClick();
  EXPECT_EQ(rig.savedFont("fontname"), QString("Noto Mono"));
  ASSERT_EQ(rig.printer.jobs.size(), 1u);
  const auto& text = rig.printer.jobs[0].pages.at(0).texts.at(0);
  EXPECT_EQ(text.font.family(), QString("Noto Mono"));
  EXPECT_EQ(text.font.pointSizeF(), 9);
  // Three font dialogs in all: the two menu items and the preview's Font.
  EXPECT_EQ(rig.dialogs.fontsOffered.size(), 3u);
}

// A printer that turns the job away once it is drawn: every print action, from the menu or the
// preview, ends with the standard error box and the program carries on.
TEST(PrintMenu, EachPrintThePrinterTurnsAwayEndsWithTheErrorBox) {
  PrintRig rig;
  rig.window.parts().reports.Report.ReportLines[0] = "Velmora Plus";
  rig.window.parts().reports.Report.SupplyCheckDecoded = true;
  rig.window.parts().menu.setReportItemsEnabled(true);
  rig.window.parts().views.DrawWaveformGraph();
  // Jobs are drawn and then refused, so none is recorded.
  rig.printer.refuseJobs = true;
  rig.printer.setOrientation(QPageLayout::Portrait);
  const QString refused = "The printer did not take the print job: the printer is not accepting jobs.";

  const std::pair<const char*, std::function<void()>> actions[] = {
      {"Preport", [&] { rig.click("Preport"); }},
      {"printpsq", [&] { rig.click("printpsq"); }},
      {"PrintCurrentGraphic1", [&] { rig.click("PrintCurrentGraphic1"); }},
      {"Screendump1", [&] { rig.click("Screendump1"); }},
      {"the preview's Print Report",
       [&] {
         rig.dialogs.answerDialog([](QDialog& d) {
           dynamic_cast<report::Tpreviewform&>(d).controls().Button2->click();
           return int(QDialog::Accepted);
         });
         rig.window.parts().reports.pviewClick();
       }},
  };
  // Errors are cleared before each action, so each one must give exactly the one refused message.
  for (const auto& [what, action] : actions) {
    SCOPED_TRACE(what);
    rig.dialogs.errors.clear();
    action();
    EXPECT_EQ(rig.dialogs.errors, QStringList{refused});
  }
  EXPECT_TRUE(rig.printer.jobs.empty());
  // The orientation is portrait again after every action.
  EXPECT_EQ(rig.printer.orientation(), QPageLayout::Portrait) << "the refused screen dump puts the orientation back";
}

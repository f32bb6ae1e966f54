#pragma once
// The report of the current test: opened when a test starts, brought up to date by the
// analyser's blocks, saved as text and CSV, recalled from a text file and shown in the
// preview. It never sees a widget: what the window shows, the configuration files and the
// report font reach it through small interfaces the parts that hold them answer, so a session
// also runs without a window. The flicker, supply-quality and class C lines plug in here.

#include "analyser/MeasurementModel.h"
#include "analyser/ReplyHosts.h"
#include "analyser/Standard.h"
#include "analyser/TestReport.h"
#include "platform/Dialogs.h"
#include "platform/EventGuard.h"
#include "report/FlickerReport.h"
#include "report/HarmonicsReport.h"
#include "report/ReportConfigurations.h"
#include "report/ReportFiles.h"
#include "report/ReportFont.h"
#include "report/ReportModel.h"
#include "report/ReportPrinting.h"
#include "report/ReportSources.h"
#include "report/SupplyQualityReport.h"

#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>
#include <utility>

class QWidget;

namespace report {

class ReportSession final : public analyser::TestReport, public analyser::ReportUpdates {
public:
  struct Hosts {
    const ReportSources& window;
    ReportConfigurations& configurations;
    analyser::ReportSaved& saved;  // a finished manual switching run's results are saved
    ReportFontChoice& font;
    ReportPrinting& printing;  // the preview's Print Report
  };

  // The three file dialogs start in dataFolder, on the name last chosen in them.
  ReportSession(analyser::MeasurementModel& model, platform::Dialogs& dialogs, const platform::EventGuard& guard,
                const QString& dataFolder, Hosts hosts);

  // The owner of the preview window.
  void setDialogParent(QWidget* parent) { dialogParent_ = parent; }

  // A test starts: the report is emptied, the start noted, the header and summary built.
  void ClearReportLines() override { Report.ClearReportLines(model_); }
  void noteTestStart() { TestStartTime = currentTime_(); }
  void BuildTestReport() override;
  void rewriteReportDuration() override;
  void clearTwoHundredPercentRule() override { TwoHundredPercentRuleUsed = false; }
  // The report's share of clearing all results.
  void clearResultLines();

  // The analyser's frames and blocks, each with what it needs of the window as the block's
  // fan-out read it, so the report asks the window nothing while a block is handled.
  // While the report is held (recalled, or a finished manual switching run) the blocks leave
  // its lines alone.
  void updateMaxThcReportLine() override;
  // The harmonic rows, or the class C lines while the class C tables are shown.
  void harmonicsBlockDone(bool classCTableShown);
  // A supply-check block was stored: the print lines of the supply-quality report are built
  // from it, and when they could be, it belongs to this report. Throws when they cannot be.
  void supplyCheckStored(const SupplyNominals& nominals);
  void BuildPsqReport(const SupplyNominals& nominals);
  // A block H was stored: every flicker line is rebuilt from it.
  void flickerBlockStored(const FlickerSettings& settings) { buildFlickerBlockLines(model_, settings, Report); }
  // The last step of a manual switching run: its events and combined result.
  void writeManualResults(const QList<QStringList>& rows, const QString& combined) override;

  // Menu items; the preview's save buttons run the same saves.
  void SaveTXTClick();
  void SaveCSVClick();
  void ReCallReport1Click();
  void pviewClick();
  // The configuration beside a text report: the one read with a recalled report when there
  // was one, else the settings of the moment.
  void saveReportConfigFile(const QString& FileName);

  ReportModel Report;
  QDateTime TestStartTime;
  bool TwoHundredPercentRuleUsed = false;
  // The wall clock, replaceable so a test can fix the date its report shows.
  void setCurrentTime(std::function<QDateTime()> clock) { currentTime_ = std::move(clock); }
  platform::FileDialog OpenDialog1;  // Re-Call Report
  platform::FileDialog SaveDialog1;  // text report
  platform::FileDialog SaveDialog2;  // CSV report

  // What the preview shows and what its buttons do; each button is an event of its own,
  // which ends its own failure.
  QStringList previewLines() const;
  // What the lines leave out; empty: nothing.
  QString previewNote() const;
  QFont previewFont() const;
  void printPreviewed();
  void savePreviewedText();
  void savePreviewedCsv();
  // False when choosing failed; the memo then stays as it is.
  bool choosePreviewFont();

private:
  // The supply-quality companion beside a harmonics report. Without this test's supply check
  // (or when its lines cannot be built) none is written and an earlier one of that name is
  // removed, and the user is told. A flicker report has none: an earlier one is removed, and
  // the user told when there was one.
  void writeSupplyQualityCompanion(const QString& reportName, bool csv);
  // A recalled report that was cut is not saved over its longer original unless the user agrees.
  bool mayReplace(const QString& name);

  analyser::MeasurementModel& model_;
  platform::Dialogs& dialogs_;
  const platform::EventGuard& guard_;
  Hosts hosts_;
  std::function<QDateTime()> currentTime_ = [] { return QDateTime::currentDateTime(); };
  QWidget* dialogParent_ = nullptr;
};

}  // namespace report

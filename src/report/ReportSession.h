#pragma once
// The report of the current test: opened when a test starts, brought up to date by the
// analyser's blocks, saved as text and CSV, recalled from a text file and shown in the
// preview. It never sees a widget: what the window shows comes in as plain snapshots, and the
// configuration files, the report font and the printing are reached through hooks the window
// wires, so a session also runs without a window. The flicker, supply-quality and class C
// lines plug in here.

#include "analyser/MeasurementModel.h"
#include "analyser/Standard.h"
#include "platform/Dialogs.h"
#include "platform/EventGuard.h"
#include "report/FlickerReport.h"
#include "report/HarmonicsReport.h"
#include "report/ReportFiles.h"
#include "report/ReportFont.h"
#include "report/ReportModel.h"
#include "report/SupplyQualityReport.h"

#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

class QWidget;

namespace report {

class ReportSession {
public:
  // The three file dialogs start in dataFolder, on the name last chosen in them.
  ReportSession(analyser::MeasurementModel& model, platform::Dialogs& dialogs, const platform::EventGuard& guard,
                const QString& dataFolder);

  // The owner of the preview window.
  void SetDialogParent(QWidget* parent) { dialogParent_ = parent; }

  // A test starts: the report is emptied, the start noted, the header and summary built.
  void ClearReportLines() { Report.ClearReportLines(model_); }
  void NoteTestStart() { TestStartTime = CurrentTime(); }
  void BuildTestReport();
  // The date line states the duration now in the duration field, after a correction.
  void RewriteReportDuration();
  void ClearTwoHundredPercentRule() { TwoHundredPercentRuleUsed = false; }
  // The report's share of clearing all results.
  void ClearResultLines();

  // The analyser's frames and blocks.
  // While the report is held (recalled, or a finished manual switching run) the blocks leave
  // its lines alone.
  void UpdateMaxThcReportLine();
  void HarmonicsBlockDone();
  // A supply-check block was stored: the print lines of the supply-quality report are built
  // from it, and when they could be, it belongs to this report.
  void SupplyCheckStored();
  void BuildPsqReport();
  // A block H was stored: every flicker line is rebuilt from it.
  void FlickerBlockStored() { BuildFlickerBlockLines(model_, flickerSettings(), Report); }
  // The last step of a manual switching run: its events and combined result.
  void WriteManualResults(const QList<QStringList>& rows, const QString& combined);

  // Menu items; the preview's save buttons run the same saves.
  void SaveTXTClick();
  void SaveCSVClick();
  void ReCallReport1Click();
  void pviewClick();
  // The configuration beside a text report: the one read with a recalled report when there
  // was one, else the settings of the moment.
  void SaveReportConfigFile(const QString& FileName);

  ReportModel Report;
  QDateTime TestStartTime;
  bool TwoHundredPercentRuleUsed = false;
  // The wall clock, replaceable so a test can fix the date its report shows.
  std::function<QDateTime()> CurrentTime = [] { return QDateTime::currentDateTime(); };
  platform::FileDialog OpenDialog1;  // Re-Call Report
  platform::FileDialog SaveDialog1;  // text report
  platform::FileDialog SaveDialog2;  // CSV report

  // What the window shows, read at the moment the report needs it. The owner wires every
  // hook below before the session is used.
  std::function<analyser::Standard()> standard;
  // The test's details and the report number; the readings and the start time are the session's.
  std::function<ReportHeader()> header;
  std::function<TestedOn()> testedOn;
  std::function<HarmonicsSummary()> harmonicsSummary;
  std::function<FlickerSettings()> flickerSettings;
  std::function<ReportChoice()> choice;
  // The class C table is on view (class C by waveform): its lines take the harmonic rows' place.
  std::function<bool()> classCTableShown;
  std::function<ReportFont()> reportFont;
  // The nominal voltage and frequency the supply-quality report states.
  std::function<SupplyNominals()> supplyNominals;

  // The configuration files; each tells the user of its own failure.
  std::function<void(const QString& path)> saveConfiguration;  // the settings of the moment
  std::function<void(const QString& path, const QByteArray& configuration)> writeConfiguration;  // as read
  // A configuration file's bytes; none when it cannot be read.
  std::function<std::optional<QByteArray>(const QString& path)> readConfiguration;
  // The settings restored from a configuration read with a report; none: the read failed.
  std::function<void(const std::optional<QByteArray>& configuration)> loadConfiguration;
  // A report file was written (text or CSV); optional.
  std::function<void()> reportSaved;

  // The preview's Print Report and Font buttons: the printed report; the font dialog, then a
  // settings save.
  std::function<void()> printReport;
  std::function<void()> chooseFont;

private:
  // The supply-quality companion beside a harmonics report. Without this test's supply check
  // (or when its lines cannot be built) none is written and an earlier one of that name is
  // removed, and the user is told.
  void WriteSupplyQualityCompanion(const QString& reportName, bool csv);
  // A recalled report that was cut is not saved over its longer original unless the user agrees.
  bool MayReplace(const QString& name);

  analyser::MeasurementModel& model_;
  platform::Dialogs& dialogs_;
  const platform::EventGuard& guard_;
  QWidget* dialogParent_ = nullptr;
};

}  // namespace report

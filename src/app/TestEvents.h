#pragma once
// What a test's events do beyond test control and the reply processor: the report of the
// test, the views, the class C tables and the settings file. Where one event reaches
// several parts, the order of the calls is the one the program relies on: named here once.

#include "analyser/MeasurementModel.h"
#include "analyser/ReplyHosts.h"
#include "app/SettingsStore.h"
#include "display/ClassCTables.h"
#include "display/DisplayViews.h"
#include "report/ReportSession.h"
#include "testctl/ManualSwitching.h"
#include "testctl/TestHosts.h"
#include "testctl/TestRun.h"

class QCheckBox;

namespace app {

class TestEvents final : public analyser::ReportUpdates, public testctl::TestRunHost, public testctl::ResultGrids {
public:
  struct Parts {
    analyser::MeasurementModel& model;
    report::ReportSession& reports;
    display::DisplayViews& views;
    display::ClassCTables& classC;
    testctl::ManualSwitching& manual;
    SettingsStore& settings;
    const QCheckBox* CheckBox5;  // the 2-hour Plt test, ticked in the flicker tables
  };

  explicit TestEvents(Parts parts) : parts_(parts) {}

  // analyser::ReportUpdates
  void UpdateMaxThcReportLine() override { parts_.reports.UpdateMaxThcReportLine(); }
  // The report rows first, then the histogram or the table shown.
  void HarmonicsBlockDone() override;
  void SupplyCheckStored() override { parts_.reports.SupplyCheckStored(); }
  // The report's lines first: the voltage-fluctuation grid shows its screen lines.
  void FlickerBlockStored() override;

  // testctl::TestRunHost
  // The measured results, the report's result lines, then a new manual switching run.
  void ClearAllResults() override;
  void AdvanceReportNumber() override { parts_.settings.AdvanceReportNumber(); }
  void SaveSettings() override { parts_.settings.SaveSettings(); }
  void ClearReportLines() override { parts_.reports.ClearReportLines(); }
  void BuildTestReport() override { parts_.reports.BuildTestReport(); }
  void RewriteReportDuration() override { parts_.reports.RewriteReportDuration(); }
  // The report's start time, then the class C tables of the last test go.
  void NoteTestStart() override;
  void ClearTwoHundredPercentRule() override { parts_.reports.ClearTwoHundredPercentRule(); }
  bool MayDiscardResults() override { return parts_.manual.MayDiscardResults(); }
  void WriteManualResults(const QList<QStringList>& rows, const QString& combined) override {
    parts_.reports.WriteManualResults(rows, combined);
  }

  // testctl::ResultGrids: the events grid, then the flicker grids.
  void ClearTestResultGrids() override;

private:
  Parts parts_;
};

}  // namespace app

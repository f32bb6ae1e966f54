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
  void updateMaxThcReportLine() override { parts_.reports.updateMaxThcReportLine(); }
  // The report rows first, then the histogram or the table shown.
  void harmonicsBlockDone() override;
  void supplyCheckStored() override { parts_.reports.supplyCheckStored(); }
  // The report's lines first: the voltage-fluctuation grid shows its screen lines.
  void flickerBlockStored() override;

  // testctl::TestRunHost
  // The measured results, the report's result lines, then a new manual switching run.
  void ClearAllResults() override;
  void advanceReportNumber() override { parts_.settings.advanceReportNumber(); }
  void SaveSettings() override { parts_.settings.SaveSettings(); }
  void ClearReportLines() override { parts_.reports.ClearReportLines(); }
  void BuildTestReport() override { parts_.reports.BuildTestReport(); }
  void rewriteReportDuration() override { parts_.reports.rewriteReportDuration(); }
  // The report's start time, then the class C tables of the last test go.
  void noteTestStart() override;
  void clearTwoHundredPercentRule() override { parts_.reports.clearTwoHundredPercentRule(); }
  bool mayDiscardResults() override { return parts_.manual.mayDiscardResults(); }
  void writeManualResults(const QList<QStringList>& rows, const QString& combined) override {
    parts_.reports.writeManualResults(rows, combined);
  }

  // testctl::ResultGrids: the events grid, then the flicker grids.
  void ClearTestResultGrids() override;

private:
  Parts parts_;
};

}  // namespace app

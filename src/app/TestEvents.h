#pragma once
// The events of a test that reach several parts: the report of the test, the views, the
// class C tables and the manual switching run. The order of the calls is the one the program
// relies on: named here once. What a block's consumers need from the window is read here once
// per block and handed down with it, so none of them asks the window while a block is handled.

#include "analyser/MeasurementModel.h"
#include "analyser/ReplyHosts.h"
#include "app/ReportSnapshots.h"
#include "display/ClassCTables.h"
#include "display/DisplayViews.h"
#include "report/ReportSession.h"
#include "testctl/ManualSwitching.h"
#include "testctl/TestHosts.h"

namespace app {

class TestEvents final : public analyser::BlockEvents, public testctl::TestStart, public testctl::ResultGrids {
public:
  struct Parts {
    analyser::MeasurementModel& model;
    report::ReportSession& reports;
    display::DisplayViews& views;
    display::ClassCTables& classC;
    testctl::ManualSwitching& manual;
    const ReportSnapshots& window;  // what the window shows
  };

  explicit TestEvents(Parts parts) : parts_(parts) {}

  // analyser::BlockEvents
  // The class C step, the report rows, then the histogram or the table shown.
  void harmonicsBlockDone(analyser::HarmonicsBlockData data) override;
  // The report's lines first: the voltage-fluctuation grid shows its screen lines.
  void flickerBlockStored() override;
  // The supply-quality lines, with the nominal supply the report states.
  void supplyCheckStored() override;

  // testctl::TestStart
  // The measured results, the report's result lines, then a new manual switching run.
  void ClearAllResults() override;
  // The report's start time, then the class C tables of the last test go.
  void noteTestStart() override;

  // testctl::ResultGrids: the events grid, then the flicker grids.
  void ClearTestResultGrids() override;

private:
  Parts parts_;
};

}  // namespace app

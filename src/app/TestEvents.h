#pragma once
// The events of a test that reach several parts: the report of the test, the views, the
// class C tables and the manual switching run. The order of the calls is the one the program
// relies on: named here once.

#include "analyser/MeasurementModel.h"
#include "analyser/ReplyHosts.h"
#include "display/ClassCTables.h"
#include "display/DisplayViews.h"
#include "report/ReportSession.h"
#include "testctl/ManualSwitching.h"
#include "testctl/TestHosts.h"

class QCheckBox;

namespace app {

class TestEvents final : public analyser::BlockEvents, public testctl::TestStart, public testctl::ResultGrids {
public:
  struct Parts {
    analyser::MeasurementModel& model;
    report::ReportSession& reports;
    display::DisplayViews& views;
    display::ClassCTables& classC;
    testctl::ManualSwitching& manual;
    const QCheckBox* CheckBox5;  // the 2-hour Plt test, ticked in the flicker tables
  };

  explicit TestEvents(Parts parts) : parts_(parts) {}

  // analyser::BlockEvents
  // The report rows first, then the histogram or the table shown.
  void harmonicsBlockDone() override;
  // The report's lines first: the voltage-fluctuation grid shows its screen lines.
  void flickerBlockStored() override;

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

#pragma once
// A manual switching run: each press of Start Step runs one timed step, in which the operator
// is told to switch the unit on and off; the first held result of the step records its d(max).
// The results grid (StringGrid1) and the combined result (Label12) are refreshed whenever the
// records change, never inside a paint. When the run finishes its results go into the report,
// and Start stays disabled until that report is saved or the settings change, so a stray press
// cannot start a new report over them. Until they are saved the results stay in the records,
// the grid and the report whatever the settings; whatever would replace them (a new run, a new
// test) asks the user first.

#include "analyser/MeasurementModel.h"
#include "analyser/ReplyHosts.h"
#include "analyser/TestProgress.h"
#include "analyser/TestReport.h"
#include "link/MessagePanel.h"
#include "platform/Dialogs.h"
#include "platform/EventGuard.h"
#include "testctl/ManualSwitchingRecords.h"
#include "testctl/TestHosts.h"
#include "testctl/TestRun.h"

#include <QColor>
#include <QList>
#include <QString>
#include <QStringList>
#include <QTime>

#include <functional>
#include <utility>

class QComboBox;
class QLabel;
class QPushButton;
class QRadioButton;
class QTableWidget;

namespace testctl {

struct ManualSwitchingControls {
  QComboBox* ComboBox1;        // standard
  QRadioButton* RadioButton2;  // test type Manual Switching
  QPushButton* Button5;        // Start Step n
  QPushButton* Button8;        // New Test
  QTableWidget* StringGrid1;   // the events
  QLabel* Label12;             // the combined result
};

class ManualSwitching final : public analyser::ManualSwitchingRun, public UnsavedResults, public analyser::ReportSaved {
public:
  // The operator prompts: switch on during the step's first seconds, off near its end.
  static constexpr int kSwitchOnSeconds = 15;
  static constexpr int kSwitchOffSeconds = 5;

  struct Parts {
    const analyser::MeasurementModel& model;
    analyser::TestProgress& progress;
    const TestRun& run;  // the step's duration and the events to collect
    platform::Dialogs& dialogs;
    seriallink::MessagePanel& banner;  // the operator prompts
    ResultGrids& grids;
  };

  struct Hosts {
    TestStart& start;
    analyser::TestReport& report;  // the run's results
    StoredSettings& settings;
  };

  ManualSwitching(ManualSwitchingControls controls, Parts parts, const platform::EventGuard& guard, Hosts hosts);

  // A new run from step 1, its results held until the first step counts down: a result the
  // analyser still holds from before is not a step of this run. False, and nothing changes,
  // when the user keeps a finished run's unsaved results.
  bool NewTest() override;
  void Button8Click();
  // The events grid's share of clearing the result grids: the results go, the event numbers
  // stay; with Manual Switching chosen under the flicker standard the records show again. A
  // finished run's unsaved results stay.
  void clearResultGrid();
  // True when nothing unsaved is in the way of a new run or test, or the user agrees to
  // discard a finished run's unsaved results.
  bool mayDiscardResults() override;

  // The reply processor's steps: the prompts of a count-down frame, and the first held
  // result of a step.
  void manualSwitchingPrompts(int secondsToGo) override;
  void manualSwitchingTestComplete() override;
  void ShowManualSwitchingSummary();
  // The finished run's report has been saved: Start may run again.
  void reportSaved() override {
    resultsUnsaved_ = false;
    releaseStart();
  }

  int ManualStep() const override { return Records.ManualStep; }
  int recordedEvents() const override { return Records.recordedEvents(); }

  ManualSwitchingRecords Records;
  // The time of day a step is recorded at; replaceable in tests.
  void setCurrentTime(std::function<QTime()> clock) { currentTime_ = std::move(clock); }

private:
  // Stores the completed step; true when it finished the run.
  bool RecordManualSwitchingStep();
  void finishRun();
  void releaseStart();
  bool manualFlicker() const;

  ManualSwitchingControls ui_;
  Parts parts_;
  Hosts hosts_;
  bool startHeld_ = false;       // Start disabled over a finished run's unsaved results
  bool resultsUnsaved_ = false;  // a finished run whose report has not been saved
  std::function<QTime()> currentTime_ = [] { return QTime::currentTime(); };
};

}  // namespace testctl

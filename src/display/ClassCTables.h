#pragma once
// The class C panel Panel8 for equipment of 25 W or less assessed by waveform: the summary
// labels and the three grids, and the hidden conduction-angle grid StringGrid5. For every
// block L with phase data it runs the class C assessment (while the panel is the view
// chosen, the tables too), for a block L without it the tables alone, and then shows the
// store; the grids paint only what the assessment left in the store, so a minimized or
// covered window judges the same.

#include "analyser/ClassCAssessment.h"
#include "analyser/MeasurementModel.h"
#include "display/CellGrid.h"
#include "link/SerialLink.h"

class QLabel;
class QTableView;
class QTableWidget;

namespace display {

struct ClassCControls {
  QLabel* Label19;            // fundamental
  QLabel* Label22;            // basis
  QLabel* Label28;            // maximum power
  QLabel* Label35;            // route A with the THD
  QLabel* Label29;            // route B
  QTableView* DrawGrid2;      // route A relative harmonics
  QTableView* DrawGrid3;      // route B relative harmonics
  QTableView* DrawGrid4;      // route B phase angles
  QTableWidget* StringGrid5;  // conduction angles, on the panel that is never shown
};

class ClassCTables final {
public:
  ClassCTables(ClassCControls controls, analyser::MeasurementModel& model, MarkPictures marks,
               const seriallink::SerialLink& link);

  // A block L's phase-angle data is in the model: the class C step with the harmonics panel's
  // settings, its tables too while they are shown, then the panel.
  void classCPhaseDataStored(const analyser::ClassCSettings& settings, bool tableShown);
  // A block L without phase data is in the model: while the panel is shown its tables judge
  // the harmonic currents the block carries.
  void classCWithoutPhaseData(const analyser::ClassCSettings& settings, bool tableShown);
  // A test starts: the last test's phase-angle data, cells and verdicts go, so neither the
  // panel nor the report carries them into this one.
  void testStarted();
  // The panel shows the store as it stands.
  void refresh();

  // The analyser has answered.
  bool Connected() const { return link_.analyserConnected(); }

private:
  void fillConductionAngles();

  ClassCControls ui_;
  analyser::MeasurementModel& model_;
  const seriallink::SerialLink& link_;  // before the grids: their cells ask whether the analyser answered
  CellGrid grid2_;
  CellGrid grid3_;
  CellGrid grid4_;
};

}  // namespace display

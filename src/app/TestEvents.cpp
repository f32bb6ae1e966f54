/*
 * Passes each finished analyser block and each test start to the class C tables, the report
 * session, the views and the manual switching run, in a fixed order.
 */
#include "app/TestEvents.h"

namespace app {

void TestEvents::harmonicsBlockDone(analyser::HarmonicsBlockData data) {
  // Read once, so the class C step and the report see the same value.
  const bool classCTableShown = parts_.window.classCTableShown();
  switch (data) {
    case analyser::HarmonicsBlockData::WithPhaseData:
      parts_.classC.classCPhaseDataStored(parts_.window.classCSettings(), classCTableShown);
      break;
    case analyser::HarmonicsBlockData::WithoutPhaseData:
      parts_.classC.classCWithoutPhaseData(parts_.window.classCSettings(), classCTableShown);
      break;
    // A block that is too short still updates the report and the views.
    case analyser::HarmonicsBlockData::TooShort: break;
  }
  parts_.reports.harmonicsBlockDone(classCTableShown);
  parts_.views.harmonicsBlockDone();
}

void TestEvents::flickerBlockStored() {
  const report::FlickerSettings settings = parts_.window.flickerSettings();
  parts_.reports.flickerBlockStored(settings);
  // The views show the screen lines that the report call just stored.
  parts_.views.flickerBlockDone(parts_.reports.Report.VoltageFluctuationScreenLines, settings.pltTest);
}

void TestEvents::supplyCheckStored() { parts_.reports.supplyCheckStored(parts_.window.supplyNominals()); }

void TestEvents::ClearAllResults() {
  parts_.model.ClearAllResults();
  parts_.reports.clearResultLines();
  parts_.manual.NewTest();
}

void TestEvents::noteTestStart() {
  parts_.reports.noteTestStart();
  parts_.classC.testStarted();
}

void TestEvents::ClearTestResultGrids() {
  parts_.manual.clearResultGrid();
  parts_.views.clearFlickerTables();
}

}  // namespace app

#include "app/TestEvents.h"

#include <QCheckBox>

namespace app {

void TestEvents::harmonicsBlockDone() {
  parts_.reports.harmonicsBlockDone();
  parts_.views.harmonicsBlockDone();
}

void TestEvents::flickerBlockStored() {
  parts_.reports.flickerBlockStored();
  parts_.views.flickerBlockDone(parts_.reports.Report.VoltageFluctuationScreenLines, parts_.CheckBox5->isChecked());
}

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

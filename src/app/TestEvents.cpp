#include "app/TestEvents.h"

#include <QCheckBox>

namespace app {

void TestEvents::HarmonicsBlockDone() {
  parts_.reports.HarmonicsBlockDone();
  parts_.views.HarmonicsBlockDone();
}

void TestEvents::FlickerBlockStored() {
  parts_.reports.FlickerBlockStored();
  parts_.views.FlickerBlockDone(parts_.reports.Report.VoltageFluctuationScreenLines, parts_.CheckBox5->isChecked());
}

void TestEvents::ClearAllResults() {
  parts_.model.ClearAllResults();
  parts_.reports.ClearResultLines();
  parts_.manual.NewTest();
}

void TestEvents::NoteTestStart() {
  parts_.reports.NoteTestStart();
  parts_.classC.TestStarted();
}

void TestEvents::ClearTestResultGrids() {
  parts_.manual.ClearResultGrid();
  parts_.views.ClearFlickerTables();
}

}  // namespace app

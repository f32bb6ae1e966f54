/*
 * Drives a manual switching run's widgets around ManualSwitchingRecords: NewTest empties the
 * records and grid, each count-down frame picks an operator prompt, and each completed step stores
 * its time and d(max), then redraws the events grid and the combined result. When the last step is
 * stored, finishRun writes the recorded events into the report, disables Start and sets startHeld_
 * and resultsUnsaved_. reportSaved or a confirmed discard in mayDiscardResults clears the unsaved
 * flag. NewTest, clearResultGrid and finishRun all share the two flags.
 */
#include "testctl/ManualSwitching.h"

#include "analyser/FlickerBlock.h"
#include "controls/ChosenSettings.h"

#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>

namespace testctl {
namespace {

// With kEvents 24 each half of the grid holds 12 events, in rows 1 to 12; this file never writes
// row 0.
constexpr int kGridRows = ManualSwitchingRecords::kEvents / 2;  // events 1..12 left, 13..24 right
constexpr int kRightColumn = 5;                                 // column 4 is the gap

// Reuses the cell's item when there is one, otherwise creates one; the grid takes ownership of the
// new item.
void setCell(QTableWidget* grid, int row, int column, const QString& text) {
  if (QTableWidgetItem* item = grid->item(row, column)) item->setText(text);
  else grid->setItem(row, column, new QTableWidgetItem(text));
}

}  // namespace

ManualSwitching::ManualSwitching(ManualSwitchingControls controls, Parts parts, const platform::EventGuard& guard,
                                 Hosts hosts)
    : ui_(controls), parts_(parts), hosts_(hosts) {
  // The clicked flag is dropped, and the press reaches Button8Click through the event guard.
  QObject::connect(ui_.Button8, &QPushButton::clicked, ui_.Button8, guard.wrap([this](bool) { Button8Click(); }));
}

// Both must hold: Manual Switching as the test type and the flicker standard in ComboBox1.
bool ManualSwitching::manualFlicker() const {
  return ui_.RadioButton2->isChecked() && controls::chosenStandard(ui_.ComboBox1) == analyser::Standard::Flicker;
}

bool ManualSwitching::mayDiscardResults() {
  // Asks only over a finished run's unsaved results; otherwise there is nothing to lose.
  if (!resultsUnsaved_) return true;
  if (!parts_.dialogs.askYesNo(QStringLiteral("The results of the manual switching run have not been saved. "
                                              "Discard them?"),
                               platform::Dialogs::Default::No))
    return false;
  // Answering yes drops the flag, so later calls pass without asking again.
  resultsUnsaved_ = false;
  return true;
}

bool ManualSwitching::NewTest() {
  // When the user keeps the unsaved results, nothing below runs.
  if (!mayDiscardResults()) return false;
  releaseStart();
  ui_.Button5->setEnabled(true);
  Records.newRun();
  // The label follows the test type chosen at this moment.
  ui_.Button5->setText(ui_.RadioButton2->isChecked() ? QStringLiteral("Start Step 1")
                                                     : QStringLiteral("Start Timed Test"));
  parts_.grids.ClearTestResultGrids();
  parts_.progress.ResultsHeld = true;
  ShowManualSwitchingSummary();
  return true;
}

void ManualSwitching::Button8Click() {
  // The test start is noted only when NewTest went ahead.
  if (NewTest()) hosts_.start.noteTestStart();
}

void ManualSwitching::clearResultGrid() {
  // Start is released before the unsaved check, so a finished run's unsaved results keep their
  // cells while Start is enabled again.
  releaseStart();
  if (resultsUnsaved_) return;
  // Columns 1–3 and 6–8 hold the time, d(max) and status of the left and right halves; columns 0
  // and 5 keep the event numbers.
  for (int row = 1; row <= kGridRows; ++row)
    for (int column : {1, 2, 3, 6, 7, 8}) setCell(ui_.StringGrid1, row, column, QString());
  if (manualFlicker()) ShowManualSwitchingSummary();
}

void ManualSwitching::manualSwitchingPrompts(int secondsToGo) {
  // Seconds since the step began: a duration of 60 with 50 to go gives 10, inside the 15 s
  // switch-on prompt.
  const int elapsed = int(parts_.run.TestDuration) - secondsToGo;
  // The switch-off check comes first: in an 18 s step, 5 s to go gives elapsed 13, yet OFF is
  // shown.
  if (secondsToGo <= kSwitchOffSeconds)
    parts_.banner.showPrompt(QStringLiteral("Switch OFF Unit Under Test."), QColor(Qt::red));
  else if (elapsed >= 0 && elapsed <= kSwitchOnSeconds)
    parts_.banner.showPrompt(QStringLiteral("Switch ON Unit Under Test."), QColor(Qt::green));
  else parts_.banner.hideMessagePanel();
}

void ManualSwitching::manualSwitchingTestComplete() {
  hosts_.settings.SaveSettings();
  const bool finished = RecordManualSwitchingStep();
  ShowManualSwitchingSummary();
  // finishRun comes after the summary because it copies the combined result from Label12, which
  // the summary has just set.
  if (finished) finishRun();
}

bool ManualSwitching::RecordManualSwitchingStep() {
  // A step arriving after the run finished stores nothing and leaves Start disabled.
  if (Records.ManualTestFinished) {
    ui_.Button5->setEnabled(false);
    return false;
  }
  // The d(max) of the latest block H before this frame: the state comes before the block.
  return Records.record(currentTime_().toString(QStringLiteral("hh:mm:ss")),
                        parts_.model.FlickerFields[analyser::flicker::DMax], parts_.run.ManualEventCount);
}

void ManualSwitching::ShowManualSwitchingSummary() {
  // summarise runs first because it sets the markers that cells reads.
  const QString combined = Records.summarise();
  for (int e = 1; e <= ManualSwitchingRecords::kEvents; ++e) {
    const QStringList cells = Records.cells(e);
    // Event 12 lands in row 12 at columns 0–3; event 13 lands in row (13−1)%12+1 = 1 at columns
    // 5–8.
    const int row = (e - 1) % kGridRows + 1;
    const int first = e <= kGridRows ? 0 : kRightColumn;
    for (int c = 0; c < int(cells.size()); ++c) setCell(ui_.StringGrid1, row, first + c, cells[c]);
  }
  ui_.Label12->setText(combined);
}

void ManualSwitching::finishRun() {
  QList<QStringList> rows;
  // Only the recorded events go into the report: a run of 10 events gives 10 rows, not 24.
  for (int e = 1; e <= Records.recordedEvents(); ++e) rows << Records.cells(e);
  // Written before the message box, whose wait lets further replies in.
  hosts_.report.writeManualResults(rows, ui_.Label12->text());
  // Start stays held until reportSaved, a confirmed discard or clearResultGrid releases it.
  startHeld_ = true;
  resultsUnsaved_ = true;
  ui_.Button5->setEnabled(false);
  parts_.dialogs.showInformation(QStringLiteral("Test has Finished"));
  // The label is reset only after the dialog closes.
  ui_.Button5->setText(QStringLiteral("Start Timed Test"));
}

void ManualSwitching::releaseStart() {
  // Re-enables Start only when finishRun held it, leaving a Start disabled for other reasons
  // alone.
  if (!startHeld_) return;
  startHeld_ = false;
  ui_.Button5->setEnabled(true);
}

}  // namespace testctl

/*
 * Connects the class C panel to the class C store. The constructor builds three CellGrids, and
 * each one reads its cells from model.ClassC through classCTableCell. It then sets their pixel
 * sizes and paints once. Each block L entry point first lets the analyser code rewrite the store,
 * then refresh repaints the five labels and the grids from it. The phase-data path and testStarted
 * also rewrite the hidden StringGrid5 from the model's angle texts and verdicts.
 */
#include "display/ClassCTables.h"

#include "display/ClassCTableCell.h"

#include <QLabel>
#include <QTableView>
#include <QTableWidget>

#include <array>

namespace display {
namespace {

// One width per column and one height per row, sized to the 9 x 7, 9 x 2 and 5 x 4 grids that
// classCGridShapeOf describes.
constexpr std::array<int, 9> kGrid2Widths{56, 56, 56, 56, 56, 56, 56, 56, 61};
constexpr std::array<int, 7> kGrid2Heights{16, 18, 16, 16, 16, 16, 16};
constexpr std::array<int, 9> kGrid3Widths{56, 56, 56, 56, 56, 56, 56, 56, 59};
constexpr std::array<int, 2> kGrid3Heights{16, 16};
constexpr std::array<int, 5> kGrid4Widths{137, 92, 92, 92, 99};
constexpr std::array<int, 4> kGrid4Heights{16, 16, 16, 16};
constexpr int kStringGrid5FirstColumn = 76;

CellGridShape shapeOf(ClassCGrid grid) {
  const ClassCGridShape s = classCGridShapeOf(grid);
  return {s.columns, s.rows, s.headingRows};
}

// The grids receive this function while *this is still being built. Connected only runs when a
// cell is painted, and it reads link_, which is declared and initialised before the grids. Both
// model and tables are captured by reference and must outlive the grids.
CellGrid::CellOf cellsOf(const analyser::MeasurementModel& model, ClassCGrid grid, const ClassCTables& tables) {
  return [&model, grid, &tables](int col, int row) {
    return classCTableCell(model.ClassC, grid, col, row, tables.Connected());
  };
}

}  // namespace

ClassCTables::ClassCTables(ClassCControls controls, analyser::MeasurementModel& model, MarkPictures marks,
                           const seriallink::SerialLink& link)
    : ui_(controls),
      model_(model),
      link_(link),
      grid2_(controls.DrawGrid2, shapeOf(ClassCGrid::DrawGrid2), cellsOf(model, ClassCGrid::DrawGrid2, *this), marks),
      grid3_(controls.DrawGrid3, shapeOf(ClassCGrid::DrawGrid3), cellsOf(model, ClassCGrid::DrawGrid3, *this), marks),
      grid4_(controls.DrawGrid4, shapeOf(ClassCGrid::DrawGrid4), cellsOf(model, ClassCGrid::DrawGrid4, *this), marks) {
  grid2_.setSizes(kGrid2Widths, kGrid2Heights);
  grid3_.setSizes(kGrid3Widths, kGrid3Heights);
  grid4_.setSizes(kGrid4Widths, kGrid4Heights);
  // The tables are read, not picked from.
  for (QTableView* grid : {ui_.DrawGrid2, ui_.DrawGrid3, ui_.DrawGrid4}) {
    grid->setSelectionMode(QAbstractItemView::NoSelection);
    grid->setFocusPolicy(Qt::NoFocus);
  }
  ui_.StringGrid5->setColumnWidth(0, kStringGrid5FirstColumn);
  // First paint, from whatever the store holds at construction.
  refresh();
}

void ClassCTables::classCPhaseDataStored(const analyser::ClassCSettings& settings, bool tableShown) {
  // The order matters: assessClassC rewrites the store, then refresh and fillConductionAngles read
  // it. Run the other way round, the panel would show the previous block.
  analyser::assessClassC(model_, settings, tableShown, Connected());
  refresh();
  fillConductionAngles();
}

void ClassCTables::classCWithoutPhaseData(const analyser::ClassCSettings& settings, bool tableShown) {
  // A hidden panel skips both the assessment and the repaint, and StringGrid5 is never touched on
  // this path.
  if (!tableShown) return;
  analyser::assessClassCTables(model_, settings, Connected());
  refresh();
}

void ClassCTables::testStarted() {
  // Clearing comes first, so the repaint and StringGrid5 show empty results rather than the last
  // test's.
  model_.clearClassCResults();
  refresh();
  fillConductionAngles();
}

void ClassCTables::refresh() {
  const analyser::ClassCStore& c = model_.ClassC;
  ui_.Label19->setText(c.FundamentalSummaryText);
  ui_.Label22->setText(c.BasisText);
  ui_.Label28->setText(c.MaximumPowerText);
  ui_.Label35->setText(c.ThdAssessmentText);
  ui_.Label29->setText(c.PhaseAssessmentText);
  for (CellGrid* grid : {&grid2_, &grid4_, &grid3_}) grid->refresh();
}

// Rewrites the 6 x 4 conduction-angle grid. Rows 0 to 4 take fixed captions in column 0 and the
// model's limit, filtered, worst and average texts in columns 1 to 3; row 5 holds the verdicts.
void ClassCTables::fillConductionAngles() {
  const auto& m = model_;
  QTableWidget* grid = ui_.StringGrid5;
  // Reuses an existing item, so repeated fills allocate only on the first pass.
  const auto set = [grid](int row, int col, const QString& text) {
    if (QTableWidgetItem* item = grid->item(row, col)) item->setText(text);
    else grid->setItem(row, col, new QTableWidgetItem(text));
  };
  const std::array<std::array<QString, 4>, 5> rows{{
      {QStringLiteral("Phase"), QStringLiteral("Start"), QStringLiteral("Last Pk"), QStringLiteral("Stop")},
      {QStringLiteral("Limit"), m.StartAngleLimitText, m.PeakAngleLimitText, m.StopAngleLimitText},
      {QStringLiteral("Filtered"), m.StartAngleFilteredText, m.PeakAngleFilteredText, m.StopAngleFilteredText},
      {QStringLiteral("Worst"), m.StartAngleWorstText, m.PeakAngleWorstText, m.StopAngleWorstText},
      {QStringLiteral("Average"), m.StartAngleAverageText, m.PeakAngleAverageText, m.StopAngleAverageText},
  }};
  for (int row = 0; row < int(rows.size()); ++row)
    for (int col = 0; col < 4; ++col) set(row, col, rows[std::size_t(row)][std::size_t(col)]);
  set(5, 0, QStringLiteral("Assessment"));
  // The order start, peak, stop follows columns 1 to 3. For example, StartAngleOk false with
  // verdicts received puts "FAIL" in row 5, column 1. Until PhaseVerdictsReceived is set, all
  // three cells are emptied.
  const bool ok[] = {m.StartAngleOk, m.PeakAngleOk, m.StopAngleOk};
  for (int col = 1; col <= 3; ++col) {
    const QString verdict = ok[col - 1] ? QStringLiteral("PASS") : QStringLiteral("FAIL");
    set(5, col, m.PhaseVerdictsReceived ? verdict : QString());
  }
}

}  // namespace display

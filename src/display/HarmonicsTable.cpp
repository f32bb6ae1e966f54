/*
 * Sets up DrawGrid1 as a CellGrid whose cell function reads the model by reference at paint time,
 * so the model must outlive this table. The constructor applies the sizes at once.
 */
#include "display/HarmonicsTable.h"

#include "display/HarmonicsTableCell.h"

#include <QTableView>

#include <array>

namespace display {
namespace {

// Two halves of eight columns, split by the 2-pixel separator at index 8.
constexpr std::array<int, kHarmonicsTableColumns> kColumnWidths{15, 39, 39, 39, 35, 39, 35, 20, 2,
                                                                15, 39, 39, 39, 35, 39, 35, 20};

}  // namespace

HarmonicsTable::HarmonicsTable(QTableView* DrawGrid1, const analyser::MeasurementModel& model, MarkPictures marks)
    : view_(DrawGrid1),
      grid_(
          DrawGrid1, {kHarmonicsTableColumns, kHarmonicsTableRows, 1},
          [&model](int col, int row) { return harmonicsTableCell(model, col, row); }, marks) {
  setGeometry();
}

void HarmonicsTable::setGeometry() {
  std::array<int, kHarmonicsTableRows> rowHeights{};
  rowHeights.fill(kRowHeight);
  grid_.setSizes(kColumnWidths, rowHeights);
  view_->move(view_->x(), 12);
}

}  // namespace display

#pragma once
// The harmonics table DrawGrid1: an item view over the measurement model's harmonic table,
// 17 columns by 22 rows (row 0 the headings), drawn cell by cell as the model stands when a
// cell is painted. Its cells also answer with their texts, so screen readers and test tools
// read what the user sees.

#include "analyser/MeasurementModel.h"
#include "display/CellGrid.h"

class QTableView;

namespace display {

class HarmonicsTable {
public:
  static constexpr int kRowHeight = 15;
  static constexpr int kFontPixels = CellGrid::kFontPixels;

  HarmonicsTable(QTableView* DrawGrid1, const analyser::MeasurementModel& model, MarkPictures marks);

  // The column widths, row heights and font of the grid.
  void setGeometry();
  // Repaints every cell from the model, at the end of each harmonics block.
  void refresh() { grid_.refresh(); }
  // No cell shows as selected until the user clicks one.
  void parkSelection() { grid_.parkSelection(); }

private:
  QTableView* view_;
  CellGrid grid_;
};

}  // namespace display

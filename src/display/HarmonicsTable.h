#pragma once
// The harmonics table DrawGrid1: an item view over the measurement model's harmonic table,
// 17 columns by 22 rows (row 0 the headings), drawn cell by cell as the model stands when a
// cell is painted. Its cells also answer with their texts, so screen readers and test tools
// read what the user sees.

#include "link/MeasurementModel.h"

#include <QImage>

#include <memory>

class QTableView;

namespace display {

// The pass, fail and separator pictures, as start-up loads them (empty until then).
struct MarkPictures {
  const QImage& tick;
  const QImage& cross;
  const QImage& fill;
};

class HarmonicsTable {
public:
  static constexpr int kRowHeight = 15;
  static constexpr int kFontPixels = 11;

  HarmonicsTable(QTableView* DrawGrid1, const analyser::MeasurementModel& model, MarkPictures marks);
  ~HarmonicsTable();

  // The column widths, row heights and font of the grid.
  void SetGeometry();
  // Repaints every cell from the model, at the end of each harmonics block.
  void Refresh();
  // No cell shows as selected until the user clicks one.
  void ParkSelection();

private:
  class Model;
  class Delegate;

  QTableView* grid_;
  std::unique_ptr<Model> model_;
  std::unique_ptr<Delegate> delegate_;
};

}  // namespace display

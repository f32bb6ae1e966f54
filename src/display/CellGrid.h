#pragma once
// An owner-drawn grid as an item view: a QTableView over a plain cell function, each cell
// painted by a delegate (the heading rows in the face colour, a selected cell in the
// selection colour, then the cell's text, colour and picture) at the moment Qt paints it.
// Its cells also answer with their texts ("Pass" or "Fail" for a picture alone), so screen
// readers and test tools read what the user sees. The grid paints from the cell function; it
// keeps the cells of its last refresh only to tell which ones changed, and the texts it has
// laid out, so that painting a text it showed before costs no layout.

#include "display/GridCell.h"

#include <functional>
#include <memory>
#include <span>

class QTableView;

namespace display {

class CellGridLines;

struct CellGridShape {
  int columns;
  int rows;
  int headingRows;  // fixed rows at the top, not selectable
};

class CellGrid {
public:
  static constexpr int kFontPixels = 11;

  using CellOf = std::function<GridCell(int col, int row)>;

  CellGrid(QTableView* view, CellGridShape shape, CellOf cellOf, MarkPictures marks);
  ~CellGrid();
  CellGrid(const CellGrid&) = delete;
  CellGrid& operator=(const CellGrid&) = delete;

  // Arial 11 pixels high; each column and row holds its cell and the grid line after it.
  void setSizes(std::span<const int> columnWidths, std::span<const int> rowHeights);
  // Repaints the cells whose content changed since the last refresh (all of them the first
  // time); a cell is always painted from the cell function as the data stands then.
  void refresh();
  // No cell shows as selected until the user clicks one.
  void parkSelection();

private:
  class Model;
  class Delegate;

  QTableView* view_;
  std::unique_ptr<Model> model_;
  std::unique_ptr<Delegate> delegate_;
  std::unique_ptr<CellGridLines> lines_;
};

}  // namespace display

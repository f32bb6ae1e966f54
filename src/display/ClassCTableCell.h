#pragma once
// What one cell of the three class C grids on Panel8 shows, taken from the class C store
// alone (the assessment worked the store out; the grids only show it):
// - DrawGrid2, 9 x 7: route A, headings in row 0, orders 2, 3, 5, 7, 9 and 11 in rows 1 to 6;
// - DrawGrid3, 9 x 2: route B, orders 3 and 5, under DrawGrid2's headings;
// - DrawGrid4, 5 x 4: route B's phase angles, headings in row 0, then conduction start,
//   current peak and conduction stop.
// Texts are centred, the order numbers right-aligned; a verdict is a tick or a cross, "-"
// while there is none. While the analyser is not connected the verdicts and the measured
// phase angles show "-" whatever the store holds.

#include "analyser/ClassCStore.h"
#include "display/GridCell.h"

namespace display {

enum class ClassCGrid { DrawGrid2, DrawGrid3, DrawGrid4 };

struct ClassCGridShape {
  int columns, rows, headingRows;
};
ClassCGridShape classCGridShapeOf(ClassCGrid grid);

// The cell at column col and row of the grid; empty outside it.
GridCell classCTableCell(const analyser::ClassCStore& store, ClassCGrid grid, int col, int row, bool connected);

}  // namespace display

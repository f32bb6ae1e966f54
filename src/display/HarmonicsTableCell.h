#pragma once
// What one cell of the harmonics table shows, worked out from the measurement model alone:
// odd orders fill the left half (columns 0 to 7), even orders the right half (9 to 16), one
// row carrying two orders; column 8 is a narrow separator; row 21 holds the partial odd
// harmonics ("P", order 41) on the left and nothing on the right. The table keeps no data of
// its own: it asks for each cell as it paints it.

#include "analyser/MeasurementModel.h"
#include "display/GridCell.h"

namespace display {

using HarmonicsCell = GridCell;

inline constexpr int kHarmonicsTableColumns = 17;
inline constexpr int kHarmonicsTableRows = 22;

// The cell at column col (0..16) and row (0..21, row 0 the headings); empty outside them.
HarmonicsCell harmonicsTableCell(const analyser::MeasurementModel& model, int col, int row);

}  // namespace display

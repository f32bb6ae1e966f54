/*
 * Maps a column and row of one of three class C grids to the cell it shows, read from a
 * ClassCStore. DrawGrid2 holds a heading row and the route A rows of relative harmonics, DrawGrid3
 * the rows after them with no heading, and DrawGrid4 the three phase angles. classCTableCell
 * checks the index against classCGridShapeOf before dispatching, so an index outside the grid
 * gives an empty cell. When not connected, the verdict column, and in DrawGrid4 the filtered and
 * worst columns too, show a dash.
 */
#include "display/ClassCTableCell.h"

#include <array>

namespace display {
namespace {

using Cell = GridCell;
using analyser::ClassCStore;

// The ninth and last column of the harmonics grids holds a tick or cross instead of a store text.
constexpr int kVerdictColumn = 8;
constexpr std::array<const char*, 9> kHarmonicsHeadings{"N",     "mA",     "%basis", "Avg.", "Max",
                                                        "Limit", "%limit", "max",    ""};
constexpr std::array<const char*, 5> kPhaseHeadings{"Waveform Phase Angles", "Limit", "Filtered", "Worst", ""};
constexpr std::array<const char*, 3> kPhaseNames{"Conduction start:", "Peak", "Conduction stop:"};

Cell centred(const QString& text) { return {text, Cell::Align::Centre, std::nullopt, Cell::Picture::None}; }

// "PASS" gives a tick and "FAIL" a cross, aligned as a mark with no text; any other string shows a
// dash.
Cell verdict(const QString& v) {
  if (v == QLatin1String("PASS")) return {QString(), Cell::Align::Mark, std::nullopt, Cell::Picture::Tick};
  if (v == QLatin1String("FAIL")) return {QString(), Cell::Align::Mark, std::nullopt, Cell::Picture::Cross};
  return centred(QStringLiteral("-"));
}

const Cell kNone = centred(QStringLiteral("-"));

// Row r (1..8) of the store's relative-harmonics rows.
Cell harmonicsCell(const ClassCStore& s, int col, int r, bool connected) {
  if (col == 0)
    return {QString::number(analyser::kClassCRows[std::size_t(r)].order), Cell::Align::Right, std::nullopt,
            Cell::Picture::None};
  if (col < kVerdictColumn) return centred(s.ClassCCellTexts[std::size_t(col)][std::size_t(r)]);
  if (!connected) return kNone;
  // Rows up to kRouteARows read ClassCRowVerdicts[r]; the first row past them reads
  // PhaseVerdicts[1].
  return verdict(r <= analyser::kRouteARows ? s.ClassCRowVerdicts[std::size_t(r)]
                                            : s.PhaseVerdicts[std::size_t(r - analyser::kRouteARows)]);
}

Cell phaseCell(const ClassCStore& s, int col, int row, bool connected) {
  if (row == 0) return centred(QString::fromLatin1(kPhaseHeadings[std::size_t(col)]));
  // Row 2, the peak, reads filtered PhaseAngleCells[2], worst PhaseAngleCells[5] and verdict
  // PhaseVerdicts[4].
  const auto k = std::size_t(row - 1);  // conduction start, current peak, conduction stop
  if (col >= 2 && !connected) return kNone;
  switch (col) {
    case 0: return centred(QString::fromLatin1(kPhaseNames[k]));
    case 1: return centred(QString::fromLatin1(analyser::kPhaseAngleLimits[k]));
    case 2: return centred(s.PhaseAngleCells[1 + k]);
    case 3: return centred(s.PhaseAngleCells[4 + k]);
    default: return verdict(s.PhaseVerdicts[3 + k]);
  }
}

}  // namespace

ClassCGridShape classCGridShapeOf(ClassCGrid grid) {
  switch (grid) {
    case ClassCGrid::DrawGrid2: return {9, 1 + analyser::kRouteARows, 1};
    case ClassCGrid::DrawGrid3: return {9, analyser::kClassCRowCount - analyser::kRouteARows, 0};
    case ClassCGrid::DrawGrid4: return {5, 4, 1};
  }
  return {0, 0, 0};
}

GridCell classCTableCell(const ClassCStore& store, ClassCGrid grid, int col, int row, bool connected) {
  const ClassCGridShape shape = classCGridShapeOf(grid);
  if (col < 0 || col >= shape.columns || row < 0 || row >= shape.rows) return {};
  switch (grid) {
    case ClassCGrid::DrawGrid2:
      return row == 0 ? centred(QString::fromLatin1(kHarmonicsHeadings[std::size_t(col)]))
                      : harmonicsCell(store, col, row, connected);
    // Row 0 here is store row kRouteARows + 1, straight after DrawGrid2's last row.
    case ClassCGrid::DrawGrid3: return harmonicsCell(store, col, analyser::kRouteARows + 1 + row, connected);
    case ClassCGrid::DrawGrid4: return phaseCell(store, col, row, connected);
  }
  return {};
}

}  // namespace display

// What the class C grids show of the store, with and without the analyser connected.
#include "display/ClassCTableCell.h"

#include <gtest/gtest.h>

namespace {

using display::ClassCGrid;
using display::classCTableCell;
using display::GridCell;

// Builds a store in which every route A row passes and every phase verdict fails. Two measured
// angles and one computed cell text are also set.
analyser::ClassCStore passedStore() {
  analyser::ClassCStore s;
  // Rows count from 1, so element 0 keeps its default.
  for (int row = 1; row <= analyser::kRouteARows; ++row) s.ClassCRowVerdicts[std::size_t(row)] = "PASS";
  // Starts at 1, which leaves element 0 unset, like the rows above.
  for (std::size_t i = 1; i < s.PhaseVerdicts.size(); ++i) s.PhaseVerdicts[i] = "FAIL";
  s.PhaseAngleCells[1] = "38.2";
  s.PhaseAngleCells[4] = "41.5";
  s.ClassCCellTexts[2][1] = "  1.0%";
  return s;
}

// Each case is read once with the analyser connected and once without. Analyser verdicts and
// angles must turn into a bare "-" when it is not connected.
TEST(ClassCTableCell, VerdictsAndMeasuredAnglesShowADashWhileTheAnalyserIsNotConnected) {
  const analyser::ClassCStore store = passedStore();
  struct Case {
    const char* what;
    ClassCGrid grid;
    int col, row;
    GridCell::Picture connectedPicture;
    const char* connectedText;
  };
  // The PASS rows give a tick at column 8, row 1 of DrawGrid2. The FAIL verdicts give crosses. The
  // angles at columns 2 and 3 of DrawGrid4 show PhaseAngleCells[1] and [4].
  const Case cases[] = {
      {"route A verdict", ClassCGrid::DrawGrid2, 8, 1, GridCell::Picture::Tick, ""},
      {"route B verdict", ClassCGrid::DrawGrid3, 8, 0, GridCell::Picture::Cross, ""},
      {"filtered angle", ClassCGrid::DrawGrid4, 2, 1, GridCell::Picture::None, "38.2"},
      {"worst angle", ClassCGrid::DrawGrid4, 3, 1, GridCell::Picture::None, "41.5"},
      {"angle verdict", ClassCGrid::DrawGrid4, 4, 1, GridCell::Picture::Cross, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const GridCell on = classCTableCell(store, c.grid, c.col, c.row, true);
    EXPECT_EQ(on.picture, c.connectedPicture);
    EXPECT_EQ(on.text, QString(c.connectedText));
    const GridCell off = classCTableCell(store, c.grid, c.col, c.row, false);
    // Not connected, no picture at all, whatever the store's verdict is.
    EXPECT_EQ(off.picture, GridCell::Picture::None);
    EXPECT_EQ(off.text, QString("-"));
  }
  // What the program works out itself, and the limits, show either way.
  EXPECT_EQ(classCTableCell(store, ClassCGrid::DrawGrid2, 2, 1, false).text, QString("  1.0%"));
  // Column 1 of DrawGrid4 holds a limit, so the text is the same in both states.
  EXPECT_EQ(classCTableCell(store, ClassCGrid::DrawGrid4, 1, 1, false).text,
            classCTableCell(store, ClassCGrid::DrawGrid4, 1, 1, true).text);
}

}  // namespace

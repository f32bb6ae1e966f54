// The two flicker grids over their own widgets.
#include "display/FlickerTables.h"

#include "support/TestFonts.h"

#include <gtest/gtest.h>

#include <QItemSelectionRange>
#include <QStyledItemDelegate>
#include <QTableWidget>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

namespace f = analyser::flicker;

namespace {

struct FlickerTablesTest : ::testing::Test {
  QTableWidget grid2, grid3;
  display::FlickerTables tables{&grid2, &grid3};
  analyser::FlickerFieldTexts fields;

  FlickerTablesTest() {
    tables.setGeometry();
    tables.writeHeadings();
    for (int i = 0; i < f::kPstIntervals; ++i) fields[std::size_t(f::FirstPst + i)] = QString("0.%1").arg(30 + i);
  }
  std::string cell(QTableWidget& grid, int row, int column) const {
    const QTableWidgetItem* item = grid.item(row, column);
    return item ? item->text().toStdString() : std::string();
  }
  // The rows of the interval column that carry the running mark.
  std::vector<int> marked() const {
    std::vector<int> rows;
    for (int row = 0; row < grid3.rowCount(); ++row)
      if (const QTableWidgetItem* item = grid3.item(row, 1); item && item->text().contains('<')) rows.push_back(row);
    return rows;
  }
};

}  // namespace

TEST_F(FlickerTablesTest, GridShapesAndHeadings) {
  EXPECT_EQ(grid2.columnCount(), 1);
  EXPECT_EQ(grid2.rowCount(), 20);
  EXPECT_EQ(grid3.columnCount(), 2);
  EXPECT_EQ(grid3.rowCount(), 23);
  EXPECT_EQ(grid3.columnWidth(1), 218);
  for (const QTableWidget* grid : {&grid2, &grid3}) EXPECT_TRUE(testing_support::hasEqualAdvances(grid->font()));
  EXPECT_EQ(cell(grid2, 0, 0), "Voltage Variations");
  EXPECT_EQ(cell(grid3, 0, 0), "Flicker Meter");
  EXPECT_EQ(cell(grid3, 1, 0), "    Pst Classifier");
  EXPECT_EQ(cell(grid3, 1, 1), "    Plt Calculation");
  EXPECT_EQ(cell(grid3, 2, 0), " Duration     Flicker");
  EXPECT_EQ(cell(grid3, 2, 1), " Interval     Pst");
}

TEST_F(FlickerTablesTest, TheRunningIntervalIsMarkedOnceWhateverTheBlocksBefore) {
  const struct {
    const char* interval;
    bool pltTest;
    std::vector<int> rows;
  } cases[] = {
      {"3", true, {5}},
      {"3", true, {5}},
      {"C", true, {14}},
      {"F", true, {17}},
      {"F", true, {17}},
      {"0", true, {}},
      {"G", true, {}},
      {"", true, {}},
      {"1", true, {3}},
      // Without the 2-hour test the column keeps what it holds and gets no new mark.
      {"2", false, {3}},
      {"2", false, {3}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.interval);
    fields[f::RunningInterval] = c.interval;
    tables.fillStringGrid3(fields, c.pltTest);
    EXPECT_EQ(marked(), c.rows);
  }
  EXPECT_EQ(cell(grid3, 3, 1), "    1:       0.30 <");
  EXPECT_EQ(cell(grid3, 14, 1), "   12:       0.41");
}

TEST_F(FlickerTablesTest, ClearingEmptiesEveryResultRowAndKeepsTheHeadings) {
  std::array<QString, 31> lines;
  for (int i = 1; i <= 19; ++i) lines[std::size_t(i)] = QString("line %1").arg(i);
  tables.fillStringGrid2(lines);
  fields[f::RunningInterval] = "4";
  fields[f::PeakPu] = "0.08";
  tables.fillStringGrid3(fields, true);
  EXPECT_EQ(cell(grid2, 18, 0), "line 18");
  EXPECT_EQ(cell(grid3, 19, 0), "Peak pu 0.08");
  tables.clear();
  for (int row = 1; row < 20; ++row) EXPECT_EQ(cell(grid2, row, 0), "") << row;
  for (int row = 3; row < 23; ++row)
    for (int column : {0, 1}) EXPECT_EQ(cell(grid3, row, column), "") << row << "," << column;
  EXPECT_EQ(cell(grid2, 0, 0), "Voltage Variations");
  EXPECT_EQ(cell(grid3, 2, 0), " Duration     Flicker");
}

// A refill that reads as before announces no cell, the running interval's mark included: every
// cell announced is a cell repainted at the next block.
TEST_F(FlickerTablesTest, ARefillThatReadsTheSameAnnouncesNothing) {
  std::array<QString, 31> lines;
  for (int i = 1; i <= 19; ++i) lines[std::size_t(i)] = QString("line %1").arg(i);
  fields[f::PeakPu] = "0.08";
  const struct {
    const char* interval;
    bool pltTest;
  } cases[] = {{"4", true}, {"F", true}, {"0", true}, {"4", false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.interval);
    fields[f::RunningInterval] = c.interval;
    tables.fillStringGrid2(lines);
    tables.fillStringGrid3(fields, c.pltTest);
    int announced = 0;
    for (QTableWidget* grid : {&grid2, &grid3})
      QObject::connect(grid->model(), &QAbstractItemModel::dataChanged, grid, [&] { ++announced; });
    tables.fillStringGrid2(lines);
    tables.fillStringGrid3(fields, c.pltTest);
    EXPECT_EQ(announced, 0);
    for (QTableWidget* grid : {&grid2, &grid3}) QObject::disconnect(grid->model(), nullptr, grid, nullptr);
  }
}

// The cells a fill changes are announced together: every one of them lies in what is announced,
// or the view would not repaint it.
TEST_F(FlickerTablesTest, EveryChangedCellIsAnnounced) {
  std::array<QString, 31> lines;
  for (int i = 1; i <= 19; ++i) lines[std::size_t(i)] = QString("line %1").arg(i);
  fields[f::RunningInterval] = "4";
  tables.fillStringGrid2(lines);
  tables.fillStringGrid3(fields, true);
  std::vector<QItemSelectionRange> announced;
  for (QTableWidget* grid : {&grid2, &grid3})
    QObject::connect(grid->model(), &QAbstractItemModel::dataChanged, grid,
                     [&](const QModelIndex& from, const QModelIndex& to) { announced.emplace_back(from, to); });
  lines[2] = "two";
  lines[17] = "seventeen";
  fields[std::size_t(f::FirstClassifier + 1)] = "0.5";
  fields[std::size_t(f::FirstClassifier + 14)] = "0.9";
  fields[std::size_t(f::FirstPst + 6)] = "0.77";
  fields[f::RunningInterval] = "5";  // the mark leaves row 6 for row 7
  tables.fillStringGrid2(lines);
  tables.fillStringGrid3(fields, true);
  const struct {
    QTableWidget* grid;
    int row, column;
  } changed[] = {{&grid2, 2, 0}, {&grid2, 17, 0}, {&grid3, 4, 0}, {&grid3, 17, 0},
                 {&grid3, 9, 1}, {&grid3, 6, 1},  {&grid3, 7, 1}};
  for (const auto& c : changed) {
    const QModelIndex index = c.grid->model()->index(c.row, c.column);
    EXPECT_TRUE(std::any_of(announced.begin(), announced.end(),
                            [&](const QItemSelectionRange& range) { return range.contains(index); }))
        << c.row << "," << c.column;
  }
}

// The grids keep their laid-out texts between paints, and must still paint every cell as Qt's
// standard delegate does: headings on the face colour, texts short and long (a text wider than
// its cell is cut at the cell's edge), empty cells, the mark, a text that changed, and with
// word wrap turned on, long texts wrapped.
TEST_F(FlickerTablesTest, TheGridsPaintAsTheStandardDelegate) {
  std::array<QString, 31> lines;
  for (int i = 1; i <= 19; ++i) lines[std::size_t(i)] = QString(i * 4, QChar('0' + i % 10)) + QString(" |%1").arg(i);
  lines[5] = QString();
  fields[f::RunningInterval] = "7";
  fields[f::PeakPu] = "0.0831";
  fields[f::FirstClassifier] = QString(40, '8');  // past its cell, into the interval column
  grid2.setGeometry(500, 12, 442, 362);
  grid3.setGeometry(500, 12, 438, 370);
  const auto samePixels = [](QTableWidget& grid) {
    const QImage ours = grid.grab().toImage();
    QAbstractItemDelegate* kept = grid.itemDelegate();
    QStyledItemDelegate standard;
    grid.setItemDelegate(&standard);
    const QImage theirs = grid.grab().toImage();
    grid.setItemDelegate(kept);
    return ours == theirs;
  };
  for (int round = 0; round < 3; ++round) {
    SCOPED_TRACE(round);
    if (round == 2)
      for (QTableWidget* grid : {&grid2, &grid3}) grid->setWordWrap(true);
    tables.fillStringGrid2(lines);
    tables.fillStringGrid3(fields, true);
    grid2.show();
    grid3.show();
    EXPECT_TRUE(samePixels(grid2));
    EXPECT_TRUE(samePixels(grid3));
    lines[3] = "changed";
    fields[f::RunningInterval] = "2";
    fields[std::size_t(f::FirstPst + 3)] = "12.345";
  }
}

// Grids refilled through a run of changes read, after each, as grids filled once from scratch
// with the same lines and fields; without the 2-hour test the interval column keeps its texts.
TEST_F(FlickerTablesTest, RefilledGridsMatchFreshGridsAfterEachChange) {
  std::array<QString, 31> lines;
  for (int i = 1; i <= 19; ++i) lines[std::size_t(i)] = QString("line %1").arg(i);
  for (int k = 0; k < f::kClassifierLevels; ++k) fields[std::size_t(f::FirstClassifier + k)] = QString("c%1").arg(k);
  fields[f::PeakPu] = "0.08";
  fields[f::Plt] = "0.31";
  fields[f::RunningInterval] = "3";
  bool pltTest = true;
  const struct {
    const char* what;
    std::function<void()> change;
  } run[] = {
      {"first fill", [] {}},
      {"the same texts in other buffers",
       [&] {
         for (QString& line : lines) line = QString(line.constData(), line.size());
         for (QString& field : fields) field = QString(field.constData(), field.size());
       }},
      {"a screen line", [&] { lines[4] = "line four"; }},
      {"a screen line emptied", [&] { lines[9].clear(); }},
      {"a classifier value, longer", [&] { fields[f::FirstClassifier + 2] = "c2 and more"; }},
      {"a classifier value, shorter", [&] { fields[f::FirstClassifier + 2] = "c"; }},
      {"a value beyond Latin-1", [&] { fields[f::FirstClassifier + 3] = QStringLiteral("c3\u03a9"); }},
      {"Peak pu and Plt", [&] { fields[f::PeakPu] = "0.1", fields[f::Plt] = "0.77"; }},
      {"a Pst interval", [&] { fields[std::size_t(f::FirstPst + 2)] = "0.99"; }},
      {"the running interval moves", [&] { fields[f::RunningInterval] = "D"; }},
      {"the 2-hour test unticked", [&] { pltTest = false; }},
      {"a Pst interval while unticked", [&] { fields[std::size_t(f::FirstPst + 5)] = "0.55"; }},
      {"ticked again", [&] { pltTest = true; }},
      {"the grids cleared", [&] { tables.clear(); }},
  };
  std::vector<std::string> intervals(std::size_t(grid3.rowCount()));
  for (const auto& step : run) {
    SCOPED_TRACE(step.what);
    step.change();
    tables.fillStringGrid2(lines);
    tables.fillStringGrid3(fields, pltTest);
    QTableWidget freshGrid2, freshGrid3;
    display::FlickerTables fresh{&freshGrid2, &freshGrid3};
    fresh.setGeometry();
    fresh.writeHeadings();
    fresh.fillStringGrid2(lines);
    fresh.fillStringGrid3(fields, true);
    for (int row = 0; row < grid2.rowCount(); ++row) EXPECT_EQ(cell(grid2, row, 0), cell(freshGrid2, row, 0)) << row;
    for (int row = 0; row < grid3.rowCount(); ++row) {
      EXPECT_EQ(cell(grid3, row, 0), cell(freshGrid3, row, 0)) << row;
      if (pltTest) intervals[std::size_t(row)] = cell(freshGrid3, row, 1);
      EXPECT_EQ(cell(grid3, row, 1), intervals[std::size_t(row)]) << row;
    }
  }
}

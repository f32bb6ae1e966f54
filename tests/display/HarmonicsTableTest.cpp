// The harmonics table: what each cell shows (texts, placing, colours, pictures) by the
// harmonic table of the model, and one grid drawn through its delegate.
#include "display/HarmonicsTable.h"
#include "display/HarmonicsTableCell.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QHeaderView>
#include <QPainter>
#include <QStyledItemDelegate>
#include <QTableView>

#include <optional>

namespace {

using display::HarmonicsCell;
using display::harmonicsTableCell;
using Align = HarmonicsCell::Align;
using Picture = HarmonicsCell::Picture;

const QColor kBlue(0, 0, 255), kGreen(0, 128, 0), kRed(255, 0, 0);

struct Order {
  int n;
  const char *limit, *filtered, *average, *maximum;  // texts; their values as numbers
  char mark;
};

analyser::MeasurementModel modelWith(std::initializer_list<Order> orders) {
  analyser::MeasurementModel m;
  m.ClearAllResults();
  for (const Order& o : orders) {
    const char* texts[] = {nullptr, o.limit, o.filtered, o.average, o.maximum};
    for (int g = 1; g <= 4; ++g) {
      m.HarmonicTexts[g][o.n] = QString::fromLatin1(texts[g]);
      m.HarmonicValues[g][o.n] = QString::fromLatin1(texts[g]).toFloat();
    }
    m.HarmonicMarks[o.n] = o.mark;
  }
  return m;
}

struct Expect {
  const char* text;
  Align align;
  std::optional<QColor> colour;
  Picture picture = Picture::None;
};

void expectCell(const analyser::MeasurementModel& m, int col, int row, const Expect& e) {
  SCOPED_TRACE(testing::Message() << "column " << col << ", row " << row);
  const HarmonicsCell c = harmonicsTableCell(m, col, row);
  EXPECT_EQ(c.text, QString::fromLatin1(e.text));
  if (!c.text.isEmpty()) {
    EXPECT_EQ(int(c.align), int(e.align));
  }
  EXPECT_EQ(c.colour, e.colour);
  EXPECT_EQ(int(c.picture), int(e.picture));
}

}  // namespace

TEST(HarmonicsTableCell, PercentagesOfTheLimit) {
  // Row 2 carries order 3 on the left and order 4 on the right.
  const auto m = modelWith({{3, "4.00", "3.10", "3.00", "6.00", '0'}, {4, "0.50", "0.40", "0.30", "0.75", '0'}});
  expectCell(m, 4, 2, {" 75.0", Align::Right, kGreen});  // five characters, the mark's colour
  expectCell(m, 6, 2, {"150.0", Align::Right, std::nullopt});
  expectCell(m, 13, 2, {" 60.0", Align::Right, std::nullopt});  // the even half keeps the grid's colour
  expectCell(m, 15, 2, {"150.0", Align::Right, std::nullopt});

  const auto wide = modelWith({{5, "0.10", "1.00", "1.2345", "1000", '1'}});
  expectCell(wide, 4, 3, {"1234.5", Align::Right, kRed});  // wider numbers are written in full
  expectCell(wide, 6, 3, {"1000000.0", Align::Right, std::nullopt});
}

TEST(HarmonicsTableCell, NoPercentageWithoutALimitOrAPresentValue) {
  const auto m = modelWith({{3, "0", "3.10", "3.00", "6.00", '0'}, {5, "4.00", "0", "3.00", "6.00", '0'}});
  expectCell(m, 4, 2, {"-", Align::Centre, kGreen});
  expectCell(m, 6, 2, {"-", Align::Centre, std::nullopt});
  expectCell(m, 4, 3, {"-", Align::Centre, kGreen});           // no present value: no average percentage...
  expectCell(m, 6, 3, {"150.0", Align::Right, std::nullopt});  // ...the maximum's is still worked out
}

TEST(HarmonicsTableCell, MarksColourTheOrdersTextsAndChooseThePicture) {
  const auto m = modelWith({{3, "2.30", "0.39", "0.38", "0.41", '0'},
                            {5, "1.14", "1.60", "1.50", "1.70", '1'},
                            {7, "0.77", "0.80", "0.70", "1.20", '2'},
                            {9, "0.40", "0.10", "0.10", "0.11", '-'},
                            {4, "-", "0.02", "0.02", "0.03", '2'}});
  const struct {
    int row;
    char mark;
    std::optional<QColor> colour;
    Picture picture;
    const char* markText;
  } cases[] = {
      {2, '0', kGreen, Picture::Tick, ""},
      {3, '1', kRed, Picture::Cross, ""},
      {4, '2', kRed, Picture::Cross, ""},  // the 200 % / 90 % rule reads as a fail
      {5, '-', kBlue, Picture::None, "  -"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.mark);
    const HarmonicsCell filtered = harmonicsTableCell(m, 1, c.row);
    EXPECT_EQ(filtered.colour, c.colour);
    EXPECT_EQ(filtered.align, Align::Right);
    EXPECT_EQ(harmonicsTableCell(m, 3, c.row).colour, c.colour) << "Avg.";
    EXPECT_EQ(harmonicsTableCell(m, 2, c.row).colour, std::nullopt) << "Limit";
    EXPECT_EQ(harmonicsTableCell(m, 5, c.row).colour, std::nullopt) << "Max.";
    const HarmonicsCell mark = harmonicsTableCell(m, 7, c.row);
    EXPECT_EQ(int(mark.picture), int(c.picture));
    EXPECT_EQ(mark.text, QString(c.markText));
    EXPECT_EQ(mark.align, Align::Mark);
  }
  // The even half: Filtered by the mark, Avg. in the grid's colour, a limit of "-" centred.
  expectCell(m, 10, 2, {"0.02", Align::Right, kRed});
  expectCell(m, 11, 2, {"-", Align::Centre, std::nullopt});
  expectCell(m, 12, 2, {"0.02", Align::Right, std::nullopt});
  expectCell(m, 16, 2, {"", Align::Mark, std::nullopt, Picture::Cross});
}

TEST(HarmonicsTableCell, HeadingsOrderNumbersSeparatorAndThePartialRow) {
  const auto m = modelWith({{41, "0.25", "0.09", "0.09", "0.10", '0'}, {40, "0.05", "0.01", "0.01", "0.01", '0'}});
  const char* headings[] = {"N", "Filtered", "Limit", "Avg.", "%Limit", "Max.", "%Limit", ""};
  for (int k = 0; k < 8; ++k) {
    expectCell(m, k, 0, {headings[k], Align::Centre, std::nullopt});
    expectCell(m, k + 9, 0, {headings[k], Align::Centre, std::nullopt});
  }
  expectCell(m, 8, 0, {"", Align::Right, std::nullopt});
  expectCell(m, 0, 1, {"1", Align::Right, std::nullopt});
  expectCell(m, 9, 1, {"2", Align::Right, std::nullopt});
  expectCell(m, 0, 20, {"39", Align::Right, std::nullopt});
  expectCell(m, 9, 20, {"40", Align::Right, std::nullopt});
  for (int row : {1, 11, 21}) expectCell(m, 8, row, {"", Align::Mark, std::nullopt, Picture::Fill});
  // Row 21: the partial odd harmonics on the left, nothing on the right.
  expectCell(m, 0, 21, {"P", Align::Right, std::nullopt});
  expectCell(m, 1, 21, {"0.09", Align::Right, kGreen});
  expectCell(m, 4, 21, {" 36.0", Align::Right, kGreen});
  expectCell(m, 7, 21, {"", Align::Mark, std::nullopt, Picture::Tick});
  for (int col = 9; col <= 16; ++col) expectCell(m, col, 21, {"", Align::Right, std::nullopt});
  // Outside the grid: nothing.
  expectCell(m, 17, 1, {"", Align::Right, std::nullopt});
  expectCell(m, 0, 22, {"", Align::Right, std::nullopt});
}

TEST(HarmonicsTableCell, ClearedResultsAndTheFundamentalsRow) {
  analyser::MeasurementModel m;
  m.ClearAllResults();
  m.HarmonicTexts[2][1] = "3910.0";  // the fundamental current of the status frame
  m.HarmonicValues[2][1] = 3910.0f;
  expectCell(m, 1, 1, {"3910.0", Align::Right, kBlue});
  expectCell(m, 2, 1, {"", Align::Right, std::nullopt});
  expectCell(m, 4, 1, {"-", Align::Centre, kBlue});
  expectCell(m, 6, 1, {"-", Align::Centre, std::nullopt});
  expectCell(m, 7, 1, {"", Align::Right, std::nullopt});  // no mark for the fundamental
  for (int row = 2; row <= 21; ++row) {
    expectCell(m, 7, row, {"  -", Align::Mark, std::nullopt});
    expectCell(m, 13, row, {row == 21 ? "" : "-", Align::Centre, std::nullopt});
    expectCell(m, 10, row, {"", Align::Right, row == 21 ? std::nullopt : std::optional(kBlue)});
  }
}

TEST(HarmonicsTableCell, TextsArePlacedByTheirCellsLeftEdgeAndWidth) {
  using display::textLeft;
  EXPECT_EQ(textLeft(Align::Right, 100, 39, 20), 118);
  EXPECT_EQ(textLeft(Align::Centre, 100, 39, 20), 109);
  EXPECT_EQ(textLeft(Align::Centre, 100, 35, 36), 100);  // wider than the cell: div rounds towards zero
  EXPECT_EQ(textLeft(Align::Mark, 100, 20, 12), 101);
}

TEST(HarmonicsTable, DrawsItsCellsWithTheMarkPicturesAndAnswersWithTheirTexts) {
  QImage tick(18, 13, QImage::Format_RGB32), cross(18, 13, QImage::Format_RGB32), fill(2, 15, QImage::Format_RGB32);
  tick.fill(QColor(0, 200, 0));
  cross.fill(QColor(200, 0, 0));
  fill.fill(QColor(0, 0, 0));
  const auto m = modelWith({{3, "2.30", "0.39", "0.38", "0.41", '0'}, {5, "1.14", "1.60", "1.50", "1.70", '1'}});
  QTableView grid;
  grid.setGeometry(452, 32, 544, 360);
  display::HarmonicsTable table(&grid, m, {tick, cross, fill});
  EXPECT_EQ(grid.y(), 12);
  EXPECT_EQ(grid.columnWidth(8), 3) << "2 pixels and the grid line";
  EXPECT_EQ(grid.rowHeight(0), 16);
  EXPECT_EQ(grid.font().pixelSize(), 11);
  grid.show();
  table.parkSelection();
  EXPECT_FALSE(grid.currentIndex().isValid());

  const QImage image = grid.grab().toImage();
  const QPoint offset = grid.viewport()->geometry().topLeft();
  const auto cellAt = [&](int col, int row) {
    return grid.visualRect(grid.model()->index(row, col)).translated(offset);
  };
  EXPECT_EQ(image.pixelColor(cellAt(7, 2).topLeft() + QPoint(1, 0)), QColor(0, 200, 0)) << "tick one pixel in";
  EXPECT_EQ(image.pixelColor(cellAt(7, 3).topLeft() + QPoint(17, 12)), QColor(200, 0, 0)) << "cross at its own size";
  EXPECT_EQ(image.pixelColor(cellAt(8, 5).topLeft() + QPoint(1, 14)), QColor(0, 0, 0)) << "separator fill";
  EXPECT_NE(image.pixelColor(cellAt(7, 1).topLeft() + QPoint(1, 0)), QColor(200, 0, 0)) << "no mark for order 1";
  // Order 5 fails: somewhere in its Filtered cell the text is red, and nowhere in its Limit cell.
  const auto hasRed = [&](const QRect& r) {
    for (int y = r.top(); y <= r.bottom(); ++y)
      for (int x = r.left(); x <= r.right(); ++x) {
        const QColor c = image.pixelColor(x, y);
        if (c.red() > 150 && c.green() < 100 && c.blue() < 100) return true;
      }
    return false;
  };
  EXPECT_TRUE(hasRed(cellAt(1, 3)));
  EXPECT_FALSE(hasRed(cellAt(2, 3)));

  const QAbstractItemModel* cells = grid.model();
  EXPECT_EQ(cells->index(3, 1).data().toString(), QString("1.60"));
  EXPECT_EQ(cells->index(0, 4).data().toString(), QString("%Limit"));
  EXPECT_EQ(cells->index(2, 7).data(Qt::AccessibleTextRole).toString(), QString("Pass"));
  EXPECT_EQ(cells->index(3, 7).data(Qt::AccessibleTextRole).toString(), QString("Fail"));
  EXPECT_FALSE(cells->flags(cells->index(0, 1)) & Qt::ItemIsSelectable) << "the heading row is fixed";
}

// After a block the table repaints only what changed: a refresh reports the cells whose text,
// colour or picture differ from the last refresh, and nothing when the block read the same.
TEST(HarmonicsTable, ARefreshRepaintsOnlyTheCellsThatChanged) {
  const QImage none;
  auto m = modelWith({{3, "2.30", "0.39", "0.38", "0.41", '0'}});
  QTableView grid;
  display::HarmonicsTable table(&grid, m, {none, none, none});
  std::vector<std::pair<int, int>> changed;
  QObject::connect(grid.model(), &QAbstractItemModel::dataChanged, [&](const QModelIndex& from, const QModelIndex& to) {
    for (int row = from.row(); row <= to.row(); ++row)
      for (int col = from.column(); col <= to.column(); ++col) changed.emplace_back(col, row);
  });
  table.refresh();
  EXPECT_EQ(changed.size(), std::size_t(display::kHarmonicsTableColumns * display::kHarmonicsTableRows));

  changed.clear();
  table.refresh();
  EXPECT_TRUE(changed.empty());

  m.HarmonicTexts[3][3] = QStringLiteral("0.40");  // order 3's average: row 2, column 3
  m.HarmonicMarks[3] = '1';                        // and its mark: a cross, red texts
  table.refresh();
  const std::vector<std::pair<int, int>> expected{{1, 2}, {3, 2}, {4, 2}, {7, 2}};
  EXPECT_EQ(changed, expected);
}

// Painting keeps each cell's laid-out text between paints: a cell whose text changed must
// paint the new text, the same pixels as a table that showed it from the start.
TEST(HarmonicsTable, ARefreshedCellPaintsAsATableDrawnAfresh) {
  const QImage none;
  const auto grab = [](QTableView& grid) {
    grid.setGeometry(452, 32, 544, 360);
    grid.show();
    return grid.grab().toImage();
  };
  auto m = modelWith({{3, "2.30", "0.39", "0.38", "0.41", '0'}});
  QTableView grid;
  display::HarmonicsTable table(&grid, m, {none, none, none});
  table.refresh();
  const QImage before = grab(grid);

  m.HarmonicTexts[3][3] = QStringLiteral("0.40");   // order 3's average, as wide as before
  m.HarmonicTexts[4][3] = QStringLiteral("10.41");  // its maximum, wider
  table.refresh();
  const QImage after = grab(grid);

  QTableView fresh;
  display::HarmonicsTable freshTable(&fresh, m, {none, none, none});
  freshTable.refresh();
  EXPECT_NE(after, before);
  EXPECT_EQ(after, grab(fresh));
}

// Changed cells side by side in a row are announced as one range, so the view repaints them in
// one pass; cells apart stay apart, and rows of a few changes do not merge.
TEST(HarmonicsTable, ChangedNeighboursInARowAreAnnouncedAsOneRange) {
  const QImage none;
  auto m = modelWith({{3, "2.30", "0.39", "0.38", "0.41", '0'}, {5, "1.14", "1.60", "1.50", "1.70", '0'}});
  QTableView grid;
  display::HarmonicsTable table(&grid, m, {none, none, none});
  table.refresh();
  std::vector<std::string> ranges;
  QObject::connect(grid.model(), &QAbstractItemModel::dataChanged, [&](const QModelIndex& from, const QModelIndex& to) {
    ranges.push_back(QString("row %1: %2-%3").arg(from.row()).arg(from.column()).arg(to.column()).toStdString());
    EXPECT_EQ(from.row(), to.row());
  });
  m.HarmonicTexts[3][3] = QStringLiteral("0.40");  // order 3: average, its percentage and the mark
  m.HarmonicMarks[3] = '1';                        // (row 2, columns 1, 3, 4, 7)
  m.HarmonicTexts[4][5] = QStringLiteral("1.80");  // order 5's maximum: row 3, column 5
  table.refresh();
  const std::vector<std::string> expected{"row 2: 1-1", "row 2: 3-4", "row 2: 7-7", "row 3: 5-5"};
  EXPECT_EQ(ranges, expected);
}

// A text wider than its cell is cut at the cell's edge: the cell beside it paints as it would
// beside a short text.
// A text wider than its cell is squeezed into it: it neither runs into the cell beside it nor
// loses its leading digits (cut at the edge, "15000.0" read "5000.0").
TEST(HarmonicsTable, ATextWiderThanItsCellStaysInsideAndWhole) {
  const QImage none;
  struct Painted {
    QImage maxCell, limitCell;
  };
  // Order 5's Max. cell (column 5) and the %Limit of its maximum (column 6).
  const auto paint = [&](const char* limit, const char* maximum) {
    const auto m = modelWith({{5, limit, "1.00", "1.00", maximum, '0'}});
    QTableView grid;
    grid.setGeometry(452, 32, 544, 360);
    display::HarmonicsTable table(&grid, m, {none, none, none});
    table.refresh();
    grid.show();
    const QImage all = grid.grab().toImage();
    const auto cellOf = [&](int col) {
      return all.copy(grid.visualRect(grid.model()->index(3, col)).translated(grid.viewport()->geometry().topLeft()));
    };
    return Painted{cellOf(5), cellOf(6)};
  };
  // A maximum of 1000 reads "1000000.0" % of a limit of 0.10, "100.0" % of 1000: the wide
  // percentage leaves the Max. cell beside it as it is.
  EXPECT_EQ(paint("0.10", "1000").maxCell, paint("1000", "1000").maxCell);
  struct Case {
    const char* what;
    const char *limit, *maximum, *otherMaximum;
    bool percentage;  // the %Limit cell, else the Max. cell
  };
  const Case cases[] = {
      {"15000.0 and 25000.0 %", "0.10", "15", "25", true},
      {"10000.0 and 20000.0 %", "0.10", "10", "20", true},
      {"a value of 13 characters", "1.00", "123456789.123", "923456789.123", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const Painted one = paint(c.limit, c.maximum), other = paint(c.limit, c.otherMaximum);
    EXPECT_NE(c.percentage ? one.limitCell : one.maxCell, c.percentage ? other.limitCell : other.maxCell)
        << "the leading digit shows";
  }
}

namespace {

// Paints each cell through another delegate, clipped to the cell's rectangle.
class ClippedToItsCell : public QStyledItemDelegate {
public:
  explicit ClippedToItsCell(QAbstractItemDelegate& inner) : inner_(inner) {}
  void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
    painter->save();
    painter->setClipRect(option.rect);
    inner_.paint(painter, option, index);
    painter->restore();
  }

private:
  QAbstractItemDelegate& inner_;
};

}  // namespace

// The grid draws its own lines, clips a cell only when what it draws reaches out of it, and
// leaves a cell on the viewport's background when that is the cell's. It must paint every pixel
// of the table as the view's own grid lines over cells each clipped to itself and each filling
// its own background: headings, texts short and too wide, every picture (the separator's fill is
// wider than its column), coloured texts, and a selected cell; after a refresh too, which
// repaints the changes.
TEST(HarmonicsTable, PaintsAsTheViewsOwnGridOverCellsClippedToThemselves) {
  QImage tick(13, 13, QImage::Format_RGB32), cross(13, 13, QImage::Format_RGB32), fill(13, 13, QImage::Format_RGB32);
  tick.fill(QColor(0, 200, 0));
  cross.fill(QColor(200, 0, 0));
  fill.fill(QColor(0, 0, 0));
  auto m = modelWith({{3, "2.30", "0.39", "0.38", "0.41", '0'},
                      {5, "0.10", "1.60", "1.50", "1000", '1'},
                      {6, "-", "0.02", "0.01", "0.03", '-'},
                      {9, "0.40", "0.12", "0.11", "0.14", '2'},
                      {11, "1000.00", "10000.0", "999999", "88888.8", '0'},
                      {12, "99999.9", "1000000", "4444.44", "777777", '0'}});
  QTableView grid;
  grid.setGeometry(452, 32, 544, 360);
  display::HarmonicsTable table(&grid, m, {tick, cross, fill});
  table.refresh();
  grid.show();
  grid.selectionModel()->select(grid.model()->index(4, 2), QItemSelectionModel::Select);
  const auto samePixels = [&grid] {
    const QRect cells(grid.viewport()->geometry().topLeft(),
                      QSize(grid.horizontalHeader()->length(), grid.verticalHeader()->length()));
    const QImage ours = grid.grab().toImage().copy(cells);
    const Qt::PenStyle kept = grid.gridStyle();
    QAbstractItemDelegate* delegate = grid.itemDelegate();
    ClippedToItsCell clipped(*delegate);
    QPalette otherBase = grid.viewport()->palette();
    otherBase.setColor(QPalette::Base, QColor(255, 0, 255));
    grid.viewport()->setPalette(otherBase);
    grid.setGridStyle(Qt::SolidLine);
    grid.setItemDelegate(&clipped);
    const QImage theirs = grid.grab().toImage().copy(cells);
    grid.setItemDelegate(delegate);
    grid.setGridStyle(kept);
    grid.viewport()->setPalette(grid.palette());
    return ours == theirs;
  };
  EXPECT_TRUE(samePixels());

  m.HarmonicTexts[2][3] = QStringLiteral("10.39");
  m.HarmonicMarks[3] = '1';
  m.HarmonicTexts[3][6] = QStringLiteral("0.25");
  table.refresh();
  QApplication::processEvents();
  EXPECT_TRUE(samePixels());
}

// A block that changes most of the table is announced as one rectangle around the changes, so
// the view repaints one area instead of a clip of a few rectangles per row; unchanged cells in
// it paint as before. Changes scattered over the table stay as their own ranges.
TEST(HarmonicsTable, ABlockThatChangesMostCellsIsAnnouncedAsOneRectangle) {
  const QImage none;
  auto m = modelWith({});
  for (int n = 1; n <= 40; ++n) {
    m.HarmonicTexts[1][n] = QStringLiteral("1.00");
    m.HarmonicValues[1][n] = 1.0F;
  }
  QTableView grid;
  display::HarmonicsTable table(&grid, m, {none, none, none});
  table.refresh();
  std::vector<std::string> ranges;
  QObject::connect(grid.model(), &QAbstractItemModel::dataChanged, [&](const QModelIndex& from, const QModelIndex& to) {
    ranges.push_back(
        QString("%1,%2-%3,%4").arg(from.row()).arg(from.column()).arg(to.row()).arg(to.column()).toStdString());
  });
  const auto setOrder = [&m](int n, const char* reading) {
    for (int g = 2; g <= 4; ++g) {
      m.HarmonicTexts[g][n] = QString::fromLatin1(reading);
      m.HarmonicValues[g][n] = QString::fromLatin1(reading).toFloat();
    }
  };
  for (int n = 1; n <= 41; ++n) setOrder(n, "0.50");
  table.refresh();
  const std::vector<std::string> whole{"1,1-21,15"};  // every reading; not the numbers, limits or marks
  EXPECT_EQ(ranges, whole);

  ranges.clear();
  setOrder(3, "0.60");   // row 2, columns 1 and 3 to 6
  setOrder(40, "0.60");  // row 20, columns 10 and 12 to 15
  table.refresh();
  const std::vector<std::string> apart{"2,1-2,1", "2,3-2,6", "20,10-20,10", "20,12-20,15"};
  EXPECT_EQ(ranges, apart);
}

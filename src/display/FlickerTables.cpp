#include "display/FlickerTables.h"

#include "display/FlickerTablesDelegate.h"
#include "platform/FixedPitchFont.h"

#include <QHeaderView>
#include <QRect>
#include <QSignalBlocker>
#include <QTableWidget>

namespace display {
namespace {

namespace f = analyser::flicker;

struct GridShape {
  int columns, rows, columnWidth, rowHeight;
};
constexpr GridShape kGrid2{1, FlickerTables::kGrid2Rows, 440, 18};
constexpr GridShape kGrid3{FlickerTables::kGrid3Columns, FlickerTables::kGrid3Rows, 218, 16};
constexpr int kFirstLevelRow = 3;
constexpr int kPeakRow = 19;
constexpr int kLastMarkRow = kFirstLevelRow + f::kClassifierLevels - 1;  // interval 15

void setCell(QTableWidget* grid, int row, int column, const QString& text) {
  if (QTableWidgetItem* item = grid->item(row, column)) item->setText(text);
  else grid->setItem(row, column, new QTableWidgetItem(text));
}

void shape(QTableWidget* grid, const GridShape& s) {
  grid->setColumnCount(s.columns);
  grid->setRowCount(s.rows);
  grid->setFont(platform::fixedPitchFont(QString::fromLatin1(platform::kLayoutFamily), FlickerTables::kFontPixels));
  grid->setShowGrid(false);
  grid->setWordWrap(false);
  grid->setTextElideMode(Qt::ElideNone);
  grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
  grid->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  grid->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  for (QHeaderView* header : {grid->horizontalHeader(), grid->verticalHeader()}) {
    header->hide();
    header->setMinimumSectionSize(1);
    header->setSectionResizeMode(QHeaderView::Fixed);
  }
  grid->horizontalHeader()->setDefaultSectionSize(s.columnWidth);
  grid->verticalHeader()->setDefaultSectionSize(s.rowHeight);
  // Row 0 is the grid's fixed row, in the colour of a button face.
  for (int c = 0; c < s.columns; ++c) {
    setCell(grid, 0, c, grid->item(0, c) ? grid->item(0, c)->text() : QString());
    grid->item(0, c)->setBackground(grid->palette().button());
  }
}

}  // namespace

FlickerTables::FlickerTables(QTableWidget* StringGrid2, QTableWidget* StringGrid3)
    : grid2_(StringGrid2), grid3_(StringGrid3) {
  // Each grid owns its delegate: it goes with the grid, whichever outlives the other.
  for (QTableWidget* grid : {grid2_, grid3_}) grid->setItemDelegate(new FlickerTablesDelegate(grid));
}

void FlickerTables::setGeometry() {
  shape(grid2_, kGrid2);
  shape(grid3_, kGrid3);
}

void FlickerTables::writeHeadings() {
  setCell(grid3_, 0, 0, QStringLiteral("Flicker Meter"));
  setCell(grid3_, 1, 0, QStringLiteral("    Pst Classifier"));
  setCell(grid3_, 1, 1, QStringLiteral("    Plt Calculation"));
  setCell(grid3_, 2, 0, QStringLiteral(" Duration     Flicker"));
  setCell(grid3_, 2, 1, QStringLiteral(" Interval     Pst"));
  setCell(grid2_, 0, 0, QStringLiteral("Voltage Variations"));
}

// A cell set announces itself to the views at once, and each announcement costs them an update
// of their own (and, while accessibility is on, an event), while a block changes most cells: the
// grid's model stays quiet through a fill, then announces the rectangle around the cells it
// changed.
class FlickerTables::Changes {
public:
  explicit Changes(QTableWidget* grid) : grid_(grid), quiet_(grid->model()) {}
  Changes(const Changes&) = delete;
  Changes& operator=(const Changes&) = delete;
  ~Changes() {
    quiet_.unblock();
    if (around_.isEmpty()) return;
    QAbstractItemModel* model = grid_->model();
    emit model->dataChanged(model->index(around_.top(), around_.left()),
                            model->index(around_.bottom(), around_.right()), {Qt::DisplayRole, Qt::EditRole});
  }
  void set(int row, int column, const QString& text) {
    setCell(grid_, row, column, text);
    around_ |= QRect(column, row, 1, 1);
  }

private:
  QTableWidget* grid_;
  QSignalBlocker quiet_;
  QRect around_;
};

void FlickerTables::show(Changes& changes, Shown& shown, int row, int column, const QString& text) {
  if (shown.set && (shown.text.isSharedWith(text) || shown.text == text)) return;
  shown = {text, true};
  changes.set(row, column, text);
}

void FlickerTables::show(Changes& changes, Shown& shown, int row, int column, const platform::LineText& text) {
  if (shown.set && text.readsAs(shown.text)) return;
  text.writeTo(shown.text);
  shown.set = true;
  changes.set(row, column, shown.text);
}

void FlickerTables::fillStringGrid2(std::span<const QString> screenLines) {
  Changes changes(grid2_);
  for (int row = 1; row < kGrid2.rows; ++row)
    show(changes, shown2_[std::size_t(row)], row, 0,
         std::size_t(row) < screenLines.size() ? screenLines[std::size_t(row)] : QString());
}

void FlickerTables::fillStringGrid3(const analyser::FlickerFieldTexts& fields, bool pltTest) {
  using platform::LineText;
  Changes changes(grid3_);
  const auto cell = [&](int row, int column) -> Shown& { return shown3_[std::size_t(row)][std::size_t(column)]; };
  for (int k = 0; k < f::kClassifierLevels; ++k) {
    // " 0.1%       ": the level right-aligned in 6 characters, then 7 blanks.
    const QLatin1StringView level(f::kClassifierLevel[std::size_t(k)]);
    const int row = kFirstLevelRow + k;
    show(changes, cell(row, 0), row, 0,
         LineText().blanks(5 - level.size()) << level << "%       " << fields[std::size_t(f::FirstClassifier + k)]);
  }
  show(changes, cell(kPeakRow, 0), kPeakRow, 0, LineText() << "Peak pu " << fields[f::PeakPu]);
  if (!pltTest) return;  // the interval column keeps what it holds
  // Each cell is set once, the mark included: a cell set twice would repaint every block.
  const int running = analyser::runningPstInterval(fields);
  for (int row = kFirstLevelRow; row <= kLastMarkRow; ++row) {
    const int n = row - kFirstLevelRow + 1;
    LineText text;
    // "    1:       ": the interval right-aligned in 5 characters, ":" and 7 blanks.
    if (n <= f::kPstIntervals)
      text.number(std::uint64_t(n), 5) << ":       " << fields[std::size_t(f::FirstPst + n - 1)];
    if (n == running) text << " <";
    show(changes, cell(row, 1), row, 1, text);
  }
  show(changes, cell(kPeakRow, 1), kPeakRow, 1, LineText() << "  Plt =      " << fields[f::Plt]);
}

void FlickerTables::clear() {
  {
    Changes changes(grid2_);
    for (int row = 1; row < kGrid2.rows; ++row) show(changes, shown2_[std::size_t(row)], row, 0, QString());
  }
  Changes changes(grid3_);
  for (int row = kFirstLevelRow; row <= kPeakRow; ++row)
    for (int column = 0; column < kGrid3.columns; ++column)
      show(changes, shown3_[std::size_t(row)][std::size_t(column)], row, column, QString());
}

}  // namespace display

#include "display/HarmonicsTable.h"

#include "display/HarmonicsTableCell.h"

#include <QAbstractTableModel>
#include <QHeaderView>
#include <QPainter>
#include <QStyledItemDelegate>
#include <QTableView>

#include <array>

namespace display {
namespace {

constexpr std::array<int, kHarmonicsTableColumns> kColumnWidths{15, 39, 39, 39, 35, 39, 35, 20, 2,
                                                                15, 39, 39, 39, 35, 39, 35, 20};

}  // namespace

class HarmonicsTable::Model : public QAbstractTableModel {
public:
  explicit Model(const analyser::MeasurementModel& model) : model_(model) {}

  HarmonicsCell cell(const QModelIndex& index) const {
    return HarmonicsTableCell(model_, index.column(), index.row());
  }
  int rowCount(const QModelIndex& parent) const override { return parent.isValid() ? 0 : kHarmonicsTableRows; }
  int columnCount(const QModelIndex& parent) const override {
    return parent.isValid() ? 0 : kHarmonicsTableColumns;
  }
  QVariant data(const QModelIndex& index, int role) const override {
    if (role != Qt::DisplayRole && role != Qt::AccessibleTextRole) return {};
    const HarmonicsCell c = cell(index);
    if (role == Qt::AccessibleTextRole && c.picture == HarmonicsCell::Picture::Tick) return QStringLiteral("Pass");
    if (role == Qt::AccessibleTextRole && c.picture == HarmonicsCell::Picture::Cross) return QStringLiteral("Fail");
    return c.text;
  }
  Qt::ItemFlags flags(const QModelIndex& index) const override {
    if (!index.isValid()) return Qt::NoItemFlags;
    return index.row() == 0 ? Qt::ItemIsEnabled : Qt::ItemIsEnabled | Qt::ItemIsSelectable;
  }
  void refresh() {
    emit dataChanged(index(0, 0), index(kHarmonicsTableRows - 1, kHarmonicsTableColumns - 1), {Qt::DisplayRole});
  }

private:
  const analyser::MeasurementModel& model_;
};

// Each cell starts from the grid's font and background (the heading row's face colour, the
// selection colour for a selected cell); the cell's own text, colour and picture go over it.
class HarmonicsTable::Delegate : public QStyledItemDelegate {
public:
  Delegate(const Model& model, MarkPictures marks) : model_(model), marks_(marks) {}

  void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
    const QRect r = option.rect;
    const bool selected = option.state & QStyle::State_Selected;
    const QPalette& palette = option.palette;
    painter->save();
    painter->setClipRect(r);
    painter->fillRect(r, index.row() == 0 ? palette.button() : selected ? palette.highlight() : palette.base());
    const HarmonicsCell c = model_.cell(index);
    const QImage* picture = nullptr;
    switch (c.picture) {
      case HarmonicsCell::Picture::Tick: picture = &marks_.tick; break;
      case HarmonicsCell::Picture::Cross: picture = &marks_.cross; break;
      case HarmonicsCell::Picture::Fill: painter->drawImage(r.topLeft(), marks_.fill); break;
      case HarmonicsCell::Picture::None: break;
    }
    if (picture) painter->drawImage(r.topLeft() + QPoint(1, 0), *picture);
    if (!c.text.isEmpty()) {
      const QFontMetrics metrics(option.font);
      const QColor font = selected ? palette.color(QPalette::HighlightedText) : palette.color(QPalette::Text);
      painter->setFont(option.font);
      painter->setPen(c.colour.value_or(font));
      const int x = TextLeft(c.align, r.left(), r.width(), metrics.horizontalAdvance(c.text));
      painter->drawText(QPoint(x, r.top() + metrics.ascent()), c.text);
    }
    painter->restore();
  }

private:
  const Model& model_;
  MarkPictures marks_;
};

HarmonicsTable::HarmonicsTable(QTableView* DrawGrid1, const analyser::MeasurementModel& model, MarkPictures marks)
    : grid_(DrawGrid1),
      model_(std::make_unique<Model>(model)),
      delegate_(std::make_unique<Delegate>(*model_, marks)) {
  grid_->setModel(model_.get());
  grid_->setItemDelegate(delegate_.get());
  grid_->horizontalHeader()->hide();
  grid_->verticalHeader()->hide();
  grid_->setEditTriggers(QAbstractItemView::NoEditTriggers);
  grid_->setSelectionMode(QAbstractItemView::ContiguousSelection);
  grid_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  grid_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  grid_->setWordWrap(false);
  SetGeometry();
}

HarmonicsTable::~HarmonicsTable() {
  // The view outlives the table when the window closes: it must not paint through us.
  grid_->setItemDelegate(nullptr);
  grid_->setModel(nullptr);
}

void HarmonicsTable::SetGeometry() {
  QFont font(QStringLiteral("Arial"));
  font.setPixelSize(kFontPixels);
  grid_->setFont(font);
  // A section holds the cell and the grid line after it.
  for (QHeaderView* header : {grid_->horizontalHeader(), grid_->verticalHeader()}) {
    header->setMinimumSectionSize(1);
    header->setSectionResizeMode(QHeaderView::Fixed);
  }
  for (int col = 0; col < kHarmonicsTableColumns; ++col) grid_->setColumnWidth(col, kColumnWidths[std::size_t(col)] + 1);
  for (int row = 0; row < kHarmonicsTableRows; ++row) grid_->setRowHeight(row, kRowHeight + 1);
  grid_->move(grid_->x(), 12);
}

void HarmonicsTable::Refresh() { model_->refresh(); }

void HarmonicsTable::ParkSelection() {
  grid_->clearSelection();
  grid_->selectionModel()->setCurrentIndex(QModelIndex(), QItemSelectionModel::NoUpdate);
}

}  // namespace display

#include "display/CellGrid.h"

#include "display/CellGridTexts.h"

#include <QAbstractTableModel>
#include <QHeaderView>
#include <QPainter>
#include <QStaticText>
#include <QStyledItemDelegate>
#include <QTableView>

#include <vector>

namespace display {

class CellGrid::Model : public QAbstractTableModel {
public:
  Model(CellGridShape shape, CellOf cellOf) : shape_(shape), cellOf_(std::move(cellOf)) {}

  GridCell cell(const QModelIndex& index) const { return cellOf_(index.column(), index.row()); }
  bool heading(const QModelIndex& index) const { return index.row() < shape_.headingRows; }
  int rowCount(const QModelIndex& parent) const override { return parent.isValid() ? 0 : shape_.rows; }
  int columnCount(const QModelIndex& parent) const override { return parent.isValid() ? 0 : shape_.columns; }
  QVariant data(const QModelIndex& index, int role) const override {
    if (role != Qt::DisplayRole && role != Qt::AccessibleTextRole) return {};
    const GridCell c = cell(index);
    if (role == Qt::AccessibleTextRole && c.picture == GridCell::Picture::Tick) return QStringLiteral("Pass");
    if (role == Qt::AccessibleTextRole && c.picture == GridCell::Picture::Cross) return QStringLiteral("Fail");
    return c.text;
  }
  Qt::ItemFlags flags(const QModelIndex& index) const override {
    if (!index.isValid()) return Qt::NoItemFlags;
    return heading(index) ? Qt::ItemIsEnabled : Qt::ItemIsEnabled | Qt::ItemIsSelectable;
  }
  // Only the cells whose content changed since the last refresh are repainted: after a block
  // most of the table reads as before. Changed cells side by side in a row go out as one run,
  // which the view repaints in one pass instead of one small area per cell.
  void refresh() {
    const auto count = std::size_t(shape_.rows) * std::size_t(shape_.columns);
    const bool first = shown_.size() != count;
    if (first) shown_.resize(count);
    for (int row = 0; row < shape_.rows; ++row) {
      int runFrom = -1;
      for (int col = 0; col <= shape_.columns; ++col) {
        const bool changed = col < shape_.columns && store(col, row) && !first;
        if (changed && runFrom < 0) runFrom = col;
        if (changed || runFrom < 0) continue;
        emit dataChanged(index(row, runFrom), index(row, col - 1), {Qt::DisplayRole});
        runFrom = -1;
      }
    }
    if (first) emit dataChanged(index(0, 0), index(shape_.rows - 1, shape_.columns - 1), {Qt::DisplayRole});
  }

private:
  // Keeps the cell as it reads now; true when that differs from the last refresh.
  bool store(int col, int row) {
    GridCell now = cellOf_(col, row);
    GridCell& was = shown_[std::size_t(row) * std::size_t(shape_.columns) + std::size_t(col)];
    if (sameCell(now, was)) return false;
    was = std::move(now);
    return true;
  }
  static bool sameCell(const GridCell& a, const GridCell& b) {
    return a.text == b.text && a.align == b.align && a.colour == b.colour && a.picture == b.picture;
  }

  CellGridShape shape_;
  CellOf cellOf_;
  std::vector<GridCell> shown_;  // as of the last refresh
};

// Each cell starts from the grid's font and background (the heading rows' face colour, the
// selection colour for a selected cell); the cell's own text, colour and picture go over it.
class CellGrid::Delegate : public QStyledItemDelegate {
public:
  Delegate(const Model& model, MarkPictures marks) : model_(model), marks_(marks) {}

  void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
    const QRect r = option.rect;
    const bool selected = option.state & QStyle::State_Selected;
    const QPalette& palette = option.palette;
    const GridCell c = model_.cell(index);
    const QImage* picture = nullptr;
    QPoint pictureAt = r.topLeft() + QPoint(1, 0);
    switch (c.picture) {
      case GridCell::Picture::Tick: picture = &marks_.tick; break;
      case GridCell::Picture::Cross: picture = &marks_.cross; break;
      case GridCell::Picture::Fill:
        picture = &marks_.fill;
        pictureAt = r.topLeft();
        break;
      case GridCell::Picture::None: break;
    }
    const LaidOutText* text = c.text.isEmpty() ? nullptr : &laidOut(c.text, option.font);
    const QPoint textAt(text ? TextLeft(c.align, r.left(), r.width(), text->width) : 0, r.top());
    // Clipping to the cell is costly and most cells hold what they draw: only a text or
    // picture that reaches out of its cell is clipped.
    const bool clip = (picture && !r.contains(QRect(pictureAt, picture->size()))) ||
                      (text && !r.contains(text->ink.translated(textAt)));
    const QPen pen = painter->pen();
    if (clip) {
      painter->save();
      painter->setClipRect(r);
    }
    painter->fillRect(r, model_.heading(index) ? palette.button() : selected ? palette.highlight() : palette.base());
    if (picture) painter->drawImage(pictureAt, *picture);
    if (text) {
      const QColor font = selected ? palette.color(QPalette::HighlightedText) : palette.color(QPalette::Text);
      if (painter->font() != option.font) painter->setFont(option.font);  // setting it costs a font lookup
      painter->setPen(c.colour.value_or(font));
      painter->drawStaticText(textAt, text->layout);  // its baseline one ascent down
    }
    if (clip) painter->restore();
    else painter->setPen(pen);
  }

private:
  // A text as laid out for painting.
  struct LaidOutText {
    QStaticText layout;
    int width = 0;
    QRect ink;  // what painting it may touch, from its top left, a pixel of smoothing around
  };

  const LaidOutText& laidOut(const QString& text, const QFont& font) const {
    return texts_.Get(text, font, [](const QString& t, const QFont& f) {
      const QFontMetrics metrics(f);
      const QRect ink = metrics.boundingRect(t).translated(0, metrics.ascent()).adjusted(-1, -1, 1, 1);
      LaidOutText laid{QStaticText(t), metrics.horizontalAdvance(t), ink};
      laid.layout.setTextFormat(Qt::PlainText);
      laid.layout.prepare(QTransform(), f);
      return laid;
    });
  }

  const Model& model_;
  MarkPictures marks_;
  mutable KeptTexts<LaidOutText> texts_;
};

CellGrid::CellGrid(QTableView* view, CellGridShape shape, CellOf cellOf, MarkPictures marks)
    : view_(view),
      model_(std::make_unique<Model>(shape, std::move(cellOf))),
      delegate_(std::make_unique<Delegate>(*model_, marks)) {
  view_->setModel(model_.get());
  view_->setItemDelegate(delegate_.get());
  view_->horizontalHeader()->hide();
  view_->verticalHeader()->hide();
  view_->setEditTriggers(QAbstractItemView::NoEditTriggers);
  view_->setSelectionMode(QAbstractItemView::ContiguousSelection);
  view_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  view_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  view_->setWordWrap(false);
}

CellGrid::~CellGrid() {
  // The view outlives the grid when the window closes: it must not paint through us.
  view_->setItemDelegate(nullptr);
  view_->setModel(nullptr);
}

void CellGrid::SetSizes(std::span<const int> columnWidths, std::span<const int> rowHeights) {
  QFont font(QStringLiteral("Arial"));
  font.setPixelSize(kFontPixels);
  view_->setFont(font);
  for (QHeaderView* header : {view_->horizontalHeader(), view_->verticalHeader()}) {
    header->setMinimumSectionSize(1);
    header->setSectionResizeMode(QHeaderView::Fixed);
  }
  for (std::size_t col = 0; col < columnWidths.size(); ++col) view_->setColumnWidth(int(col), columnWidths[col] + 1);
  for (std::size_t row = 0; row < rowHeights.size(); ++row) view_->setRowHeight(int(row), rowHeights[row] + 1);
}

void CellGrid::Refresh() { model_->refresh(); }

void CellGrid::ParkSelection() {
  view_->clearSelection();
  view_->selectionModel()->setCurrentIndex(QModelIndex(), QItemSelectionModel::NoUpdate);
}

}  // namespace display

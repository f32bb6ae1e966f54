#include "display/CellGrid.h"

#include "display/CellGridLines.h"
#include "display/CellGridTexts.h"

#include <QAbstractTableModel>
#include <QHeaderView>
#include <QPainter>
#include <QStaticText>
#include <QStyledItemDelegate>
#include <QTableView>
#include <QTextLayout>

#include <algorithm>
#include <numeric>
#include <vector>

namespace display {
namespace {

// The ink of the text as painted from its top left, its baseline one ascent down.
QRect inkOf(const QString& text, const QFont& font) {
  QTextLayout layout(text, font);
  QTextOption option;
  option.setWrapMode(QTextOption::NoWrap);
  option.setTextDirection(Qt::LeftToRight);
  layout.setTextOption(option);
  layout.beginLayout();
  QTextLine line = layout.createLine();
  line.setPosition(QPointF(0, 0));
  layout.endLayout();
  return lineInkOf(line);
}

}  // namespace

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
  // which the view repaints in one pass instead of one small area per cell. When the changes
  // fill most of the rectangle around them and span rows, that rectangle goes out alone: the
  // view then repaints one area, and repainting the few unchanged cells in it costs less than a
  // clip of several areas per row.
  void refresh() {
    const auto count = std::size_t(shape_.rows) * std::size_t(shape_.columns);
    if (shown_.size() != count) {
      shown_.resize(count);
      for (int row = 0; row < shape_.rows; ++row)
        for (int col = 0; col < shape_.columns; ++col) store(col, row);
      emit dataChanged(index(0, 0), index(shape_.rows - 1, shape_.columns - 1), {Qt::DisplayRole});
      return;
    }
    changed_.clear();
    QRect around;
    for (int row = 0; row < shape_.rows; ++row) {
      for (int col = 0; col < shape_.columns; ++col) {
        if (!store(col, row)) continue;
        if (!changed_.empty() && changed_.back().row == row && changed_.back().to == col - 1) {
          changed_.back().to = col;
        } else {
          changed_.push_back({row, col, col});
        }
        around |= QRect(col, row, 1, 1);
      }
    }
    const auto cells = std::accumulate(changed_.begin(), changed_.end(), 0,
                                       [](int n, const Run& run) { return n + run.to - run.from + 1; });
    if (around.height() > 1 && 2 * cells >= around.width() * around.height()) {
      emit dataChanged(index(around.top(), around.left()), index(around.bottom(), around.right()), {Qt::DisplayRole});
      return;
    }
    for (const Run& run : changed_)
      emit dataChanged(index(run.row, run.from), index(run.row, run.to), {Qt::DisplayRole});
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

  struct Run {
    int row, from, to;
  };

  CellGridShape shape_;
  CellOf cellOf_;
  std::vector<GridCell> shown_;  // as of the last refresh
  std::vector<Run> changed_;     // of the refresh under way
};

// Each cell starts from the grid's font and background (the heading rows' face colour, the
// selection colour for a selected cell, else the viewport's own, already there); the cell's
// own text, colour and picture go over it.
class CellGrid::Delegate : public QStyledItemDelegate {
public:
  Delegate(const QTableView& view, const Model& model, MarkPictures marks)
      : view_(view), model_(model), marks_(marks) {}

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
    // A text wider than its cell is squeezed into it rather than cut: cut at the cell's edge, a
    // number would lose its leading digits and read as another plausible number.
    const int textRoom = r.width() - 1;
    const double squeeze = text && text->width > textRoom ? double(std::max(textRoom, 1)) / text->width : 1.0;
    const QPoint textAt(text ? textLeft(c.align, r.left(), r.width(), squeeze < 1.0 ? textRoom : text->width) : 0,
                        r.top());
    // Clipping to the cell is costly and most cells hold what they draw: only a text or picture
    // that reaches out is clipped. The grid lines right of and below the cell, drawn over it,
    // cover what reaches into them.
    const QRect room = CellGridLines::drawnOver(view_) ? r.adjusted(0, 0, 1, 1) : r;
    const bool clip = (picture && !room.contains(QRect(pictureAt, picture->size()))) ||
                      (text && (squeeze < 1.0 || !room.contains(text->ink.translated(textAt))));
    const QPen pen = painter->pen();
    if (clip) {
      painter->save();
      painter->setClipRect(r);
    }
    const QBrush& background = model_.heading(index) ? palette.button()
                               : selected            ? palette.highlight()
                                                     : palette.base();
    if (!underBackground(background)) {
      if (background.style() == Qt::SolidPattern) painter->fillRect(r, background.color());  // the shorter way
      else painter->fillRect(r, background);
    }
    if (picture) painter->drawImage(pictureAt, *picture);
    if (text) {
      const QColor font = selected ? palette.color(QPalette::HighlightedText) : palette.color(QPalette::Text);
      if (painter->font() != option.font) painter->setFont(option.font);  // setting it costs a font lookup
      painter->setPen(penOf(c.colour.value_or(font)));
      if (squeeze < 1.0) {
        painter->translate(textAt);
        painter->scale(squeeze, 1.0);
        painter->drawStaticText(QPoint(0, 0), text->layout);
      } else {
        painter->drawStaticText(textAt, text->layout);  // its baseline one ascent down
      }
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

  // True when the viewport has just filled the area being painted with this very brush, as it
  // does before every paint: filling the cell again would paint the same pixels.
  bool underBackground(const QBrush& brush) const {
    const QWidget& viewport = *view_.viewport();
    return viewport.autoFillBackground() && !viewport.testAttribute(Qt::WA_OpaquePaintEvent) &&
           !viewport.testAttribute(Qt::WA_NoSystemBackground) && brush.isOpaque() &&
           viewport.palette().brush(viewport.backgroundRole()) == brush;
  }

  // A pen of the colour, kept: making one costs an allocation, and the texts take a few colours.
  const QPen& penOf(const QColor& colour) const {
    const auto kept = std::find_if(pens_.begin(), pens_.end(), [&](const QPen& p) { return p.color() == colour; });
    if (kept != pens_.end()) return *kept;
    if (pens_.size() >= kKeptPens) pens_.clear();
    return pens_.emplace_back(colour);
  }

  const LaidOutText& laidOut(const QString& text, const QFont& font) const {
    return texts_.get(text, font, [](const QString& t, const QFont& f) {
      LaidOutText laid{QStaticText(t), QFontMetrics(f).horizontalAdvance(t), inkOf(t, f)};
      laid.layout.setTextFormat(Qt::PlainText);
      laid.layout.prepare(QTransform(), f);
      return laid;
    });
  }

  const QTableView& view_;
  const Model& model_;
  MarkPictures marks_;
  mutable KeptTexts<LaidOutText> texts_;
  static constexpr std::size_t kKeptPens = 16;
  mutable std::vector<QPen> pens_;
};

CellGrid::CellGrid(QTableView* view, CellGridShape shape, CellOf cellOf, MarkPictures marks)
    : view_(view),
      model_(std::make_unique<Model>(shape, std::move(cellOf))),
      delegate_(std::make_unique<Delegate>(*view, *model_, marks)),
      lines_(std::make_unique<CellGridLines>(view)) {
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

void CellGrid::setSizes(std::span<const int> columnWidths, std::span<const int> rowHeights) {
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

void CellGrid::refresh() { model_->refresh(); }

void CellGrid::parkSelection() {
  view_->clearSelection();
  view_->selectionModel()->setCurrentIndex(QModelIndex(), QItemSelectionModel::NoUpdate);
}

}  // namespace display

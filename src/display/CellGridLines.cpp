#include "display/CellGridLines.h"

#include <QCoreApplication>
#include <QHeaderView>
#include <QPaintEvent>
#include <QPainter>
#include <QStyleOptionViewItem>
#include <QTableView>

namespace display {
namespace {

// The view's style option as the view paints with it, for the style's grid colour.
QColor gridColourOf(const QTableView& view) {
  QStyleOptionViewItem option;
  option.initFrom(&view);
  option.state &= ~(QStyle::State_MouseOver | QStyle::State_HasFocus);
  if (!view.hasFocus()) option.state &= ~QStyle::State_Active;
  return QColor::fromRgba(QRgb(view.style()->styleHint(QStyle::SH_Table_GridLineColor, &option, &view)));
}

}  // namespace

CellGridLines::CellGridLines(QTableView* view) : view_(view) {
  QStyleOptionViewItem option;
  option.initFrom(view_);
  if (view_->style()->styleHint(QStyle::SH_Table_AlwaysDrawLeftTopGridLines, &option, view_)) return;
  view_->setGridStyle(Qt::NoPen);
  view_->viewport()->installEventFilter(this);
}

bool CellGridLines::drawnOver(const QTableView& view) {
  return view.showGrid() && view.gridStyle() == Qt::NoPen && !view.isRightToLeft();
}

bool CellGridLines::eventFilter(QObject* watched, QEvent* event) {
  // Laid out right to left, the lines lie elsewhere: the view draws them.
  if (event->type() == QEvent::Paint && view_->isRightToLeft() && view_->gridStyle() == Qt::NoPen)
    view_->setGridStyle(Qt::SolidLine);
  if (event->type() != QEvent::Paint || forwarding_ || watched != view_->viewport() || !drawnOver(*view_)) return false;
  // The view paints its cells first; the lines go over them in the same paint.
  forwarding_ = true;
  QCoreApplication::sendEvent(watched, event);
  forwarding_ = false;
  paint(static_cast<QPaintEvent*>(event)->region());
  return true;
}

// Each column's line down its right edge and each row's along its bottom edge, as far as the
// table reaches; the painter keeps to the area being painted.
void CellGridLines::paint(const QRegion& region) const {
  const QHeaderView* across = view_->horizontalHeader();
  const QHeaderView* down = view_->verticalHeader();
  const QRect table(0, 0, across->length() - across->offset(), down->length() - down->offset());
  const QRect area = region.boundingRect() & table;
  if (area.isEmpty()) return;
  QPainter painter(view_->viewport());
  const QColor colour = gridColourOf(*view_);
  for (int col = 0; col < across->count(); ++col) {
    if (across->isSectionHidden(col)) continue;
    const int x = view_->columnViewportPosition(col) + view_->columnWidth(col) - 1;
    if (x >= area.left() && x <= area.right()) painter.fillRect(QRect(x, area.top(), 1, area.height()), colour);
  }
  for (int row = 0; row < down->count(); ++row) {
    if (down->isSectionHidden(row)) continue;
    const int y = view_->rowViewportPosition(row) + view_->rowHeight(row) - 1;
    if (y >= area.top() && y <= area.bottom()) painter.fillRect(QRect(area.left(), y, area.width(), 1), colour);
  }
}

}  // namespace display

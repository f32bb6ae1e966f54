#include "display/FlickerTablesDelegate.h"

#include <QApplication>
#include <QPainter>
#include <QStyle>
#include <QTextLayout>
#include <QTextLine>

#include <algorithm>
#include <cmath>

namespace display {

namespace {

QPalette::ColorGroup colourGroup(QStyle::State state) {
  if (!(state & QStyle::State_Enabled)) return QPalette::Disabled;
  return state & QStyle::State_Active ? QPalette::Normal : QPalette::Inactive;
}

}  // namespace

const FlickerTablesDelegate::LaidOutText& FlickerTablesDelegate::laidOut(const QString& text, const QFont& font,
                                                                         int lineWidth) const {
  return texts_.get(text, font, [lineWidth](const QString& t, const QFont& f) {
    QTextLayout layout(t, f);
    QTextOption option(Qt::AlignLeft | Qt::AlignVCenter);
    option.setWrapMode(QTextOption::ManualWrap);
    option.setTextDirection(Qt::LeftToRight);
    layout.setTextOption(option);
    layout.beginLayout();
    QTextLine line = layout.createLine();
    line.setLineWidth(lineWidth);
    line.setPosition(QPointF(0, 0));
    layout.endLayout();
    return LaidOutText{line.glyphRuns(), int(std::ceil(line.height())), lineInkOf(line)};
  });
}

void FlickerTablesDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                                  const QModelIndex& index) const {
  const bool plain = !(option.state & (QStyle::State_Selected | QStyle::State_HasFocus)) &&
                     !(option.features & (QStyleOptionViewItem::WrapText | QStyleOptionViewItem::Alternate)) &&
                     option.direction == Qt::LeftToRight;
  if (!plain) {
    QStyledItemDelegate::paint(painter, option, index);
    return;
  }
  const QRect r = option.rect;
  const QVariant background = index.data(Qt::BackgroundRole);
  if (background.isValid()) painter->fillRect(r, background.value<QBrush>());
  const QString text = index.data(Qt::DisplayRole).toString();
  if (text.isEmpty()) return;

  // The style's room for a text: a margin either side, the line's height centred in the cell.
  const QStyle* style = option.widget ? option.widget->style() : QApplication::style();
  const int margin = style->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, option.widget) + 1;
  const LaidOutText& laid = laidOut(text, option.font, std::max(r.width() - 2 * margin, 0));
  // Centred as QStyle::alignedRect centres: each half rounded down on its own, so a line of
  // odd height sits a pixel lower in a cell of even height than (cell - line) / 2 puts it, and
  // a line taller than its cell rises above the cell's top.
  const QPoint at(r.left() + margin, r.top() + r.height() / 2 - laid.height / 2);

  // Clipping to the cell is costly and most texts fit: only a text that reaches out is clipped.
  const bool clip = !r.contains(laid.ink.translated(at));
  const QPen pen = painter->pen();
  if (clip) {
    painter->save();
    painter->setClipRect(r, Qt::IntersectClip);
  }
  painter->setPen(option.palette.color(colourGroup(option.state), QPalette::Text));
  for (const QGlyphRun& run : laid.glyphs) painter->drawGlyphRun(at, run);
  if (clip) painter->restore();
  else painter->setPen(pen);
}

}  // namespace display

#include "display/SqueezedTextDelegate.h"

#include <QApplication>
#include <QPainter>
#include <QStyle>

#include <algorithm>

namespace display {

void SqueezedTextDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                                 const QModelIndex& index) const {
  QStyleOptionViewItem item(option);
  initStyleOption(&item, index);
  const QStyle* style = item.widget ? item.widget->style() : QApplication::style();
  // The style's room for a text: its text rectangle less a margin either side.
  const QRect textRect = style->subElementRect(QStyle::SE_ItemViewItemText, &item, item.widget);
  const int margin = style->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, item.widget) + 1;
  const int room = std::max(textRect.width() - 2 * margin, 1);
  const int width = item.fontMetrics.horizontalAdvance(item.text);
  // Wrapping would not help either: a row holds one line.
  if (item.text.isEmpty() || width <= room) {
    QStyledItemDelegate::paint(painter, option, index);
    return;
  }
  // The cell without its text, then the text scaled to the room, where the style would start it.
  const QString text = item.text;
  item.text.clear();
  style->drawControl(QStyle::CE_ItemViewItem, &item, painter, item.widget);
  const bool selected = item.state & QStyle::State_Selected;
  const QPalette::ColorGroup group = !(item.state & QStyle::State_Enabled) ? QPalette::Disabled
                                     : item.state & QStyle::State_Active   ? QPalette::Normal
                                                                           : QPalette::Inactive;
  painter->save();
  painter->setClipRect(item.rect, Qt::IntersectClip);
  painter->setFont(item.font);
  painter->setPen(item.palette.color(group, selected ? QPalette::HighlightedText : QPalette::Text));
  painter->translate(textRect.left() + margin, textRect.top());
  painter->scale(double(room) / width, 1.0);
  painter->drawText(QRect(0, 0, width, textRect.height()), int(Qt::AlignLeft | Qt::AlignVCenter), text);
  painter->restore();
}

}  // namespace display

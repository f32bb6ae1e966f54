#pragma once
// A plain grid's cells as Qt's standard delegate paints them, except a text wider than its
// room: that is squeezed into the cell rather than cut at its right edge, where a reading would
// lose its last digits and read as another plausible number.

#include <QStyledItemDelegate>

namespace display {

class SqueezedTextDelegate final : public QStyledItemDelegate {
public:
  using QStyledItemDelegate::QStyledItemDelegate;

  void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
};

}  // namespace display

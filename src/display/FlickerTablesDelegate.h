#pragma once
// How the flicker grids paint a cell: as Qt's standard item delegate does, pixel for pixel,
// but each distinct text laid out once and kept as its shaped glyphs (the standard delegate
// lays the text out and shapes it again on every paint, and the grids repaint every block). A cell the grids do not
// draw themselves (selected, holding the focus, wrapped, in alternate colours, right to left) is left to the standard
// delegate.

#include "display/CellGridTexts.h"

#include <QGlyphRun>
#include <QList>
#include <QStyledItemDelegate>

namespace display {

class FlickerTablesDelegate : public QStyledItemDelegate {
public:
  using QStyledItemDelegate::QStyledItemDelegate;

  void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;

private:
  struct LaidOutText {
    QList<QGlyphRun> glyphs;  // one line, from the top left of the text's room
    int height = 0;           // the room the style gives the text: the line's, whole
    QRect ink;                // what painting it may touch, a pixel of smoothing around
  };

  const LaidOutText& laidOut(const QString& text, const QFont& font, int lineWidth) const;

  mutable KeptTexts<LaidOutText> texts_;
};

}  // namespace display

#pragma once
// One cell of an owner-drawn grid as a plain value: its text, where the text starts, its
// colour and its picture. The grids' cell functions return these; CellGrid draws them.

#include <QColor>
#include <QImage>
#include <QString>

#include <optional>

namespace display {

struct GridCell {
  // Where the text starts in a cell of left edge L and width W: right-aligned ends one pixel
  // short of the right edge, centred splits the rest (rounding down), Mark is one pixel in.
  enum class Align { Right, Centre, Mark };
  enum class Picture { None, Tick, Cross, Fill };

  QString text;
  Align align = Align::Right;
  std::optional<QColor> colour;     // none: the grid's own font colour
  Picture picture = Picture::None;  // drawn at (L + 1, T), the separator's fill at (L, T)
};

// The x at which the cell's text starts.
constexpr int textLeft(GridCell::Align align, int left, int width, int textWidth) {
  switch (align) {
    case GridCell::Align::Right: return left + width - textWidth - 1;
    case GridCell::Align::Centre: return left + (width - textWidth) / 2;
    case GridCell::Align::Mark: break;
  }
  return left + 1;
}

// The pass, fail and separator pictures, as start-up loads them (empty until then).
struct MarkPictures {
  const QImage& tick;
  const QImage& cross;
  const QImage& fill;
};

}  // namespace display

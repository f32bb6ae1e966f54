#pragma once
// What one cell of the harmonics table shows, worked out from the measurement model alone:
// odd orders fill the left half (columns 0 to 7), even orders the right half (9 to 16), one
// row carrying two orders; column 8 is a narrow separator; row 21 holds the partial odd
// harmonics ("P", order 41) on the left and nothing on the right. The table keeps no data of
// its own: it asks for each cell as it paints it.

#include "link/MeasurementModel.h"

#include <QColor>
#include <QString>

#include <optional>

namespace display {

struct HarmonicsCell {
  // Where the text starts in a cell of left edge L and width W: right-aligned ends one pixel
  // short of the right edge, centred splits the rest (rounding down), Mark is one pixel in.
  enum class Align { Right, Centre, Mark };
  enum class Picture { None, Tick, Cross, Fill };

  QString text;
  Align align = Align::Right;
  std::optional<QColor> colour;  // none: the grid's own font colour
  Picture picture = Picture::None;  // drawn at (L + 1, T), the separator's fill at (L, T)
};

inline constexpr int kHarmonicsTableColumns = 17;
inline constexpr int kHarmonicsTableRows = 22;

// The cell at column col (0..16) and row (0..21, row 0 the headings); empty outside them.
HarmonicsCell HarmonicsTableCell(const analyser::MeasurementModel& model, int col, int row);

// The x at which the cell's text starts.
constexpr int TextLeft(HarmonicsCell::Align align, int left, int width, int textWidth) {
  switch (align) {
    case HarmonicsCell::Align::Right: return left + width - textWidth - 1;
    case HarmonicsCell::Align::Centre: return left + (width - textWidth) / 2;
    case HarmonicsCell::Align::Mark: break;
  }
  return left + 1;
}

}  // namespace display

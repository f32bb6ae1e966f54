#pragma once
// The widget under every control of the display area (but its frames): it paints the stored
// graph image where its drawing routine put it, whenever Qt repaints. Grids and panels shown
// over the area cover it. Painting only reads: what to show is asked of its owner at each
// paint.

#include "display/Graphs.h"

#include <QRect>
#include <QWidget>

#include <functional>

namespace display {

// The display area in window coordinates: the two bevels, which hold every graph position.
inline constexpr QRect kDisplayArea{444, 10, 562, 375};

class GraphArea : public QWidget {
public:
  // Made over the display area of the window's client area, below every other child.
  explicit GraphArea(QWidget* client);

  // The graph to place at the next paint; null places nothing.
  std::function<const GraphBitmap*()> placed;

protected:
  void paintEvent(QPaintEvent* event) override;
};

}  // namespace display

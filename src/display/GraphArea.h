#pragma once
// The widget that shows the graph of the display area: exactly over the placed graph's image,
// above the area's frames and under every other control, hidden while no graph is placed.
// It is opaque, so a new image repaints this widget alone and none of what lies under it
// (the window's background and the frames), which Qt would otherwise repaint on every frame.
// Its owner says when what is placed may have changed; painting only reads.

#include "display/Graphs.h"

#include <QWidget>

namespace display {

class DisplayViews;

class GraphArea : public QWidget {
public:
  // Made in the window's client area, hidden, below every other child.
  GraphArea(QWidget* client, const DisplayViews& views);

  // The views are going: the area, owned by the client, outlives them and places nothing more.
  void detach() { views_ = nullptr; }

  // Takes the placed graph's place and size, or hides; imageChanged: repaint even where the
  // place stays.
  void follow(bool imageChanged);

protected:
  void paintEvent(QPaintEvent* event) override;

private:
  const GraphBitmap* placed() const;

  const DisplayViews* views_;
};

}  // namespace display

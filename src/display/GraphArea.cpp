#include "display/GraphArea.h"

#include "display/DisplayViews.h"

#include <QPainter>

namespace display {

GraphArea::GraphArea(QWidget* client, const DisplayViews& views) : QWidget(client), views_(&views) {
  setObjectName(QStringLiteral("GraphArea"));
  setAttribute(Qt::WA_TransparentForMouseEvents);
  // The graph images are opaque and fill the widget: nothing under it needs painting first.
  setAttribute(Qt::WA_OpaquePaintEvent);
  setAttribute(Qt::WA_NoSystemBackground);
  lower();
  hide();
}

const GraphBitmap* GraphArea::placed() const { return views_ ? views_->placedGraph() : nullptr; }

void GraphArea::follow(bool imageChanged) {
  const GraphBitmap* graph = placed();
  if (!graph || graph->image.isNull()) {
    hide();
    return;
  }
  const QRect place(graph->at, graph->image.size());
  if (geometry() != place) setGeometry(place);  // exposes and paints both places
  else if (imageChanged) update();
  show();
}

void GraphArea::paintEvent(QPaintEvent*) {
  const GraphBitmap* graph = placed();
  if (!graph || graph->image.isNull()) return;
  QPainter painter(this);
  painter.drawImage(graph->at - pos(), graph->image);
}

}  // namespace display

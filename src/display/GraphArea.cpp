#include "display/GraphArea.h"

#include <QPainter>

namespace display {

GraphArea::GraphArea(QWidget* client) : QWidget(client) {
  setObjectName(QStringLiteral("GraphArea"));
  setGeometry(kDisplayArea);
  setAttribute(Qt::WA_TransparentForMouseEvents);
  lower();
  show();
}

void GraphArea::paintEvent(QPaintEvent*) {
  const GraphBitmap* graph = placed ? placed() : nullptr;
  if (!graph || graph->image.isNull()) return;
  QPainter painter(this);
  painter.drawImage(graph->at - kDisplayArea.topLeft(), graph->image);
}

}  // namespace display

/*
 * Helpers the settings panels use to show or enable groups of widgets, plus ClickFilter, which
 * turns any mouse press on a widget into a call to a guarded handler.
 */
#include "testctl/PanelControls.h"

#include <QEvent>
#include <QWidget>

namespace testctl {
namespace {

class ClickFilter : public QObject {
public:
  ClickFilter(QObject* parent, std::function<void()> onClick) : QObject(parent), onClick_(std::move(onClick)) {}
  bool eventFilter(QObject*, QEvent* event) override {
    // Any mouse button counts; returning false lets the press reach the widget.
    if (event->type() == QEvent::MouseButtonPress) onClick_();
    return false;
  }

private:
  std::function<void()> onClick_;
};

}  // namespace

void setShown(std::initializer_list<QWidget*> widgets, bool shown) {
  for (QWidget* w : widgets) w->setVisible(shown);
}

void setEnabled(std::initializer_list<QWidget*> widgets, bool enabled) {
  for (QWidget* w : widgets) w->setEnabled(enabled);
}

void onSurfaceClick(QWidget* widget, const platform::EventGuard& guard, std::function<void()> handler) {
  // The filter is parented to the widget, so it is deleted along with it.
  widget->installEventFilter(new ClickFilter(widget, guard.wrap(std::move(handler))));
}

}  // namespace testctl

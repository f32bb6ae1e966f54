#include "platform/ScreenPacer.h"

#include <QCoreApplication>
#include <QEvent>
#include <QWidget>

namespace platform {

namespace {
// Set while a synchronous repaint runs: its update request is sent, not posted, and it must
// not wait for the pace.
int atOnce = 0;
}  // namespace

ScreenPacer::ScreenPacer(QWidget& window, Scheduler& scheduler, int intervalMs)
    : window_(window),
      scheduler_(scheduler),
      intervalMs_(intervalMs),
      timer_(scheduler.createTimer(intervalMs, [this] { release(); })),
      lastPass_(scheduler.nowMs() - intervalMs) {
  // On the application, not the window: input goes to the widget under the pointer or with the
  // focus. The window's own update requests pass here as well.
  QCoreApplication::instance()->installEventFilter(this);
}

ScreenPacer::~ScreenPacer() { QCoreApplication::instance()->removeEventFilter(this); }

bool ScreenPacer::isInputToWindow(const QObject* watched, const QEvent& event) const {
  switch (event.type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::Wheel: return watched->isWidgetType() && static_cast<const QWidget*>(watched)->window() == &window_;
    default: return false;
  }
}

bool ScreenPacer::eventFilter(QObject* watched, QEvent* event) {
  if (isInputToWindow(watched, *event)) {
    // What the input changes is drawn at once; a pass held back goes at the loop's next turn,
    // after the input has been handled.
    lastPass_ = scheduler_.nowMs() - intervalMs_;
    if (timer_->enabled()) timer_->setInterval(0);
    return false;
  }
  if (watched != &window_ || event->type() != QEvent::UpdateRequest) return false;
  const std::int64_t now = scheduler_.nowMs();
  if (releasing_ || atOnce > 0 || now - lastPass_ >= intervalMs_) {
    lastPass_ = now;
    return false;
  }
  // Held back: Qt posts no further request until this one is handled, and the dirty regions
  // keep gathering until the release sends it.
  if (!timer_->enabled()) {
    timer_->setInterval(int(intervalMs_ - (now - lastPass_)));
    timer_->setEnabled(true);
  }
  return true;
}

void ScreenPacer::release() {
  timer_->setEnabled(false);
  releasing_ = true;
  QEvent request(QEvent::UpdateRequest);
  QCoreApplication::sendEvent(&window_, &request);
  releasing_ = false;
}

void repaintAtOnce(QWidget& widget) {
  ++atOnce;
  widget.repaint();
  --atOnce;
}

}  // namespace platform

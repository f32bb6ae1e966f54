#include "app/DisplayLoss.h"

#include <QCoreApplication>
#include <QTimer>
#include <QWidget>

#include <xcb/xcb.h>

#include <cstdlib>
#include <utility>

namespace app {

namespace {

// The watcher of the running program; none once its main() has left the event loop, so a
// normal end runs no close from the exit hook.
DisplayLoss* watching = nullptr;

}  // namespace

DisplayLoss::DisplayLoss(QWidget& window, std::function<void()> onWindowDestroyed, std::function<void()> onDisplayLost)
    : window_(window),
      onWindowDestroyed_(std::move(onWindowDestroyed)),
      onDisplayLost_(std::move(onDisplayLost)),
      thread_(std::this_thread::get_id()) {
  static const bool hooked = std::atexit(&DisplayLoss::atExit) == 0;
  if (hooked) watching = this;
  QCoreApplication::instance()->installNativeEventFilter(this);
}

DisplayLoss::~DisplayLoss() {
  if (watching == this) watching = nullptr;
}

void DisplayLoss::atExit() {
  // exit() while the program runs: on the window's thread that is the xcb plugin giving up on
  // a broken connection. Another thread may not touch the window; it ends the process as is.
  DisplayLoss* self = std::exchange(watching, nullptr);
  if (!self || std::this_thread::get_id() != self->thread_) return;
  // From here every event loop returns at once: the close's waits must not go back into the
  // plugin, which would call exit() a second time.
  QCoreApplication::exit(1);
  if (self->onDisplayLost_) self->onDisplayLost_();
}

bool DisplayLoss::nativeEventFilter(const QByteArray& eventType, void* message, qintptr*) {
  if (windowDestroyed_ || eventType != "xcb_generic_event_t") return false;
  const auto* event = static_cast<const xcb_generic_event_t*>(message);
  if ((event->response_type & 0x7f) != XCB_DESTROY_NOTIFY) return false;
  const auto* destroyed = reinterpret_cast<const xcb_destroy_notify_event_t*>(event);
  if (destroyed->window != window_.internalWinId()) return false;
  windowDestroyed_ = true;
  // Closed from the event loop, not from inside the plugin's handling of this event.
  QTimer::singleShot(0, this, [this] {
    if (onWindowDestroyed_) onWindowDestroyed_();
  });
  return false;
}

}  // namespace app

#pragma once
// The desktop can end the program behind its back. When the X connection breaks (a log-out
// that takes the display down, xkill, the X server gone) Qt's xcb plugin calls exit() from
// inside the event loop; when another client destroys the window, Qt carries on without one.
// Both become a close: the broken connection runs onDisplayLost from an exit hook, before
// exit() ends the process, and the destroyed window posts onWindowDestroyed to the event
// loop. On platforms other than xcb neither can happen and nothing is done.

#include <QAbstractNativeEventFilter>
#include <QObject>

#include <functional>
#include <thread>

class QWidget;

namespace app {

class DisplayLoss final : public QObject, public QAbstractNativeEventFilter {
public:
  // Made once the window is shown and just before the event loop runs: the exit hook then
  // runs before the clean-up of everything made earlier, which the close still uses.
  DisplayLoss(QWidget& window, std::function<void()> onWindowDestroyed, std::function<void()> onDisplayLost);
  ~DisplayLoss() override;
  DisplayLoss(const DisplayLoss&) = delete;
  DisplayLoss& operator=(const DisplayLoss&) = delete;

  bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr* result) override;

private:
  static void atExit();

  QWidget& window_;
  std::function<void()> onWindowDestroyed_;
  std::function<void()> onDisplayLost_;
  std::thread::id thread_;  // the window's: no other thread may touch it
  bool windowDestroyed_ = false;
};

}  // namespace app

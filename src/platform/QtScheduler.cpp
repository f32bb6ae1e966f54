/*
 * Runs the scheduler on Qt in real time: each created timer is a precise QTimer whose timeout
 * calls onTick, the tick wait spins a nested event loop until a single-shot timer quits it, post
 * queues work with a zero-delay single shot, and nowMs reads a clock started at construction.
 */
#include "platform/QtScheduler.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QTimer>

namespace platform {
namespace {

class QtTimer final : public Timer {
public:
  QtTimer(int intervalMs, std::function<void()> onTick) : onTick_(std::move(onTick)) {
    timer_.setInterval(intervalMs);
    timer_.setTimerType(Qt::PreciseTimer);
    QObject::connect(&timer_, &QTimer::timeout, [this] { onTick_(); });
  }
  void setEnabled(bool on) override {
    // Calling start on a running QTimer would restart its interval, so an unchanged state returns
    // before touching it.
    if (on == timer_.isActive()) return;  // re-enabling keeps the phase
    if (on) timer_.start();
    else timer_.stop();
  }
  bool enabled() const override { return timer_.isActive(); }
  void setInterval(int ms) override { timer_.setInterval(ms); }
  int interval() const override { return timer_.interval(); }

private:
  QTimer timer_;
  std::function<void()> onTick_;
};

}  // namespace

QtScheduler::QtScheduler() { clock_.start(); }

std::unique_ptr<Timer> QtScheduler::createTimer(int intervalMs, std::function<void()> onTick) {
  return std::make_unique<QtTimer>(intervalMs, std::move(onTick));
}

void QtScheduler::wait(int n) {
  if (n <= 0) {
    QCoreApplication::processEvents();
    return;
  }
  QEventLoop loop;
  // For n = 3 the loop quits after 165 ms.
  QTimer::singleShot(n * kTickMs, Qt::PreciseTimer, &loop, &QEventLoop::quit);
  loop.exec();
}

void QtScheduler::post(std::function<void()> fn) { QTimer::singleShot(0, QCoreApplication::instance(), std::move(fn)); }

std::int64_t QtScheduler::nowMs() const { return clock_.elapsed(); }

}  // namespace platform

#pragma once
// Real-time scheduler on Qt: QTimer for timers, a nested QEventLoop for the tick wait.

#include "platform/Scheduler.h"

#include <QElapsedTimer>

namespace platform {

class QtScheduler final : public Scheduler {
public:
  QtScheduler();
  std::unique_ptr<Timer> createTimer(int intervalMs, std::function<void()> onTick) override;
  void post(std::function<void()> fn) override;
  std::int64_t nowMs() const override;

protected:
  void wait(int n) override;

private:
  QElapsedTimer clock_;
};

}  // namespace platform

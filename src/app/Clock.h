#pragma once
// The date and time field of the test details (Edit12), rewritten every 30 s from creation on
// and once by start-up. The user may type into it; the next tick overwrites it.

#include "platform/EventGuard.h"
#include "platform/Scheduler.h"

#include <memory>

class QLineEdit;

namespace app {

class Clock {
public:
  static constexpr int kClockMs = 30000;

  Clock(QLineEdit* Edit12, platform::Scheduler& scheduler, const platform::EventGuard& guard);

  // "  d mmm yyyy  hh:mm" with the short month name of the system's language.
  void UpdateClock();
  void clocktimerTimer() { UpdateClock(); }
  platform::Timer& clocktimer() { return *clocktimer_; }

private:
  QLineEdit* Edit12_;
  std::unique_ptr<platform::Timer> clocktimer_;
};

}  // namespace app

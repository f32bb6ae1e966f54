/*
 * Keeps the date-and-time edit current: the constructor creates and enables a kClockMs scheduler
 * timer whose guarded callback calls UpdateClock, which rewrites the edit.
 */
#include "app/Clock.h"

#include <QDateTime>
#include <QLineEdit>
#include <QLocale>

namespace app {

Clock::Clock(QLineEdit* Edit12, platform::Scheduler& scheduler, const platform::EventGuard& guard) : Edit12_(Edit12) {
  clocktimer_ = scheduler.createTimer(kClockMs, guard.wrap([this] { clocktimerTimer(); }));
  clocktimer_->setEnabled(true);
}

void Clock::UpdateClock() {
  const QDateTime now = QDateTime::currentDateTime();
  const QLocale locale = QLocale::system();
  // The day carries no leading zero while hours and minutes do, and the month name comes from the
  // system locale.
  Edit12_->setText(QStringLiteral("  %1 %2 %3  %4")
                       .arg(now.date().day())
                       .arg(locale.monthName(now.date().month(), QLocale::ShortFormat))
                       .arg(now.date().year())
                       .arg(now.time().toString(QStringLiteral("hh:mm"))));
}

}  // namespace app

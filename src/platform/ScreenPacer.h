#pragma once
// Paces the screen updates of one window: a change that comes sooner than intervalMs after
// the last paint pass waits for the end of that interval, so readings that arrive back to
// back at the line rate are drawn in one pass instead of one pass each. The first change
// after a quiet interval is painted as soon as the event loop gets to it, as without a
// pacer. Only the screen waits: data is decoded and stored at once.
//
// A repaint that must reach the screen at once goes through repaintAtOnce, never held back.

#include "platform/Scheduler.h"

#include <QObject>

#include <cstdint>
#include <memory>

class QWidget;

namespace platform {

// Ten passes a second: as often as a reading can be read, well below any screen refresh.
inline constexpr int kScreenPaceMs = 100;

class ScreenPacer final : public QObject {
public:
  ScreenPacer(QWidget& window, Scheduler& scheduler, int intervalMs = kScreenPaceMs);
  ~ScreenPacer() override;
  ScreenPacer(const ScreenPacer&) = delete;
  ScreenPacer& operator=(const ScreenPacer&) = delete;

protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

private:
  void release();

  QWidget& window_;
  Scheduler& scheduler_;
  const int intervalMs_;
  std::unique_ptr<Timer> timer_;
  std::int64_t lastPass_;
  bool releasing_ = false;
};

// widget.repaint(), painted at once even when its window's updates are being paced.
void repaintAtOnce(QWidget& widget);

}  // namespace platform

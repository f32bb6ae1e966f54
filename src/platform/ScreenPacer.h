#pragma once
// Paces the screen updates of one window: a change that comes sooner than intervalMs after
// the last paint pass waits for the end of that interval, so readings that arrive back to
// back at the line rate are drawn in one pass instead of one pass each. The first change
// after a quiet interval is painted as soon as the event loop gets to it, as without a
// pacer, and so is what the user's own click, key or wheel turn changes in the window: input
// opens the gate at once. Only the screen waits: data is decoded and stored at once.
//
// A repaint that must reach the screen at once goes through repaintAtOnce, never held back.

#include "platform/Scheduler.h"

#include <QObject>

#include <cstdint>
#include <memory>

class QWidget;

namespace platform {

// Five passes a second while readings stream, as a bench meter's display: a figure that
// changes more often cannot be read, and each pass costs as much as decoding several frames.
inline constexpr int kScreenPaceMs = 200;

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
  bool isInputToWindow(const QObject* watched, const QEvent& event) const;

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

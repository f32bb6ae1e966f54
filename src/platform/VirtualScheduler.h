#pragma once
// Simulated-time scheduler for tests. Time moves only when a wait or the test advances it;
// due timers and posted events then run in time order (ties in the order they were queued),
// with the same re-entrancy as the real event loop: a callback may wait, and the nested
// wait runs later events before it returns. As in the Qt event loop, a timer does not fire
// again while its own callback is still running.

#include "platform/Scheduler.h"

#include <map>
#include <utility>

namespace platform {

class VirtualScheduler final : public Scheduler {
public:
  std::unique_ptr<Timer> createTimer(int intervalMs, std::function<void()> onTick) override;
  void post(std::function<void()> fn) override;
  std::int64_t nowMs() const override { return now_; }

  // Runs fn at the given absolute time.
  void postAt(std::int64_t atMs, std::function<void()> fn);
  // Moves time forward by ms, running everything that falls due on the way.
  void advance(std::int64_t ms);
  // Runs everything due now.
  void runPending() { advanceTo(now_); }
  // Advances in ticks until pred() holds or maxMs has passed; true when pred() held.
  bool advanceUntil(const std::function<bool()>& pred, std::int64_t maxMs);

protected:
  void wait(int n) override;

private:
  friend class VirtualTimer;
  void advanceTo(std::int64_t target);

  using Key = std::pair<std::int64_t, std::uint64_t>;  // due time, sequence
  std::map<Key, std::function<void()>> queue_;
  std::int64_t now_ = 0;
  std::uint64_t seq_ = 0;
};

}  // namespace platform

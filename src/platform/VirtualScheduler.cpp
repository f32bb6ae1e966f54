/*
 * Callbacks wait in a map ordered by due time, then by sequence number. advanceTo runs the
 * earliest due one after moving now_ up to its time, so a callback that waits advances the same
 * queue in a nested call. VirtualTimer reposts itself through postAt at each tick. It drops stale
 * callbacks by generation and by a shared alive flag.
 */
#include "platform/VirtualScheduler.h"

#include <algorithm>

namespace platform {

class VirtualTimer final : public Timer {
public:
  VirtualTimer(VirtualScheduler& s, int intervalMs, std::function<void()> onTick)
      : sched_(s),
        interval_(std::max(1, intervalMs)),
        onTick_(std::move(onTick)),
        alive_(std::make_shared<bool>(true)) {}
  // Queued callbacks hold a copy of alive_, so one that runs after destruction sees false and
  // never touches this.
  ~VirtualTimer() override { *alive_ = false; }

  void setEnabled(bool on) override {
    if (on == enabled_) return;  // re-enabling keeps the phase
    enabled_ = on;
    ++generation_;
    if (on) schedule(sched_.nowMs() + interval_);
  }
  bool enabled() const override { return enabled_; }
  void setInterval(int ms) override {
    interval_ = std::max(1, ms);
    if (enabled_) {  // a new interval restarts a running timer, as QTimer does
      ++generation_;
      schedule(sched_.nowMs() + interval_);
    }
  }
  int interval() const override { return interval_; }

private:
  void schedule(std::int64_t due) {
    const auto gen = generation_;
    auto alive = alive_;
    sched_.postAt(due, [this, gen, due, alive] {
      if (!*alive || gen != generation_ || !enabled_) return;
      // The next tick is queued before onTick_ runs and counted from due, not now, so an interval
      // of 100 due at 100 queues 200. A tick skipped for re-entrancy still keeps the chain going.
      schedule(due + interval_);
      if (running_) return;  // no re-entrant tick of the same timer
      running_ = true;
      struct Reset {
        bool& flag;
        std::shared_ptr<bool> alive;
        ~Reset() {
          // The flag is left alone when onTick_ destroyed the timer, since flag then refers to
          // freed memory.
          if (*alive) flag = false;
        }
      } reset{running_, alive};
      onTick_();
    });
  }

  VirtualScheduler& sched_;
  int interval_;
  std::function<void()> onTick_;
  std::shared_ptr<bool> alive_;
  bool enabled_ = false;
  bool running_ = false;
  std::uint64_t generation_ = 0;
};

std::unique_ptr<Timer> VirtualScheduler::createTimer(int intervalMs, std::function<void()> onTick) {
  return std::make_unique<VirtualTimer>(*this, intervalMs, std::move(onTick));
}

void VirtualScheduler::postAt(std::int64_t atMs, std::function<void()> fn) {
  // Past times clamp to now; seq_ keeps ties in posting order.
  queue_.emplace(Key{std::max(atMs, now_), seq_++}, std::move(fn));
}

void VirtualScheduler::post(std::function<void()> fn) { postAt(now_, std::move(fn)); }

void VirtualScheduler::wait(int n) { advanceTo(now_ + std::int64_t(std::max(0, n)) * kTickMs); }

void VirtualScheduler::advance(std::int64_t ms) { advanceTo(now_ + std::max<std::int64_t>(0, ms)); }

void VirtualScheduler::advanceTo(std::int64_t target) {
  while (!queue_.empty() && queue_.begin()->first.first <= target) {
    // Extracting before the call lets the callback post or re-enter advanceTo without holding a
    // live iterator.
    auto node = queue_.extract(queue_.begin());
    now_ = std::max(now_, node.key().first);
    node.mapped()();
  }
  now_ = std::max(now_, target);
}

bool VirtualScheduler::advanceUntil(const std::function<bool()>& pred, std::int64_t maxMs) {
  const auto end = now_ + maxMs;
  runPending();
  while (!pred()) {
    if (now_ >= end) return false;
    advanceTo(std::min(end, now_ + kTickMs));
  }
  return true;
}

}  // namespace platform

/*
 * Drives VirtualScheduler, a clock that tests move forward by hand. Timers start disabled and fire
 * every interval from the moment they are enabled. Posted events run in the order they were
 * posted. waitTicks moves the clock by whole ticks and may be called again from inside a running
 * event. Timers neither reenter their own callback nor fire after they are destroyed.
 */
#include "platform/VirtualScheduler.h"

#include <gtest/gtest.h>

#include <vector>

using platform::VirtualScheduler;

namespace {

// Holds the nowMs value seen at each callback, so a test can compare its tick times.
struct TickLog {
  std::vector<std::int64_t> at;
};

}  // namespace

TEST(VirtualScheduler, TimerFiresEveryIntervalWhileEnabled) {
  VirtualScheduler s;
  TickLog log;
  auto t = s.createTimer(2000, [&] { log.at.push_back(s.nowMs()); });
  EXPECT_FALSE(t->enabled());
  s.advance(5000);
  EXPECT_TRUE(log.at.empty()) << "a new timer starts disabled";
  t->setEnabled(true);
  s.advance(6500);
  // Enabled at 5000 with a 2000 interval, the timer is advanced through 11500 and fires at 7000,
  // 9000 and 11000.
  EXPECT_EQ(log.at, (std::vector<std::int64_t>{7000, 9000, 11000}));
  t->setEnabled(false);
  s.advance(10000);
  EXPECT_EQ(log.at.size(), 3u);
}

TEST(VirtualScheduler, ReEnablingARunningTimerKeepsItsPhase) {
  VirtualScheduler s;
  TickLog log;
  auto t = s.createTimer(2000, [&] { log.at.push_back(s.nowMs()); });
  t->setEnabled(true);
  s.advance(1500);
  t->setEnabled(true);  // already running: no restart
  s.advance(1000);
  // The second enable at 1500 leaves the first tick at 2000; by 2500 only that one tick has run.
  EXPECT_EQ(log.at, (std::vector<std::int64_t>{2000}));
  // Off and on again does restart the interval.
  t->setEnabled(false);
  t->setEnabled(true);
  s.advance(2000);
  // Switching off and on at 2500 restarts the interval, so the next tick is 2500 + 2000 = 4500.
  EXPECT_EQ(log.at, (std::vector<std::int64_t>{2000, 4500}));
}

TEST(VirtualScheduler, NewIntervalRestartsARunningTimer) {
  VirtualScheduler s;
  TickLog log;
  auto t = s.createTimer(1000, [&] { log.at.push_back(s.nowMs()); });
  t->setEnabled(true);
  s.advance(500);
  t->setInterval(300);
  s.advance(700);
  // The interval changes at 500, which restarts the count: ticks follow at 800 and 1100, before
  // the clock stops at 1200.
  EXPECT_EQ(log.at, (std::vector<std::int64_t>{800, 1100}));
}

TEST(VirtualScheduler, WaitTicksRunsDueEventsAndNests) {
  VirtualScheduler s;
  std::vector<std::string> order;
  auto t = s.createTimer(100, [&] { order.push_back("tick@" + std::to_string(s.nowMs())); });
  t->setEnabled(true);
  s.postAt(60, [&] {
    order.push_back("outer");
    s.waitTicks(2);  // 60 -> 170: the timer ticks at 100 inside the nested wait
    order.push_back("outer-done@" + std::to_string(s.nowMs()));
  });
  s.waitTicks(1);  // 0 -> 55: nothing due yet
  EXPECT_TRUE(order.empty());
  EXPECT_EQ(s.nowMs(), 55);
  // The nested wait runs from 60 to 170. The outer target of 110 has already passed by then, so
  // the clock stays at 170 rather than going back.
  s.waitTicks(1);  // 55 -> 110 runs the posted event, which waits past the outer target
  EXPECT_EQ(order, (std::vector<std::string>{"outer", "tick@100", "outer-done@170"}));
  EXPECT_EQ(s.nowMs(), 170);
}

// The first callback advances the clock by 350 ms. Ticks that fall due in that span must not call
// the callback again while it is still running, so the depth never exceeds 1.
TEST(VirtualScheduler, TimerDoesNotReenterItsOwnCallback) {
  VirtualScheduler s;
  int depth = 0, maxDepth = 0, calls = 0;
  std::unique_ptr<platform::Timer> t;
  t = s.createTimer(100, [&] {
    ++calls;
    maxDepth = std::max(maxDepth, ++depth);
    if (calls == 1) s.advance(350);  // a long wait inside the first tick
    --depth;
  });
  t->setEnabled(true);
  s.advance(1000);
  EXPECT_EQ(maxDepth, 1);
  EXPECT_GT(calls, 5);  // it goes on ticking once the long callback returned
}

// An event posted while another runs goes behind those already queued, which gives 1, 2, 3.
// runPending does not move the clock.
TEST(VirtualScheduler, PostedEventsRunInOrderAtTheCurrentTime) {
  VirtualScheduler s;
  std::vector<int> order;
  s.post([&] {
    order.push_back(1);
    s.post([&] { order.push_back(3); });
  });
  s.post([&] { order.push_back(2); });
  s.runPending();
  EXPECT_EQ(order, (std::vector<int>{1, 2, 3}));
  EXPECT_EQ(s.nowMs(), 0);
}

TEST(VirtualScheduler, DestroyedTimerNeverFires) {
  VirtualScheduler s;
  int calls = 0;
  auto t = s.createTimer(100, [&] { ++calls; });
  t->setEnabled(true);
  // Destroying the timer while it is enabled must cancel its pending ticks.
  t.reset();
  s.advance(1000);
  EXPECT_EQ(calls, 0);
}

TEST(VirtualScheduler, AdvanceUntilStopsWhenTheConditionHolds) {
  VirtualScheduler s;
  bool flag = false;
  s.postAt(1234, [&] { flag = true; });
  EXPECT_TRUE(s.advanceUntil([&] { return flag; }, 5000));
  // advanceUntil returns once the condition holds, within one tick of the event at 1234.
  EXPECT_LT(s.nowMs(), 1234 + platform::kTickMs);
  // It returns false when the condition never holds within the 500 ms limit.
  EXPECT_FALSE(s.advanceUntil([] { return false; }, 500));
}

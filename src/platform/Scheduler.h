#pragma once
// Timers and the tick wait, the way the program's event handlers expect them:
//  - a timer has an interval and an enabled flag; enabling a timer that is already
//    running keeps its phase (it does not restart its interval);
//  - disabling stops it; changing the interval of a running timer restarts it;
//  - the tick wait blocks its caller for n ticks of 55 ms while timers, the serial
//    data-available event and user input keep being dispatched, and it can nest.
// Two implementations: QtScheduler (real time) and VirtualScheduler (simulated time for tests).
//
// Once the program is closing, a wait never returns to its caller: it throws Closing, so a
// command sequence suspended in a wait (start-up, a mode reset, a test start, a configuration
// load) stops at its next step. The close itself waits with waitTicksWhileClosing.

#include <cstdint>
#include <functional>
#include <memory>

namespace platform {

inline constexpr int kTickMs = 55;

// Thrown out of a wait once the program is closing. Not a std::exception: no handler that
// reports errors may catch it; the event boundary ends the action silently.
struct Closing {};

class Timer {
public:
  virtual ~Timer() = default;
  virtual void setEnabled(bool on) = 0;
  virtual bool enabled() const = 0;
  virtual void setInterval(int ms) = 0;
  virtual int interval() const = 0;
};

class Scheduler {
public:
  virtual ~Scheduler() = default;
  // A disabled timer; onTick runs on the user-interface thread at every interval while enabled.
  virtual std::unique_ptr<Timer> createTimer(int intervalMs, std::function<void()> onTick) = 0;
  // Waits n ticks of kTickMs while dispatching events; throws Closing once the program is
  // closing, before or after the wait.
  void waitTicks(int n) {
    if (closing_) throw Closing{};
    wait(n);
    if (closing_) throw Closing{};
  }
  void waitTicksWhileClosing(int n) { wait(n); }
  void beginClosing() { closing_ = true; }
  bool closing() const { return closing_; }
  // Runs fn from the event loop as soon as possible (after the current event).
  virtual void post(std::function<void()> fn) = 0;
  // Milliseconds since the scheduler was made.
  virtual std::int64_t nowMs() const = 0;

protected:
  virtual void wait(int n) = 0;

private:
  bool closing_ = false;
};

}  // namespace platform

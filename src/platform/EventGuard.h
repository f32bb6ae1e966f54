#pragma once
// The boundary of every event: an error that escapes an event's action ends that action and
// is shown in the application's standard error box; the program carries on. Every handler
// connection (controls, timers, the serial event) goes through one EventGuard, so no
// exception ever crosses the Qt event loop.
//
// Once the program is closing, no new action starts and nothing is shown: a sequence that a
// wait stopped (Closing) ends silently, and so does any other error.

#include "platform/Dialogs.h"

#include <functional>
#include <utility>

namespace platform {

class EventGuard {
public:
  explicit EventGuard(Dialogs& dialogs) : dialogs_(dialogs) {}

  // Runs the action; true when it ended without an error.
  bool run(const std::function<void()>& action) const noexcept;

  // The action wrapped for a signal or timer connection.
  template <typename F>
  auto wrap(F action) const {
    return [this, action = std::move(action)](auto&&... args) {
      run([&] { action(std::forward<decltype(args)>(args)...); });
    };
  }

  void beginClosing() { closing_ = true; }
  bool closing() const { return closing_; }

private:
  Dialogs& dialogs_;
  bool closing_ = false;
};

}  // namespace platform

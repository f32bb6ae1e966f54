#pragma once
// A scope that must not run again from inside itself: a handler whose waits dispatch events,
// or a box whose modal loop does. The outermost guard marks the flag on entry and clears it
// however the scope ends; a guard made while the flag is marked leaves it alone, and its
// caller returns at once.
//
//   const platform::ReentryGuard inside(starting_);
//   if (!inside.entered()) return;

namespace platform {

class ReentryGuard {
public:
  explicit ReentryGuard(bool& inside) noexcept : inside_(inside), entered_(!inside) { inside_ = true; }
  ~ReentryGuard() {
    if (entered_) inside_ = false;
  }
  ReentryGuard(const ReentryGuard&) = delete;
  ReentryGuard& operator=(const ReentryGuard&) = delete;

  // False when the scope was already running further out.
  bool entered() const noexcept { return entered_; }

private:
  bool& inside_;
  const bool entered_;
};

}  // namespace platform

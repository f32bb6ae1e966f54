#include "platform/EventGuard.h"

#include "platform/Scheduler.h"

#include <exception>

namespace platform {

bool EventGuard::run(const std::function<void()>& action) const noexcept {
  if (closing_) return false;
  QString text;
  try {
    action();
    return true;
  } catch (const Closing&) {
    return false;
  } catch (const std::exception& e) {
    text = QString::fromLocal8Bit(e.what());
  } catch (...) {
    text = QStringLiteral("Unexpected error");
  }
  if (closing_) return false;
  try {
    dialogs_.showStandardError(text);
  } catch (...) {
    // An error inside the error box itself has nowhere left to go.
  }
  return false;
}

}  // namespace platform

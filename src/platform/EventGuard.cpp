#include "platform/EventGuard.h"

#include <exception>

namespace platform {

bool EventGuard::run(const std::function<void()>& action) const noexcept {
  QString text;
  try {
    action();
    return true;
  } catch (const std::exception& e) {
    text = QString::fromLocal8Bit(e.what());
  } catch (...) {
    text = QStringLiteral("Unexpected error");
  }
  try {
    dialogs_.showStandardError(text);
  } catch (...) {
    // An error inside the error box itself has nowhere left to go.
  }
  return false;
}

}  // namespace platform

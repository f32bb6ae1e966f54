#pragma once
// SIGTERM, SIGINT and SIGHUP (a log-out, a kill, Ctrl+C in the terminal) close the main
// window the way its close box does, so the settings are saved and a responding analyser
// is told to stop, instead of the process simply vanishing. The handlers go in first thing
// (catchEarly), so a signal that comes while the program is still starting is kept and acted
// on as soon as the event loop can hear it.

#include <QObject>

#include <functional>

class QSocketNotifier;

namespace app {

class TerminationSignals : public QObject {
  Q_OBJECT
public:
  explicit TerminationSignals(std::function<void()> onSignal, QObject* parent = nullptr);
  ~TerminationSignals() override;
  // Installs the signal handlers; safe before any Qt object exists, and to call twice.
  static void catchEarly();

private:
  std::function<void()> onSignal_;
  QSocketNotifier* notifier_ = nullptr;
};

}  // namespace app

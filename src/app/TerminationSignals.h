#pragma once
// SIGTERM, SIGINT and SIGHUP (a log-out, a kill, Ctrl+C in the terminal) close the main
// window the way its close box does, so the settings are saved and a responding analyser
// is told to stop, instead of the process simply vanishing.

#include <QObject>

#include <functional>

class QSocketNotifier;

namespace app {

class TerminationSignals : public QObject {
  Q_OBJECT
public:
  explicit TerminationSignals(std::function<void()> onSignal, QObject* parent = nullptr);
  ~TerminationSignals() override;

private:
  std::function<void()> onSignal_;
  QSocketNotifier* notifier_ = nullptr;
};

}  // namespace app

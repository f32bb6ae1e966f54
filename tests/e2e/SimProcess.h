#pragma once
// The velmora-sim program serving a pseudo-terminal, for tests of the real serial port.

#include <QProcess>
#include <QString>

namespace testing_support {

class SimProcess {
public:
  // Starts the simulator with a link at linkPath; waits for its "PTY" line.
  bool start(const QString& linkPath, const QStringList& extraArgs = {});
  // A control line on the simulator's standard input ("hangup", "stray 5", ...).
  void control(const QByteArray& line);
  bool waitForExit(int ms);
  const QString& ptyPath() const { return pty_; }
  QProcess& process() { return process_; }
  ~SimProcess();

private:
  QProcess process_;
  QString pty_;
};

}  // namespace testing_support

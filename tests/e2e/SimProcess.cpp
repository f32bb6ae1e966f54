/*
 * Runs the simulator as a child process and passes its standard error straight through to the
 * test's own. It learns the pseudo-terminal path from the first standard-output line that begins
 * with "PTY ". Control lines go in on its standard input, and the destructor stops whatever is
 * still running.
 */
#include "e2e/SimProcess.h"

#include <QElapsedTimer>

namespace testing_support {

bool SimProcess::start(const QString& linkPath, const QStringList& extraArgs) {
  process_.setProcessChannelMode(QProcess::ForwardedErrorChannel);
  process_.start(QStringLiteral(VELMORA_SIM_PATH), QStringList{"--link", linkPath} + extraArgs);
  // The start and the wait for the PTY line each get 5000 ms, so a false result can take up to
  // about ten seconds.
  if (!process_.waitForStarted(5000)) return false;
  QElapsedTimer clock;
  clock.start();
  while (clock.elapsed() < 5000) {
    if (process_.canReadLine()) {
      const QByteArray line = process_.readLine().trimmed();
      // Lines before the announcement are read and dropped. For "PTY abc" the path kept is "abc",
      // everything after the four-character prefix.
      if (line.startsWith("PTY ")) {
        pty_ = QString::fromLocal8Bit(line.mid(4));
        return true;
      }
    } else if (!process_.waitForReadyRead(100) && process_.state() != QProcess::Running) {
      return false;
    }
  }
  return false;
}

void SimProcess::control(const QByteArray& line) {
  process_.write(line + '\n');
  process_.waitForBytesWritten(1000);
}

bool SimProcess::waitForExit(int ms) {
  // waitForFinished() says false for a process that has already finished.
  return process_.state() == QProcess::NotRunning || process_.waitForFinished(ms);
}

SimProcess::~SimProcess() {
  if (process_.state() != QProcess::NotRunning) {
    process_.terminate();
    // The process is asked to end first and killed only after 3000 ms. The last wait lets a killed
    // process finish before the QProcess is destroyed.
    if (!process_.waitForFinished(3000)) process_.kill();
    process_.waitForFinished(1000);
  }
}

}  // namespace testing_support

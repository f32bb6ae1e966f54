#include "platform/PortDevice.h"

#include <QFile>
#include <QFileInfo>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>
#include <cerrno>

namespace platform {

QString devicePathForPort(const QString& settingsFolder, int n) {
  if (n <= 0) return {};
  const QString link = settingsFolder + QStringLiteral("/COM") + QString::number(n);
  const QFileInfo info(link);
  // A dangling link still names the port: the probe then fails instead of silently
  // falling back to a built-in serial port.
  if (info.exists() || info.isSymLink()) return link;
  return QStringLiteral("/dev/ttyS") + QString::number(n - 1);
}

bool probeDevice(const QString& path) {
  if (path.isEmpty()) return false;
  const QByteArray native = QFile::encodeName(path);
  int fd;
  do {
    fd = ::open(native.constData(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
  } while (fd < 0 && errno == EINTR);
  if (fd < 0) return false;
  const bool free = ::flock(fd, LOCK_EX | LOCK_NB) == 0;
  ::close(fd);  // closing also drops the lock
  return free;
}

}  // namespace platform

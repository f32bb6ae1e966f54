/*
 * Reads the start of a plain file through POSIX calls. It opens without blocking, checks with
 * fstat that the file is regular, then reads into a buffer sized from the current length and grown
 * by doubling until maxBytes or end of file. The result is then cut after the maxLines-th line
 * feed. Every failure throws FileHeadError through fail, naming the action, the path and errno's
 * text.
 */
#include "platform/TextFileHead.h"

#include <QFile>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <limits>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {
namespace {

[[noreturn]] void fail(const char* action, const QString& path, const QString& reason) {
  const QString message = QStringLiteral("Cannot %1 file \"%2\". %3").arg(QLatin1String(action), path, reason);
  throw FileHeadError(message, reason);
}
QString systemReason() { return QString::fromLocal8Bit(std::strerror(errno)); }

// Closes the descriptor on scope exit, so a throw from fail after a successful open still releases
// the file.
class Descriptor {
public:
  explicit Descriptor(int fd) : fd_(fd) {}
  ~Descriptor() {
    if (fd_ >= 0) ::close(fd_);
  }
  Descriptor(const Descriptor&) = delete;
  Descriptor& operator=(const Descriptor&) = delete;
  int get() const { return fd_; }

private:
  int fd_;
};

}  // namespace

QByteArray readFileHead(const QString& path, qsizetype maxBytes, int maxLines) {
  // Opening a FIFO without a writer would wait for one: open without waiting, then look.
  const Descriptor file(::open(QFile::encodeName(path).constData(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
  if (file.get() < 0) fail("open", path, systemReason());
  struct stat status {};
  if (::fstat(file.get(), &status) != 0) fail("open", path, systemReason());
  if (!S_ISREG(status.st_mode)) fail("open", path, QStringLiteral("It is not a plain file."));

  // Room for the file as it stands (one byte more shows the end), grown should it grow meanwhile.
  const qsizetype limit = std::max<qsizetype>(maxBytes, 0);
  const auto size = qsizetype(std::min<off_t>(status.st_size, std::numeric_limits<qsizetype>::max() - 1));
  // A 100-byte file with maxBytes 4096 gets 101 bytes, so the next read returns 0 and ends the
  // loop without a resize.
  QByteArray bytes(std::min(limit, size + 1), Qt::Uninitialized);
  qsizetype filled = 0;
  while (filled < limit) {
    if (filled == bytes.size()) bytes.resize(std::min(limit, std::max<qsizetype>(2 * filled, 4096)));
    const ssize_t n = ::read(file.get(), bytes.data() + filled, std::size_t(bytes.size() - filled));
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) fail("read", path, systemReason());
    if (n == 0) break;
    filled += n;
  }
  bytes.truncate(filled);
  if (maxLines >= 0) {
    qsizetype end = 0;
    // With maxLines 0, end stays 0 and the result is empty; a last line without a feed is kept
    // whole.
    for (int line = 0; line < maxLines && end < bytes.size(); ++line) {
      const qsizetype feed = bytes.indexOf('\n', end);
      end = feed < 0 ? bytes.size() : feed + 1;
    }
    bytes.truncate(end);
  }
  return bytes;
}

}  // namespace platform

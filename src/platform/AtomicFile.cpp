#include "platform/AtomicFile.h"

#include <QFile>

#include <stdexcept>

#include <sys/stat.h>

namespace platform {
namespace {

[[noreturn]] void cannotWrite(const QString& path, const QString& reason) {
  throw std::runtime_error(QStringLiteral("Unable to write to \"%1\": %2").arg(path, reason).toStdString());
}

}  // namespace

void writeFileAtomically(const QString& path, const QByteArray& bytes) {
  AtomicFile file(path);
  if (!file.open(QIODevice::WriteOnly)) cannotWrite(path, file.errorString());
  file.write(bytes);
  file.commit();
}

bool AtomicFile::open(OpenMode mode) {
  // The rename would put a plain file in place of whatever the name (or a link under it)
  // points at: a device node or a FIFO is refused, as reading refuses it.
  struct stat target {};
  const bool replaces = ::stat(QFile::encodeName(file_.fileName()).constData(), &target) == 0;
  if (replaces && !S_ISREG(target.st_mode)) {
    setErrorString(QStringLiteral("It is not a plain file."));
    return false;
  }
  // Unbuffered: a write that fails fails here, with its reason, not in a later flush that
  // QSaveFile's commit would not notice.
  if (mode != WriteOnly || !file_.open(mode | Unbuffered)) {
    setErrorString(file_.errorString());
    return false;
  }
  // QSaveFile gives the new file its owner's write permission too; a read-only file stays so.
  if (replaces && ::fchmod(file_.handle(), target.st_mode & 07777) != 0) {
    setErrorString(QStringLiteral("Its permissions cannot be kept."));
    discard();
    return false;
  }
  return QIODevice::open(mode);
}

qint64 AtomicFile::writeData(const char* data, qint64 size) {
  // A write cut short (the disk filled up part way) reports no error: the rest is written
  // again, which then fails with the reason.
  qint64 done = 0;
  while (!failed_ && done < size) {
    const qint64 written = file_.write(data + done, size - done);
    if (written <= 0) failed_ = true;
    else done += written;
  }
  return failed_ ? -1 : size;
}

void AtomicFile::commit() {
  QIODevice::close();
  if (failed_) {
    const QString reason = file_.errorString();
    discard();
    cannotWrite(file_.fileName(), reason);
  }
  if (!file_.commit()) cannotWrite(file_.fileName(), file_.errorString());
}

void AtomicFile::discard() {
  file_.cancelWriting();
  file_.commit();  // after cancelWriting it only removes the temporary file
}

}  // namespace platform

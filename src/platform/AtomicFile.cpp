#include "platform/AtomicFile.h"

#include <QSaveFile>

#include <stdexcept>

namespace platform {

void writeFileAtomically(const QString& path, const QByteArray& bytes) {
  const auto fail = [&](const QString& reason) {
    throw std::runtime_error(QStringLiteral("Unable to write to \"%1\": %2").arg(path, reason).toStdString());
  };
  QSaveFile file(path);
  if (!file.open(QIODevice::WriteOnly)) fail(file.errorString());
  // QSaveFile's commit does not notice a buffered write that failed (a full disk), and would
  // rename the short file over the good one: check the flush first.
  if (file.write(bytes) != bytes.size() || !file.flush()) {
    const QString reason = file.errorString();
    file.cancelWriting();
    fail(reason);
  }
  if (!file.commit()) fail(file.errorString());
}

}  // namespace platform

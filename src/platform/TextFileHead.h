#pragma once
// The start of a file the program reads back (a recalled report, a configuration file, the
// settings file, a mark bitmap). It is read only as far as the program uses it, so a huge or
// endless file costs no more than a normal one, and only when it is a plain file: a FIFO
// would block the window and a device may never end.

#include <QByteArray>
#include <QString>

#include <stdexcept>
#include <utility>

namespace platform {

// What readFileHead throws: what() names the file and the reason; reason() is the reason
// alone ("It is not a plain file.", or the system's), for a message that names the file itself.
class FileHeadError : public std::runtime_error {
public:
  FileHeadError(const QString& message, QString reason)
      : std::runtime_error(message.toStdString()), reason_(std::move(reason)) {}
  const QString& reason() const { return reason_; }

private:
  QString reason_;
};

// At most maxBytes bytes from the start of the file, ending after its maxLines-th line feed
// when that comes first (a negative maxLines sets no line limit). Throws FileHeadError naming
// the file and the reason when it cannot be opened or read or is not a plain file.
QByteArray readFileHead(const QString& path, qsizetype maxBytes, int maxLines = -1);

}  // namespace platform

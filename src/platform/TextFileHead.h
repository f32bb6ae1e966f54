#pragma once
// The start of a file the program reads back (a recalled report, a configuration file). It is
// read only as far as the program uses it, so a huge or endless file costs no more than a
// normal one, and only when it is a plain file: a FIFO would block the window and a device
// may never end.

#include <QByteArray>
#include <QString>

namespace platform {

// At most maxBytes bytes from the start of the file, ending after its maxLines-th line feed
// when that comes first (a negative maxLines sets no line limit). Throws std::runtime_error
// naming the file and the reason when it cannot be opened or read or is not a plain file.
QByteArray readFileHead(const QString& path, qsizetype maxBytes, int maxLines = -1);

}  // namespace platform

#pragma once
// Replaces a file's contents all at once: the bytes go to a temporary file that is renamed
// over the old one only when every byte has reached it, so a crash or a full disk never
// leaves a half-written file. Throws std::runtime_error naming the file and the reason.

#include <QByteArray>
#include <QString>

namespace platform {

void writeFileAtomically(const QString& path, const QByteArray& bytes);

}  // namespace platform

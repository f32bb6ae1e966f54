#pragma once
// The 8-bit code page of the program's reports and configuration files. Characters it
// cannot hold are written as "?".

#include <QByteArray>
#include <QString>

namespace platform {

QByteArray toWindows1252(const QString& text);
QString fromWindows1252(const QByteArray& bytes);
// True when the code page holds every character of the text.
bool canEncodeWindows1252(const QString& text);

}  // namespace platform

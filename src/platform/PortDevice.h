#pragma once
// Which Linux device a COM port number names, and the probe made before opening it.
// Port n is <settings folder>/COMn when that path exists (normally a symbolic link to a
// USB adapter or a simulator's pseudo-terminal), otherwise /dev/ttyS<n-1>.

#include <QString>

namespace platform {

QString devicePathForPort(const QString& settingsFolder, int n);

// True when the device exists, opens for reading and writing, and no other program holds
// it (an exclusive lock or exclusive mode). Nothing stays open.
bool probeDevice(const QString& path);

}  // namespace platform

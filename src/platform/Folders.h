#pragma once
// The program's places on Linux. The settings folder ($XDG_CONFIG_HOME/Velmora, by default
// ~/.config/Velmora) holds the settings file and serves as the working folder, so bare
// file names resolve there; the data folder is "Velmora" in the user's documents folder.

#include <QString>

namespace platform {

// Both create the folder when it is missing.
QString settingsFolder();
QString dataFolder();

// A file name without a folder names a file in the current folder whatever its letter case
// ("Startup.KRC" and "startup.KRC" are one file): an existing file whose name matches
// ignoring case is used, otherwise the name as given. Names with a folder are left alone.
QString resolveBareName(const QString& name);

}  // namespace platform

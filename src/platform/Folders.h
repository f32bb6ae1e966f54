#pragma once
// The program's places on Linux. The settings folder ($XDG_CONFIG_HOME/Velmora, by default
// ~/.config/Velmora) holds the settings file and every file the program names without a
// folder; the data folder is "Velmora" in the user's documents folder.

#include <QString>

namespace platform {

// Both create the folder when it is missing.
QString settingsFolder();
QString dataFolder();
// Why the settings folder cannot be created (the system's reason); empty when it is there.
QString settingsFolderError();

// The existing file in folder whose name matches name ignoring case; when several do (a
// folder copied from a system that ignores case), the first in code-point order, whatever
// spelling was asked for. Empty when none matches.
QString findFileIgnoringCase(const QString& folder, const QString& name);

// A file name without a folder names a file in the settings folder whatever its letter case
// ("Startup.KRC" and "startup.KRC" are one file): the file findFileIgnoringCase finds there,
// otherwise the name as given. Reading and writing go through this one rule, so the file read
// is the file written; the working folder is never used. Names with a folder are left alone.
QString resolveBareName(const QString& name);

}  // namespace platform

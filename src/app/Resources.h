#pragma once
// The pictures and files built into the program (resources/velmora.qrc). They live in a
// static library, so they are registered explicitly before first use; calling this again
// does no harm.

#include <QString>

namespace app {

void registerResources();

// The mark bitmaps, under ":/marks/" and in the settings folder.
inline constexpr char kTickFile[] = "tick.bmp";
inline constexpr char kCrossFile[] = "cross.bmp";
inline constexpr char kFillFile[] = "fill.bmp";

// Copies the files the settings folder must hold (the mark bitmaps and the default
// configuration) there when missing in every spelling of their names; a folder without a
// startup configuration gets a copy of the default one as "Startup.KRC".
void seedSettingsFolder(const QString& folder);

}  // namespace app

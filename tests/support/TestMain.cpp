// Every test binary runs with a Qt application in offscreen mode, so windows can be built
// without a display, and with its own settings and documents folders.
#include "app/Resources.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QTemporaryDir>

#include <cstdlib>

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QTemporaryDir home;
  qputenv("XDG_CONFIG_HOME", (home.path() + "/config").toLocal8Bit());
  qputenv("HOME", home.path().toLocal8Bit());
  QApplication application(argc, argv);
  // The working folder holds the mark bitmaps, as the program's settings folder does.
  QTemporaryDir work;
  QDir::setCurrent(work.path());
  app::SeedSettingsFolder(work.path());
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}

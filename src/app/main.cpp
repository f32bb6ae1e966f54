#include "app/KR5800main.h"
#include "platform/Folders.h"
#include "platform/PortDevice.h"
#include "platform/QtDialogs.h"
#include "platform/QtScheduler.h"
#include "platform/SerialComPort.h"

#include <QApplication>
#include <QDir>
#include <QFont>

int main(int argc, char* argv[]) {
  QApplication application(argc, argv);
  QApplication::setApplicationName(QStringLiteral("Velmora"));
  QApplication::setApplicationDisplayName(QStringLiteral("Velmora Plus V4.00"));
  QFont font(QStringLiteral("Arial"));  // fontconfig maps it to a metric-compatible face
  font.setPixelSize(12);
  QApplication::setFont(font);

  // Bare file names (configuration files, mark bitmaps) resolve in the settings folder.
  const QString settings = platform::settingsFolder();
  QDir::setCurrent(settings);

  platform::QtScheduler scheduler;
  platform::QtDialogs dialogs;
  platform::SerialComPort port([settings](int n) { return platform::devicePathForPort(settings, n); });
  app::TKR5800form window({scheduler, port, dialogs});
  dialogs.setParent(&window);
  window.show();
  return application.exec();
}

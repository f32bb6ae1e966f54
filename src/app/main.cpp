#include "app/DisplayLoss.h"
#include "app/FirmwareCheck.h"
#include "app/KR5800main.h"
#include "app/Resources.h"
#include "app/TerminationSignals.h"
#include "app/splash.h"
#include "platform/Folders.h"
#include "platform/PortDevice.h"
#include "platform/QtDialogs.h"
#include "platform/QtScheduler.h"
#include "platform/ScreenPacer.h"
#include "platform/SerialComPort.h"

#include <QApplication>
#include <QDir>
#include <QFont>
#include <QScreen>

namespace {

// The splash goes when start-up is done; the program ends with the window's close.
class ProgramOwner final : public app::WindowOwner {
public:
  ProgramOwner(app::Tsplashform& splash, bool& ended) : splash_(splash), ended_(ended) {}
  void closeSplash() override { splash_.Button1Click(); }
  void windowClosed() override {
    ended_ = true;
    splash_.close();
    QCoreApplication::quit();
  }

private:
  app::Tsplashform& splash_;
  bool& ended_;
};

}  // namespace

int main(int argc, char* argv[]) {
  app::TerminationSignals::catchEarly();
  QApplication application(argc, argv);
  // Until the window stands, a termination signal just ends the start.
  app::TKR5800form* mainWindow = nullptr;
  bool ended = false;
  app::TerminationSignals termination([&] {
    if (mainWindow) mainWindow->terminate();
    else ended = true;
  });
  // The application title, shown by the about box and the message boxes. Only the name is set:
  // an explicit display name would be appended to every window caption on X11.
  QApplication::setApplicationName(QStringLiteral("Velmora Plus V" VELMORA_VERSION));
  QFont font(QStringLiteral("Arial"));  // fontconfig maps it to a metric-compatible face
  font.setPixelSize(12);
  QApplication::setFont(font);
  app::registerResources();

  // The splash goes up first and stays until start-up is done or the user accepts it.
  app::Tsplashform splash;
  splash.show();
  splash.repaint();
  QApplication::processEvents();

  // Bare file names (configuration files, mark bitmaps) resolve in the settings folder by
  // name, never in the folder the program was started from. A folder that cannot be created
  // is reported when start-up reads the settings.
  const QString settings = platform::settingsFolder();
  QDir::setCurrent(settings);
  app::seedSettingsFolder(settings);

  platform::QtScheduler scheduler;
  platform::QtDialogs dialogs;
  platform::SerialComPort port([settings](int n) { return platform::devicePathForPort(settings, n); });
  ProgramOwner owner(splash, ended);
  app::TKR5800form window({.scheduler = scheduler, .port = port, .dialogs = dialogs, .owner = &owner});
  dialogs.setParent(&window);
  app::TFirmwareForm firmware(&window);  // made at start-up, never shown
  mainWindow = &window;
  if (ended) return 0;
  window.show();
  // Frames follow each other at the line rate: the screen is drawn at most ten times a second.
  platform::ScreenPacer pacer(window, scheduler);
  if (const QScreen* screen = window.screen())  // centred on the screen when shown
    window.move(screen->availableGeometry().center() - window.frameGeometry().center() + window.pos());
  splash.raise();
  // The display going away, or the window destroyed from outside, closes as any close does.
  app::DisplayLoss displayLoss(
      window, [&window] { window.terminate(); }, [&window] { window.displayLost(); });
  return ended ? 0 : application.exec();
}

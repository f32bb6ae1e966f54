// Screenshots of the harmonics, class C and flicker views during timed tests against velmora-sim,
// taken from the X server, to compare by eye with the window's layout. The window is driven
// as a user would: it starts, the test is started, then each view is picked in turn.
// usage: velmora_view_screenshots OUTPUT_FOLDER   (under an X server: QT_QPA_PLATFORM=xcb)
#include "app/KR5800main.h"
#include "app/Resources.h"
#include "controls/ChosenSettings.h"
#include "e2e/SimProcess.h"
#include "platform/Folders.h"
#include "platform/PortDevice.h"
#include "platform/QtScheduler.h"
#include "platform/SerialComPort.h"
#include "support/ScriptedDialogs.h"
#include "ui_KR5800main.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFont>
#include <QRadioButton>
#include <QScreen>
#include <QTemporaryDir>

#include <cstdio>
#include <functional>

using analyser::ClassCVariant;
using analyser::LimitsClass;

int main(int argc, char* argv[]) {  // NOLINT(bugprone-exception-escape): a tool; the runtime reports what ends it
  if (argc != 2) {
    static_cast<void>(std::fputs("usage: velmora_view_screenshots OUTPUT_FOLDER\n", stderr));
    return 2;
  }
  const QString output = QString::fromLocal8Bit(argv[1]);
  QTemporaryDir home;
  qputenv("HOME", QFile::encodeName(home.path()));
  qputenv("XDG_CONFIG_HOME", QFile::encodeName(home.path() + "/config"));
  QApplication application(argc, argv);
  QFont font(QStringLiteral("Arial"));
  font.setPixelSize(12);
  QApplication::setFont(font);
  app::registerResources();
  const QString settings = platform::settingsFolder();
  QDir().mkpath(settings);
  QDir::setCurrent(settings);
  app::seedSettingsFolder(settings);
  QDir().mkpath(output);

  testing_support::SimProcess sim;
  if (!sim.start(settings + "/COM1")) {
    static_cast<void>(std::fputs("velmora-sim did not start\n", stderr));
    return 1;
  }
  platform::QtScheduler scheduler;
  testing_support::ScriptedDialogs dialogs;
  platform::SerialComPort port([&](int n) { return platform::devicePathForPort(settings, n); });
  app::TKR5800form window({scheduler, port, dialogs});
  window.show();
  window.move(0, 0);
  auto& ui = window.controls();
  const auto runUntil = [&](const std::function<bool()>& done, int ms) {
    for (int waited = 0; waited < ms && !done(); waited += platform::kTickMs) scheduler.waitTicks(1);
    return done();
  };
  if (!runUntil([&] { return window.parts().start.StartupComplete && window.parts().link.Connected; }, 15000)) {
    static_cast<void>(std::fputs("the program did not start against the simulator\n", stderr));
    return 1;
  }
  ui.ComboBox4->setCurrentIndex(1);
  ui.Edit7->setText("60");
  ui.Button5->click();  // Start Timed Test

  const char* views[] = {"waveform", "histogram", "table"};
  const QList<QRadioButton*> options = ui.RadioGroup1->findChildren<QRadioButton*>();
  for (int i = 0; i < 3; ++i) {
    options.at(i)->click();
    runUntil([] { return false; }, 2000);  // a few blocks of the view's data
    const QString file = output + "/harmonics-" + views[i] + ".png";
    const QPixmap shot = window.screen()->grabWindow(window.winId());
    if (shot.width() < 1020 || shot.height() < 693 || !shot.save(file)) {
      static_cast<void>(std::fprintf(stderr, "screenshot %s failed\n", qPrintable(file)));
      return 1;
    }
    std::printf("screenshot: %s (%dx%d)\n", qPrintable(file), shot.width(), shot.height());
  }
  const auto shoot = [&](const QString& name) {
    const QString file = output + "/" + name + ".png";
    const QPixmap shot = window.screen()->grabWindow(window.winId());
    if (shot.width() < 1020 || shot.height() < 693 || !shot.save(file)) {
      static_cast<void>(std::fprintf(stderr, "screenshot %s failed\n", qPrintable(file)));
      return false;
    }
    std::printf("screenshot: %s (%dx%d)\n", qPrintable(file), shot.width(), shot.height());
    return true;
  };
  const auto choose = [](QComboBox* list, int index) {
    list->setCurrentIndex(index);
    emit list->activated(index);
  };

  // Class C "<= 25W by Waveform" in the Table view: the class C panel.
  choose(ui.ComboBox3, analyser::indexOf(LimitsClass::C));
  choose(ui.ComboBox8, analyser::indexOf(ClassCVariant::ByWaveform));
  ui.Button5->click();
  runUntil([] { return false; }, 4000);
  if (!shoot("classc-table")) return 1;

  // The flicker standard, after its settling pause, and each of its views.
  choose(ui.ComboBox1, 1);
  runUntil([] { return false; }, 4000);
  ui.Button5->click();
  const char* flickerViews[] = {"waveform", "fluctuations", "tables", "manual"};
  const QList<QRadioButton*> flickerOptions = ui.RadioGroup2->findChildren<QRadioButton*>();
  for (int i = 0; i < 4 && i < flickerOptions.size(); ++i) {
    flickerOptions.at(i)->click();
    runUntil([] { return false; }, 3000);
    if (!shoot(QStringLiteral("flicker-") + flickerViews[i])) return 1;
  }

  if (ui.Label59->text().isEmpty() || !dialogs.errors.isEmpty()) {
    static_cast<void>(
        std::fprintf(stderr, "the test did not run cleanly: %s\n", qPrintable(dialogs.errors.join("; "))));
    return 1;
  }
  window.close();
  return 0;
}

#include "app/WindowParts.h"

#include "app/FormControls.h"
#include "platform/Folders.h"
#include "platform/QtPrinter.h"
#include "ui_KR5800main.h"

#include <QMainWindow>

namespace app {
namespace {

// A window without an owner: tests that need no splash and no program end.
class NoOwner final : public WindowOwner {
public:
  void closeSplash() override {}
  void windowClosed() override {}
};

WindowOwner& ownerOf(const PlatformServices& services) {
  static NoOwner none;
  return services.owner ? *services.owner : none;
}

platform::Printer& printerOf(const PlatformServices& services, std::unique_ptr<platform::Printer>& own) {
  if (services.printer) return *services.printer;
  own = std::make_unique<platform::QtPrinter>();
  return *own;
}

}  // namespace

WindowParts::WindowParts(PlatformServices s, QMainWindow& window, Ui::TKR5800form& u,
                         analyser::Application& application)
    : services(s),
      owner(ownerOf(s)),
      DataFolder(platform::dataFolder()),
      guard(s.dialogs),
      link(s.port, s.scheduler, s.dialogs, guard, {banner, replies, testSetup.standard}),
      captions(captionControlsOf(u)),
      testSettings(u.ComboBox1, u.RadioButton2, u.CheckBox2),
      replies(model,
              {.readings = captions,
               .banner = banner,
               .settings = testSettings,
               .display = views,
               .report = reports,
               .blocks = events,
               .manualSwitching = testSetup.manual,
               .application = application},
              link),
      testSetup(testSetupControlsOf(u), {link, model, model.Progress, s.scheduler, s.dialogs, guard, views, banner},
                {start, menu, events, events, reports, settings}),
      banner({u.Panel13, u.Label43}, s.scheduler, guard),
      clock(u.Edit12, s.scheduler, guard),
      menu(window.menuBar(), guard, link),
      configurations(u, s.dialogs, testSetup.standard,
                     {testSetup.harmonics, testSetup.flicker, *window.centralWidget()}),
      settings(s.scheduler, s.dialogs, link, configurations),
      snapshots(u, settings, views, *window.centralWidget()),
      reports(model, s.dialogs, guard, DataFolder, {snapshots, configurations, testSetup.manual, settings, printing}),
      printing(reports.Report, printerOf(s, ownPrinter), s.dialogs, DataFolder, snapshots),
      start({window.centralWidget(), u.Label82},
            {settings, configurations, clock, banner, link, model, testSetup.standard, reports, views, owner},
            s.scheduler, guard),
      views(displayControlsOf(window.centralWidget(), u),
            {model, link, s.scheduler, {start.Marks.TickBitmap, start.Marks.CrossBitmap, start.Marks.FillBitmap}},
            guard),
      classC(classCControlsOf(u), model, {start.Marks.TickBitmap, start.Marks.CrossBitmap, start.Marks.FillBitmap},
             link),
      shutDown(s.scheduler, s.dialogs, guard, link, settings, owner),
      events({model, reports, views, classC, testSetup.manual, snapshots}) {
  model.fillHarmonicTextsWithZero();
  link.setDialogParent(&window);
  reports.setDialogParent(&window);
  printing.screenDpi = window.logicalDpiX();
  for (platform::FileDialog* dialog : {&configurations.OpenDialog3, &configurations.SaveDialog3})
    dialog->setFolder(DataFolder);
}

}  // namespace app

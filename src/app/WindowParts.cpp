/*
 * Builds the window's parts in the order WindowParts declares them, each taking references to the
 * others. Parts declared later, such as the banner and the reply processor handed to the link, are
 * only stored until the body runs. A missing owner is replaced by a do-nothing owner, and a
 * missing printer by one the parts own. The body then finishes the set-up that needs every part
 * built.
 */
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

// One static NoOwner serves every window built without an owner; it keeps no state.
WindowOwner& ownerOf(const PlatformServices& services) {
  static NoOwner none;
  return services.owner ? *services.owner : none;
}

// ownPrinter is declared before printing, so it already exists when this assigns it during
// printing's construction.
platform::Printer& printerOf(const PlatformServices& services, std::unique_ptr<platform::Printer>& own) {
  if (services.printer) return *services.printer;
  own = std::make_unique<platform::QtPrinter>();
  return *own;
}

}  // namespace

// This list follows declaration order, but members are initialized in declaration order whatever
// the list says, so moving an entry here changes nothing while moving a member in the header does.
WindowParts::WindowParts(PlatformServices platformServices, QMainWindow& window, Ui::TKR5800form& form,
                         analyser::Application& application)
    : services(platformServices),
      owner(ownerOf(platformServices)),
      DataFolder(platform::dataFolder()),
      guard(platformServices.dialogs),
      link(platformServices.port, platformServices.scheduler, platformServices.dialogs, guard,
           {banner, replies, testSetup.standard}),
      captions(captionControlsOf(form)),
      testSettings(form.ComboBox1, form.RadioButton2, form.CheckBox2),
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
      testSetup(
          testSetupControlsOf(form),
          {link, model, model.Progress, platformServices.scheduler, platformServices.dialogs, guard, views, banner},
          {start, menu, events, events, reports, settings}),
      banner({form.Panel13, form.Label43}, platformServices.scheduler, guard),
      clock(form.Edit12, platformServices.scheduler, guard),
      menu(window.menuBar(), guard, link),
      configurations(form, platformServices.dialogs, testSetup.standard,
                     {testSetup.harmonics, testSetup.flicker, *window.centralWidget()}),
      settings(platformServices.scheduler, platformServices.dialogs, link, configurations),
      snapshots(form, settings, views, *window.centralWidget()),
      reports(model, platformServices.dialogs, guard, DataFolder,
              {snapshots, configurations, testSetup.manual, settings, printing}),
      printing(reports.Report, printerOf(platformServices, ownPrinter), platformServices.dialogs, DataFolder,
               snapshots),
      start({window.centralWidget(), form.Label82},
            {settings, configurations, clock, banner, link, model, testSetup.standard, reports, views, owner},
            platformServices.scheduler, guard),
      views(displayControlsOf(window.centralWidget(), form),
            {model,
             link,
             platformServices.scheduler,
             {start.Marks.TickBitmap, start.Marks.CrossBitmap, start.Marks.FillBitmap}},
            guard),
      classC(classCControlsOf(form), model, {start.Marks.TickBitmap, start.Marks.CrossBitmap, start.Marks.FillBitmap},
             link),
      shutDown(platformServices.scheduler, platformServices.dialogs, guard, link, settings, owner),
      events({model, reports, views, classC, testSetup.manual, snapshots}) {
  // Runs after every member exists, so calls between the parts are allowed from here on.
  model.fillHarmonicTextsWithZero();
  link.setDialogParent(&window);
  reports.setDialogParent(&window);
  printing.screenDpi = window.logicalDpiX();
  for (platform::FileDialog* dialog : {&configurations.OpenDialog3, &configurations.SaveDialog3})
    dialog->setFolder(DataFolder);
}

}  // namespace app

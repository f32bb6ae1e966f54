#pragma once
// The program's parts as the main window holds them: built in the order they use each other,
// each handed the references it needs (see the README's wiring rule). Nothing here has logic
// of its own; the window builds it over its form, and a test reaches what the window built
// through it.

#include "analyser/MeasurementModel.h"
#include "analyser/ReplyHosts.h"
#include "analyser/ReplyProcessor.h"
#include "app/CaptionBinding.h"
#include "app/Clock.h"
#include "app/ConfigurationFiles.h"
#include "app/MainMenu.h"
#include "app/MessageBanner.h"
#include "app/ReportSnapshots.h"
#include "app/SettingsStore.h"
#include "app/ShutDown.h"
#include "app/StartUp.h"
#include "app/TestEvents.h"
#include "app/WindowOwner.h"
#include "controls/ChosenSettings.h"
#include "display/ClassCTables.h"
#include "display/DisplayViews.h"
#include "link/SerialLink.h"
#include "platform/ComPort.h"
#include "platform/Dialogs.h"
#include "platform/EventGuard.h"
#include "platform/Printer.h"
#include "platform/Scheduler.h"
#include "report/ReportPrinting.h"
#include "report/ReportSession.h"
#include "testctl/TestSetup.h"

#include <QString>

#include <memory>

class QMainWindow;
namespace Ui {
class TKR5800form;
}

namespace app {

struct PlatformServices {
  platform::Scheduler& scheduler;
  platform::ComPort& port;
  platform::Dialogs& dialogs;
  platform::Printer* printer = nullptr;  // none: the window prints on the system's printer
  WindowOwner* owner = nullptr;          // none: the splash and the program's end are nobody's
};

// The parts are handed to each other by reference as they are built, some before their turn
// comes (the display views, whose mark bitmaps start-up loads; the printing, whose report the
// session holds; the parts the reply processor and the link report to); none calls another
// until the window is built.
struct WindowParts {
  // window: the main window, the dialogs' parent; form: its controls, set up on its client area.
  WindowParts(PlatformServices platformServices, QMainWindow& window, Ui::TKR5800form& form,
              analyser::Application& application);

  PlatformServices services;
  WindowOwner& owner;
  // Every file dialog starts here, on the name last chosen in it.
  const QString DataFolder;
  platform::EventGuard guard;
  analyser::MeasurementModel model;
  seriallink::SerialLink link;
  CaptionBinding captions;
  controls::ChosenTestSettings testSettings;
  analyser::ReplyProcessor replies;
  testctl::TestSetup testSetup;
  MessageBanner banner;
  Clock clock;
  MainMenu menu;
  ConfigurationFiles configurations;
  SettingsStore settings;
  ReportSnapshots snapshots;
  report::ReportSession reports;
  std::unique_ptr<platform::Printer> ownPrinter;  // when none was given
  report::ReportPrinting printing;
  StartUp start;
  display::DisplayViews views;
  display::ClassCTables classC;
  ShutDown shutDown;
  TestEvents events;
};

}  // namespace app

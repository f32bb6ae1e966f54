#pragma once
// The main window: the composition root. It owns the controls (named as the program names
// them) and the link; its event handlers are thin entry points into the
// subsystems. Platform services come from outside, so tests run the same window on
// virtual time, a fake port and scripted dialogs.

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

#include <QByteArray>
#include <QImage>
#include <QMainWindow>

#include <array>
#include <functional>

#include <memory>

class QAction;
class QCloseEvent;
class QLabel;
class QFrame;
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

// The window answers only for the application itself; every other interface is answered by
// the part that does the work, and TestEvents is where one event reaches several parts.
class TKR5800form : public QMainWindow, public analyser::Application {
  Q_OBJECT
public:
  explicit TKR5800form(PlatformServices services, QWidget* parent = nullptr);
  ~TKR5800form() override;

  // analyser::Application
  bool showFirmwareTooOld(const QString& text) override;
  void terminateApplication() override;

  // Menu handlers.
  void Exit1Click() { close(); }
  // A termination signal, or the window destroyed from outside: closes the window as its
  // close box does, but shows nothing; a second one while the close runs ends the program.
  void terminate();
  // The display went away and the process is exiting: the close's save and goodbye, now.
  void displayLost() { shutDown_.displayLost(); }
  void Connection1Click();
  void reconClick();
  void About1Click();

  // Each time the window becomes active again.
  void FormActivate();

  seriallink::SerialLink& link() { return link_; }
  const platform::EventGuard& guard() const { return guard_; }
  QLabel* Panel13() const;
  QLabel* Label43() const;
  MessageBanner& banner() { return banner_; }
  MainMenu& menu() { return menu_; }
  SettingsStore& settings() { return settings_; }
  ConfigurationFiles& configurations() { return configurations_; }
  report::ReportSession& reports() { return reports_; }
  StartUp& start() { return startUp_; }
  display::DisplayViews& views() { return views_; }
  Ui::TKR5800form& controls() { return *ui_; }
  analyser::MeasurementModel& model() { return model_; }
  analyser::ReplyProcessor& replies() { return replies_; }
  testctl::TestSetup& testSetup() { return testSetup_; }
  TestEvents& events() { return testEvents_; }
  QAction* menuItem(const QString& name) const { return menu_.menuItem(name); }

  // Every file dialog starts here, on the name last chosen in it.
  const QString DataFolder;

protected:
  void closeEvent(QCloseEvent* event) override;
  void changeEvent(QEvent* event) override;

private:
  void connectMenu();
  Ui::TKR5800form& setUpControls();

  // The parts are handed to each other by reference as they are built, some before their
  // turn comes (the display views, whose marks start-up loads; the printing, whose report the
  // session holds); none calls another until the window is built.
  PlatformServices services_;
  WindowOwner& owner_;
  platform::EventGuard guard_;
  std::unique_ptr<Ui::TKR5800form> ui_;
  analyser::MeasurementModel model_;
  seriallink::SerialLink link_;
  CaptionBinding captions_;
  controls::ChosenTestSettings testSettings_;
  analyser::ReplyProcessor replies_;
  testctl::TestSetup testSetup_;
  MessageBanner banner_;
  Clock clock_;
  MainMenu menu_;
  ConfigurationFiles configurations_;
  SettingsStore settings_;
  ReportSnapshots snapshots_;
  report::ReportSession reports_;
  std::unique_ptr<platform::Printer> ownPrinter_;  // when none was given
  report::ReportPrinting printing_;
  StartUp startUp_;
  display::DisplayViews views_;
  display::ClassCTables classC_;
  ShutDown shutDown_;
  TestEvents testEvents_;
};

}  // namespace app

#pragma once
// The main window: the composition root. It owns the controls (named as the program names
// them) and the parts built over them (WindowParts); its event handlers are thin entry points
// into the subsystems. Platform services come from outside, so tests run the same window on
// virtual time, a fake port and scripted dialogs.

#include "analyser/ReplyHosts.h"
#include "app/WindowParts.h"

#include <QMainWindow>

#include <memory>

class QCloseEvent;
namespace Ui {
class TKR5800form;
}

namespace app {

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
  void displayLost() { parts_->shutDown.displayLost(); }
  void Connection1Click();
  void reconClick();
  void About1Click();

  // Each time the window becomes active again.
  void FormActivate();

  // The parts the window built: what a test reaches.
  WindowParts& parts() { return *parts_; }
  Ui::TKR5800form& controls() { return *ui_; }
  const Ui::TKR5800form& controls() const { return *ui_; }

protected:
  void closeEvent(QCloseEvent* event) override;
  void changeEvent(QEvent* event) override;

private:
  void connectMenu();

  std::unique_ptr<Ui::TKR5800form> ui_;
  std::unique_ptr<WindowParts> parts_;
};

}  // namespace app

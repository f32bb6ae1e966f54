/*
 * Builds the main window and routes its events. The constructor makes the form's controls on a new
 * client widget first, then builds WindowParts over the window, those controls and the platform
 * services, then fixes the window's size and hangs every menu handler on its item by name.
 * Activation, close requests and menu clicks are passed on to the parts, and activation runs
 * through the parts' event guard.
 */
#include "app/KR5800main.h"

#include "app/About.h"
#include "link/connect.h"
#include "platform/SingleLineText.h"
#include "ui_KR5800main.h"

#include <QApplication>
#include <QCloseEvent>
#include <QEvent>
#include <QLayout>
#include <QLocale>
#include <QMenuBar>
#include <QMessageBox>
#include <QPalette>

#include <exception>

namespace app {
namespace {

// The form's controls, laid out on the window's client area.
std::unique_ptr<Ui::TKR5800form> formOn(QMainWindow& window) {
  auto form = std::make_unique<Ui::TKR5800form>();
  // The client widget has the window as its parent, so Qt deletes it with the window, while the
  // generated form object is held only by the returned unique_ptr.
  auto* client = new QWidget(&window);
  form->setupUi(client);
  window.setCentralWidget(client);
  return form;
}

}  // namespace

// ui_ is declared before parts_, so formOn has run by the time WindowParts is built; with the
// declarations swapped, *ui_ would dereference an empty pointer.
TKR5800form::TKR5800form(PlatformServices services, QWidget* parent)
    : QMainWindow(parent), ui_(formOn(*this)), parts_(std::make_unique<WindowParts>(services, *this, *ui_, *this)) {
  QWidget* client = centralWidget();
  // The layout's SetFixedSize makes the window take its size from this fixed client, 1020 by 693,
  // so the window cannot be resized.
  client->setFixedSize(1020, 693);
  setWindowTitle(client->windowTitle());
  layout()->setSizeConstraint(QLayout::SetFixedSize);  // fixed single border
  ui_->ComboBox1->setCurrentIndex(-1);                 // no standard until a configuration sets one
  platform::keepLineEditsSingleLine(*this);
  // Runs last because every handler reaches into parts_, which must exist by now.
  connectMenu();
}

TKR5800form::~TKR5800form() = default;

void TKR5800form::FormActivate() {
  // Panel1 and Panel2 are both put at (8, 264), so they share one place.
  ui_->Panel1->move(8, 264);
  ui_->Panel2->move(8, 264);
  QPalette palette = ui_->Panel7->palette();
  palette.setColor(QPalette::Window, Qt::red);
  ui_->Panel7->setPalette(palette);
}

void TKR5800form::changeEvent(QEvent* event) {
  // Only the change that makes the window active runs FormActivate; losing activation does nothing
  // here, and the base class sees every change.
  if (event->type() == QEvent::ActivationChange && isActiveWindow()) parts_->guard.run([this] { FormActivate(); });
  QMainWindow::changeEvent(event);
}

void TKR5800form::closeEvent(QCloseEvent* event) {
  parts_->shutDown.FormCloseQuery();
  // The close is always accepted; FormCloseQuery runs first, before the window goes.
  event->accept();
}

void TKR5800form::terminate() {
  WindowParts& p = *parts_;
  // Marked unattended before anything else, so the close that follows shows no dialogs.
  p.shutDown.unattended();
  if (p.shutDown.closing()) p.shutDown.FormCloseQuery();
  else close();
}

void TKR5800form::Connection1Click() {
  WindowParts& p = *parts_;
  // The connection dialog works on the live link and report number; the settings are saved however
  // it was closed.
  seriallink::TConnectform form(p.link, p.settings.ReportNumber, p.guard, this);
  p.services.dialogs.execDialog(form);
  p.settings.SaveSettings();
}

void TKR5800form::reconClick() { parts_->link.showNoResponseDialog(); }

void TKR5800form::About1Click() {
  TAboutBox box(this);
  parts_->services.dialogs.execDialog(box);
}

void TKR5800form::connectMenu() {
  WindowParts& p = *parts_;
  // Each name must match an action's object name in MainMenu, or OnClick finds no action;
  // PrinterFont1 and ReportFont1 both open the same font chooser.
  const std::pair<const char*, std::function<void()>> handlers[] = {
      {"Exit1", [this] { Exit1Click(); }},
      {"Connection1", [this] { Connection1Click(); }},
      {"recon", [this] { reconClick(); }},
      {"About1", [this] { About1Click(); }},
      {"SaveCurrentConfiguration1", [&p] { p.configurations.SaveCurrentConfiguration1Click(); }},
      {"LoadConfiguration1", [&p] { p.configurations.LoadConfiguration1Click(); }},
      {"RestoreDefaultSettings1", [&p] { p.configurations.RestoreDefaultSettings1Click(); }},
      {"SaveTXT", [&p] { p.reports.SaveTXTClick(); }},
      {"SaveCSV", [&p] { p.reports.SaveCSVClick(); }},
      {"ReCallReport1", [&p] { p.reports.ReCallReport1Click(); }},
      {"pview", [&p] { p.reports.pviewClick(); }},
      {"Preport", [&p] { p.printing.PreportClick(); }},
      {"printpsq", [&p] { p.printing.printpsqClick(); }},
      {"PrintCurrentGraphic1", [&p] { p.printing.PrintCurrentGraphic1Click(); }},
      {"PrintSetup1", [&p] { p.printing.PrintSetup1Click(); }},
      {"PrinterFont1", [&p] { p.settings.chooseFont(); }},
      {"Screendump1", [&p] { p.printing.Screendump1Click(); }},
      {"ReportFont1", [&p] { p.settings.chooseFont(); }}};
  for (const auto& [name, handler] : handlers) p.menu.OnClick(name, handler);
  // Sets Re-Connect's visibility from the start, before any menu has been opened.
  p.menu.updateItems();
}

bool TKR5800form::showFirmwareTooOld(const QString& text) { return parts_->services.dialogs.showInformation(text); }

// Ends the event loop, so the application exits once control returns to it.
void TKR5800form::terminateApplication() { QCoreApplication::quit(); }

}  // namespace app

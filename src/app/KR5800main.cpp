#include "app/KR5800main.h"

#include "app/About.h"
#include "app/FormControls.h"
#include "link/AnalyserCommand.h"
#include "link/connect.h"
#include "platform/Folders.h"
#include "platform/QtPrinter.h"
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

TKR5800form::TKR5800form(PlatformServices services, QWidget* parent)
    : QMainWindow(parent),
      DataFolder(platform::dataFolder()),
      services_(services),
      owner_(ownerOf(services)),
      guard_(services.dialogs),
      ui_(std::make_unique<Ui::TKR5800form>()),
      link_(services.port, services.scheduler, services.dialogs, guard_, {banner_, replies_, testSetup_.standard}),
      captions_(captionControlsOf(setUpControls())),
      testSettings_(ui_->ComboBox1, ui_->RadioButton2, ui_->CheckBox2),
      replies_(model_,
               {.readings = captions_,
                .banner = banner_,
                .settings = testSettings_,
                .display = views_,
                .report = reports_,
                .blocks = testEvents_,
                .manualSwitching = testSetup_.manual,
                .application = *this},
               link_),
      testSetup_(testSetupControlsOf(*ui_),
                 {link_, model_, model_.Progress, services.scheduler, services.dialogs, guard_, views_, banner_},
                 {startUp_, menu_, testEvents_, testEvents_, reports_, settings_}),
      banner_({ui_->Panel13, ui_->Label43}, services.scheduler, guard_),
      clock_(ui_->Edit12, services.scheduler, guard_),
      menu_(menuBar(), guard_, link_),
      configurations_(*ui_, services.dialogs, testSetup_.standard,
                      {testSetup_.harmonics, testSetup_.flicker, *centralWidget()}),
      settings_(services.scheduler, services.dialogs, link_, configurations_),
      snapshots_(*ui_, settings_, views_, *centralWidget()),
      reports_(model_, services.dialogs, guard_, DataFolder,
               {snapshots_, configurations_, testSetup_.manual, settings_, printing_}),
      printing_(reports_.Report, printerOf(services, ownPrinter_), services.dialogs, DataFolder, snapshots_),
      startUp_(
          {centralWidget(), ui_->Label82},
          {settings_, configurations_, clock_, banner_, link_, model_, testSetup_.standard, reports_, views_, owner_},
          services.scheduler, guard_),
      views_(displayControlsOf(centralWidget(), *ui_),
             {model_,
              link_,
              services.scheduler,
              {startUp_.Marks.TickBitmap, startUp_.Marks.CrossBitmap, startUp_.Marks.FillBitmap}},
             guard_),
      classC_(classCControlsOf(*ui_), model_,
              {startUp_.Marks.TickBitmap, startUp_.Marks.CrossBitmap, startUp_.Marks.FillBitmap}, link_),
      shutDown_(services.scheduler, services.dialogs, guard_, link_, settings_, owner_),
      testEvents_({model_, reports_, views_, classC_, testSetup_.manual, snapshots_}) {
  QWidget* client = centralWidget();
  client->setFixedSize(1020, 693);
  setWindowTitle(client->windowTitle());
  layout()->setSizeConstraint(QLayout::SetFixedSize);  // fixed single border
  ui_->ComboBox1->setCurrentIndex(-1);                 // no standard until a configuration sets one
  model_.fillHarmonicTextsWithZero();
  link_.setDialogParent(this);
  for (platform::FileDialog* dialog : {&configurations_.OpenDialog3, &configurations_.SaveDialog3})
    dialog->setFolder(DataFolder);
  platform::keepLineEditsSingleLine(*this);

  reports_.setDialogParent(this);
  printing_.screenDpi = logicalDpiX();
  connectMenu();
}

TKR5800form::~TKR5800form() = default;

QLabel* TKR5800form::Panel13() const { return ui_->Panel13; }
QLabel* TKR5800form::Label43() const { return ui_->Label43; }

void TKR5800form::FormActivate() {
  ui_->Panel1->move(8, 264);
  ui_->Panel2->move(8, 264);
  QPalette palette = ui_->Panel7->palette();
  palette.setColor(QPalette::Window, Qt::red);
  ui_->Panel7->setPalette(palette);
}

void TKR5800form::changeEvent(QEvent* event) {
  if (event->type() == QEvent::ActivationChange && isActiveWindow()) guard_.run([this] { FormActivate(); });
  QMainWindow::changeEvent(event);
}

void TKR5800form::closeEvent(QCloseEvent* event) {
  shutDown_.FormCloseQuery();
  event->accept();
}

void TKR5800form::terminate() {
  shutDown_.unattended();
  if (shutDown_.closing()) shutDown_.FormCloseQuery();
  else close();
}

void TKR5800form::Connection1Click() {
  seriallink::TConnectform form(link_, settings_.ReportNumber, guard_, this);
  services_.dialogs.execDialog(form);
  settings_.SaveSettings();
}

void TKR5800form::reconClick() { link_.showNoResponseDialog(); }

void TKR5800form::About1Click() {
  TAboutBox box(this);
  services_.dialogs.execDialog(box);
}

void TKR5800form::connectMenu() {
  const std::pair<const char*, std::function<void()>> handlers[] = {
      {"Exit1", [this] { Exit1Click(); }},
      {"Connection1", [this] { Connection1Click(); }},
      {"recon", [this] { reconClick(); }},
      {"About1", [this] { About1Click(); }},
      {"SaveCurrentConfiguration1", [this] { configurations_.SaveCurrentConfiguration1Click(); }},
      {"LoadConfiguration1", [this] { configurations_.LoadConfiguration1Click(); }},
      {"RestoreDefaultSettings1", [this] { configurations_.RestoreDefaultSettings1Click(); }},
      {"SaveTXT", [this] { reports_.SaveTXTClick(); }},
      {"SaveCSV", [this] { reports_.SaveCSVClick(); }},
      {"ReCallReport1", [this] { reports_.ReCallReport1Click(); }},
      {"pview", [this] { reports_.pviewClick(); }},
      {"Preport", [this] { printing_.PreportClick(); }},
      {"printpsq", [this] { printing_.printpsqClick(); }},
      {"PrintCurrentGraphic1", [this] { printing_.PrintCurrentGraphic1Click(); }},
      {"PrintSetup1", [this] { printing_.PrintSetup1Click(); }},
      {"PrinterFont1", [this] { settings_.chooseFont(); }},
      {"Screendump1", [this] { printing_.Screendump1Click(); }},
      {"ReportFont1", [this] { settings_.chooseFont(); }}};
  for (const auto& [name, handler] : handlers) menu_.OnClick(name, handler);
  menu_.updateItems();
}

Ui::TKR5800form& TKR5800form::setUpControls() {
  auto* client = new QWidget(this);
  ui_->setupUi(client);
  setCentralWidget(client);
  return *ui_;
}

bool TKR5800form::showFirmwareTooOld(const QString& text) { return services_.dialogs.showInformation(text); }

void TKR5800form::terminateApplication() { QCoreApplication::quit(); }

}  // namespace app

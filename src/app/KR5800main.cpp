#include "app/KR5800main.h"

#include "app/About.h"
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

testctl::StandardLayoutControls StandardLayoutOf(Ui::TKR5800form& u) {
  return {u.ComboBox1,   u.Panel1,  u.Panel2,  u.Panel9,  u.Panel11, u.RadioGroup1,
          u.RadioGroup2, u.Button5, u.Button8, u.Button9, u.Button6, u.Button7};
}

// Each part of test set-up and control gets the controls it uses.
testctl::TestSetup::Controls TestSetupControls(Ui::TKR5800form& u) {
  return {
      .readings = {.ComboBox1 = u.ComboBox1, .RadioGroup1 = u.RadioGroup1, .RadioGroup2 = u.RadioGroup2},
      .sender = {.ComboBox1 = u.ComboBox1,
                 .ComboBox3 = u.ComboBox3,
                 .ComboBox8 = u.ComboBox8,
                 .CheckBox1 = u.CheckBox1,
                 .Edit14 = u.Edit14,
                 .Edit15 = u.Edit15,
                 .CheckBox2 = u.CheckBox2,
                 .Edit5 = u.Edit5,
                 .CheckBox9 = u.CheckBox9,
                 .Edit6 = u.Edit6,
                 .Edit3 = u.Edit3,
                 .ComboBox7 = u.ComboBox7,
                 .CheckBox4 = u.CheckBox4,
                 .ComboBox4 = u.ComboBox4,
                 .ComboBox2 = u.ComboBox2,
                 .Edit2 = u.Edit2,
                 .ComboBox5 = u.ComboBox5,
                 .CheckBox5 = u.CheckBox5,
                 .RadioGroup11 = u.RadioGroup11,
                 .ComboBox6 = u.ComboBox6,
                 .Edit13 = u.Edit13,
                 .RadioGroup5 = u.RadioGroup5},
      .harmonics = {.layout = StandardLayoutOf(u),
                    .ComboBox3 = u.ComboBox3,
                    .ComboBox4 = u.ComboBox4,
                    .ComboBox8 = u.ComboBox8,
                    .CheckBox4 = u.CheckBox4,
                    .Panel10 = u.Panel10,
                    .ComboBox7 = u.ComboBox7,
                    .Panel3 = u.Panel3,
                    .Edit14 = u.Edit14,
                    .Label69 = u.Label69,
                    .Edit15 = u.Edit15,
                    .Label70 = u.Label70,
                    .CheckBox1 = u.CheckBox1,
                    .Panel4 = u.Panel4,
                    .Label55 = u.Label55,
                    .Edit5 = u.Edit5,
                    .Edit3 = u.Edit3,
                    .Label44 = u.Label44,
                    .CheckBox2 = u.CheckBox2,
                    .Panel14 = u.Panel14,
                    .Label95 = u.Label95,
                    .Edit6 = u.Edit6,
                    .Label90 = u.Label90,
                    .CheckBox9 = u.CheckBox9,
                    .firstvalue = u.firstvalue},
      .flicker = {.layout = StandardLayoutOf(u),
                  .Edit7 = u.Edit7,
                  .GroupBox1 = u.GroupBox1,
                  .RadioButton1 = u.RadioButton1,
                  .RadioButton2 = u.RadioButton2,
                  .CheckBox3 = u.CheckBox3,
                  .CheckBox6 = u.CheckBox6,
                  .Label72 = u.Label72,
                  .Label74 = u.Label74,
                  .ComboBox2 = u.ComboBox2,
                  .Label37 = u.Label37,
                  .Label39 = u.Label39,
                  .Edit2 = u.Edit2,
                  .Label60 = u.Label60,
                  .Label32 = u.Label32,
                  .ComboBox5 = u.ComboBox5,
                  .Label71 = u.Label71,
                  .Edit1 = u.Edit1,
                  .Label48 = u.Label48,
                  .Label47 = u.Label47,
                  .CheckBox5 = u.CheckBox5,
                  .RadioGroup11 = u.RadioGroup11,
                  .Label23 = u.Label23,
                  .ComboBox6 = u.ComboBox6},
      .range = {.Button6 = u.Button6, .Button7 = u.Button7, .Button9 = u.Button9},
      .standard = {.ComboBox1 = u.ComboBox1,
                   .ComboBox6 = u.ComboBox6,
                   .RadioGroup1 = u.RadioGroup1,
                   .RadioGroup2 = u.RadioGroup2,
                   .Edit7 = u.Edit7,
                   .CheckBox5 = u.CheckBox5,
                   .RadioButton1 = u.RadioButton1,
                   .Button5 = u.Button5},
      .run = {.ComboBox1 = u.ComboBox1,
              .Button5 = u.Button5,
              .Button2 = u.Button2,
              .Button13 = u.Button13,
              .Button1 = u.Button1,
              .Button4 = u.Button4,
              .Edit7 = u.Edit7,
              .Edit1 = u.Edit1,
              .RadioButton2 = u.RadioButton2,
              .Panel1 = u.Panel1,
              .Panel2 = u.Panel2,
              .RadioGroup1 = u.RadioGroup1,
              .RadioGroup2 = u.RadioGroup2},
      .manual = {.ComboBox1 = u.ComboBox1,
                 .RadioButton2 = u.RadioButton2,
                 .Button5 = u.Button5,
                 .Button8 = u.Button8,
                 .StringGrid1 = u.StringGrid1,
                 .Label12 = u.Label12},
  };
}

display::DisplayControls DisplayControlsOf(QWidget* client, Ui::TKR5800form& u) {
  return {.client = client,
          .Bevel1 = u.Bevel1,
          .Bevel10 = u.Bevel10,
          .ComboBox1 = u.ComboBox1,
          .ComboBox3 = u.ComboBox3,
          .ComboBox8 = u.ComboBox8,
          .RadioGroup1 = u.RadioGroup1,
          .RadioGroup2 = u.RadioGroup2,
          .DrawGrid1 = u.DrawGrid1,
          .DrawGrid4 = u.DrawGrid4,
          .Panel8 = u.Panel8,
          .Panel12 = u.Panel12,
          .StringGrid1 = u.StringGrid1,
          .Panel16 = u.Panel16,
          .StringGrid2 = u.StringGrid2,
          .StringGrid3 = u.StringGrid3,
          .CheckBox7 = u.CheckBox7,
          .Button10 = u.Button10,
          .Button11 = u.Button11,
          .Button12 = u.Button12,
          .Label20 = u.Label20,
          .Label85 = u.Label85,
          .Label94 = u.Label94};
}

display::ClassCControls ClassCControlsOf(Ui::TKR5800form& u) {
  return {.Label19 = u.Label19,
          .Label22 = u.Label22,
          .Label28 = u.Label28,
          .Label35 = u.Label35,
          .Label29 = u.Label29,
          .DrawGrid2 = u.DrawGrid2,
          .DrawGrid3 = u.DrawGrid3,
          .DrawGrid4 = u.DrawGrid4,
          .StringGrid5 = u.StringGrid5};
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
      guard_(services.dialogs),
      ui_(std::make_unique<Ui::TKR5800form>()),
      link_(services.port, services.scheduler, services.dialogs, guard_, *this),
      captions_(captionControlsOf(SetUpControls())),
      replies_(model_,
               {.readings = captions_,
                .banner = *this,
                .settings = *this,
                .display = *this,
                .report = *this,
                .blocks = *this,
                .manualSwitching = *this,
                .application = *this},
               [this](const QByteArray& cmd) { link_.SendCommand(cmd); }),
      testSetup_(TestSetupControls(*ui_), {link_, model_, replies_, services.scheduler, services.dialogs, guard_},
                 {*this, *this, *this, *this, *this, *this}),
      banner_({ui_->Panel13, ui_->Label43}, services.scheduler, guard_),
      clock_(ui_->Edit12, services.scheduler, guard_),
      menu_(menuBar(), guard_),
      settings_(services.scheduler, services.dialogs, link_),
      configurations_(*ui_, services.dialogs),
      snapshots_(*ui_, settings_),
      reports_(model_, services.dialogs, guard_, DataFolder),
      printing_(reports_.Report, printerOf(services, ownPrinter_), services.dialogs, DataFolder),
      startUp_({centralWidget(), ui_->Label82}, {settings_, configurations_, clock_, banner_, link_, model_},
               services.scheduler, guard_),
      views_(DisplayControlsOf(centralWidget(), *ui_),
             {model_,
              link_,
              services.scheduler,
              {startUp_.Marks.TickBitmap, startUp_.Marks.CrossBitmap, startUp_.Marks.FillBitmap}},
             guard_),
      classC_(ClassCControlsOf(*ui_), model_,
              {startUp_.Marks.TickBitmap, startUp_.Marks.CrossBitmap, startUp_.Marks.FillBitmap}),
      shutDown_(services.scheduler, services.dialogs, guard_, link_) {
  QWidget* client = centralWidget();
  client->setFixedSize(1020, 693);
  setWindowTitle(client->windowTitle());
  layout()->setSizeConstraint(QLayout::SetFixedSize);  // fixed single border
  ui_->ComboBox1->setCurrentIndex(-1);                 // no standard until a configuration sets one
  ui_->ComboBox4->clear();
  ui_->ComboBox4->addItems({QStringLiteral("EN61000-4-7:1993"), QStringLiteral("EN61000-4-7:2002")});
  ui_->ComboBox4->setCurrentIndex(-1);
  model_.FillHarmonicTextsWithZero();
  link_.SetDialogParent(this);
  for (platform::FileDialog* dialog : {&configurations_.OpenDialog3, &configurations_.SaveDialog3})
    dialog->setFolder(DataFolder);
  platform::keepLineEditsSingleLine(*this);

  settings_.writeStartupConfiguration = [this] {
    return configurations_.WriteConfigFile(QStringLiteral("startup.KRC"));
  };
  configurations_.resetMeasurementMode = [this] { ResetMeasurementMode(); };
  configurations_.applyHarmonicsLayout = [this] { testSetup_.harmonics.ApplyHarmonicsSettings(); };
  configurations_.applyFlickerLayout = [this] { testSetup_.flicker.ApplyFlickerSettings(); };
  configurations_.repaint = [this] { centralWidget()->update(); };
  startUp_.noteStartTime = [this] { reports_.TestStartTime = QDateTime::currentDateTime(); };
  startUp_.resetMeasurementMode = [this] { ResetMeasurementMode(); };
  startUp_.closeSplash = [this] {
    if (CloseSplash) CloseSplash();
  };
  startUp_.writeFlickerHeadings = [this] { views_.WriteFlickerHeadings(); };
  startUp_.parkGridSelections = [this] { views_.ParkGridSelections(); };
  startUp_.setUpDisplay = [this] { views_.StartUpDisplay(); };
  classC_.tablesInView = [this] { return snapshots_.classCTableShown(); };
  classC_.settings = [this] { return snapshots_.classCSettings(); };
  classC_.connected = [this] { return link_.Connected; };
  shutDown_.saveSettings = [this] { settings_.WriteSettings(); };
  shutDown_.onClosed = [this] {
    if (OnClosed) OnClosed();
  };
  WireReports();
  WirePrinting();
  ConnectMenu();
}

TKR5800form::~TKR5800form() = default;

void TKR5800form::WireReports() {
  reports_.SetDialogParent(this);
  reports_.standard = [this] { return snapshots_.standard(); };
  reports_.header = [this] { return snapshots_.header(); };
  reports_.testedOn = [this] { return snapshots_.testedOn(); };
  reports_.harmonicsSummary = [this] { return snapshots_.harmonicsSummary(); };
  reports_.flickerSettings = [this] { return snapshots_.flickerSettings(); };
  reports_.choice = [this] { return snapshots_.choice(); };
  reports_.classCTableShown = [this] { return snapshots_.classCTableShown(); };
  reports_.reportFont = [this] { return snapshots_.reportFont(); };
  reports_.supplyNominals = [this] { return snapshots_.supplyNominals(); };
  reports_.saveConfiguration = [this](const QString& path) { configurations_.SaveConfigFile(path); };
  reports_.writeConfiguration = [this](const QString& path, const QByteArray& configuration) {
    configurations_.SaveConfigFile(path, configuration);
  };
  reports_.readConfiguration = [](const QString& path) { return ConfigurationReader::readFile(path); };
  reports_.loadConfiguration = [this](const std::optional<QByteArray>& configuration) {
    configurations_.LoadConfiguration(configuration);
  };
  reports_.reportSaved = [this] { testSetup_.manual.ReportSaved(); };
  reports_.printReport = [this] { printing_.PrintReport(); };
  reports_.chooseFont = [this] { settings_.ChooseFont(); };
}

void TKR5800form::WirePrinting() {
  printing_.choice = [this] { return snapshots_.choice(); };
  printing_.reportFont = [this] { return snapshots_.reportFont(); };
  printing_.currentGraphic = [this] { return views_.Graph().image; };
  printing_.graphicDetails = [this] { return snapshots_.graphicDetails(); };
  printing_.windowImage = [this] { return centralWidget()->grab().toImage(); };
  printing_.screenDpi = logicalDpiX();
}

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

void TKR5800form::Terminate() {
  if (shutDown_.Closing()) shutDown_.FormCloseQuery();
  else close();
}

void TKR5800form::Connection1Click() {
  analyser::TConnectform form(link_, settings_.ReportNumber, guard_, this);
  services_.dialogs.execDialog(form);
  SaveSettings();
}

void TKR5800form::reconClick() { link_.ShowNoResponseDialog(); }

void TKR5800form::About1Click() {
  TAboutBox box(this);
  services_.dialogs.execDialog(box);
}

void TKR5800form::ConnectMenu() {
  // Re-Connect shows only while the analyser is silent; a menu item is seen only in its open menu.
  menu_.onOpen = [this] { menu_.ShowReconnect(!link_.Connected); };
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
      {"PrinterFont1", [this] { settings_.ChooseFont(); }},
      {"Screendump1", [this] { printing_.Screendump1Click(); }},
      {"ReportFont1", [this] { settings_.ChooseFont(); }}};
  for (const auto& [name, handler] : handlers) menu_.OnClick(name, handler);
  menu_.onOpen();
}

void TKR5800form::ShowMessagePanel(const QString& Msg) { banner_.ShowMessagePanel(Msg); }

void TKR5800form::ProcessAnalyserReply(const QByteArray& ReplyLine) { replies_.ProcessAnalyserReply(ReplyLine); }

void TKR5800form::ResetMeasurementMode() { testSetup_.standard.ResetMeasurementMode(); }

void TKR5800form::FlickerBlockStored() {
  reports_.FlickerBlockStored();
  views_.FlickerBlockDone(reports_.Report.VoltageFluctuationScreenLines, ui_->CheckBox5->isChecked());
}

void TKR5800form::ClearAllResults() {
  model_.ClearAllResults();
  reports_.ClearResultLines();
  NewTest();
}

Ui::TKR5800form& TKR5800form::SetUpControls() {
  auto* client = new QWidget(this);
  ui_->setupUi(client);
  setCentralWidget(client);
  return *ui_;
}

void TKR5800form::SetReportItemsEnabled(bool enabled) { menu_.SetReportItemsEnabled(enabled); }

void TKR5800form::HideMessagePanel() { banner_.HideMessagePanel(); }

analyser::Standard TKR5800form::MeasurementStandard() const {
  return analyser::StandardOfIndex(ui_->ComboBox1->currentIndex());
}

bool TKR5800form::ManualSwitching() const { return ui_->RadioButton2->isChecked(); }

bool TKR5800form::ClassDBasisAutomatic() const { return ui_->CheckBox2->isChecked(); }

void TKR5800form::SetHarmonicsView(int index) { ui_->RadioGroup1->setItemIndex(index); }

void TKR5800form::SetFlickerView(int index) { ui_->RadioGroup2->setItemIndex(index); }

bool TKR5800form::ShowFirmwareTooOld(const QString& text) { return services_.dialogs.showInformation(text); }

void TKR5800form::TerminateApplication() { QCoreApplication::quit(); }

}  // namespace app

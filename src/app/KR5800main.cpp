#include "app/KR5800main.h"

#include "link/AnalyserCommand.h"
#include "link/connect.h"
#include "app/About.h"
#include "platform/Folders.h"
#include "platform/SingleLineText.h"
#include "ui_KR5800main.h"

#include <QApplication>
#include <QCloseEvent>
#include <QEvent>
#include <QMenuBar>
#include <QLayout>
#include <QLocale>
#include <QMessageBox>
#include <QPalette>

#include <exception>

namespace app {

TKR5800form::TKR5800form(PlatformServices services, QWidget* parent)
    : QMainWindow(parent),
      DataFolder(platform::dataFolder()),
      services_(services),
      guard_(services.dialogs),
      ui_(std::make_unique<Ui::TKR5800form>()),
      link_(services.port, services.scheduler, services.dialogs, guard_, *this),
      captions_(captionControlsOf(SetUpControls())),
      replies_(model_,
               {.readings = captions_, .banner = *this, .settings = *this, .display = *this, .report = *this,
                .blocks = *this, .manualSwitching = *this, .application = *this},
               [this](const QByteArray& cmd) { link_.SendCommand(cmd); }),
      testControl_(*ui_, link_, model_, replies_, services.scheduler, guard_, *this),
      banner_({ui_->Panel13, ui_->Label43}, services.scheduler, guard_),
      clock_(ui_->Edit12, services.scheduler, guard_),
      menu_(menuBar(), guard_),
      settings_(services.scheduler, services.dialogs, link_),
      configurations_(*ui_, services.dialogs),
      snapshots_(*ui_, settings_),
      reports_(model_, services.dialogs, guard_, DataFolder),
      startUp_({centralWidget(), ui_->RadioGroup1, ui_->Label82},
               {settings_, configurations_, clock_, banner_, link_, model_}, services.scheduler, guard_),
      shutDown_(services.scheduler, services.dialogs, guard_, link_) {
  QWidget* client = centralWidget();
  client->setFixedSize(1020, 693);
  setWindowTitle(client->windowTitle());
  layout()->setSizeConstraint(QLayout::SetFixedSize);  // fixed single border
  client->installEventFilter(this);
  ui_->ComboBox1->setCurrentIndex(-1);  // no standard until a configuration sets one
  ui_->ComboBox4->clear();
  ui_->ComboBox4->addItems({QStringLiteral("EN61000-4-7:1993"), QStringLiteral("EN61000-4-7:2002")});
  ui_->ComboBox4->setCurrentIndex(-1);
  model_.FillHarmonicTextsWithZero();
  link_.SetDialogParent(this);
  for (platform::FileDialog* dialog : {&configurations_.OpenDialog3, &configurations_.SaveDialog3})
    dialog->setFolder(DataFolder);
  platform::keepLineEditsSingleLine(*this);

  settings_.writeStartupConfiguration = [this] { return configurations_.WriteConfigFile(QStringLiteral("startup.KRC")); };
  configurations_.resetMeasurementMode = [this] { ResetMeasurementMode(); };
  configurations_.applyHarmonicsLayout = [this] { testControl_.ApplyHarmonicsSettings(); };
  configurations_.applyFlickerLayout = [this] { testControl_.ApplyFlickerSettings(); };
  configurations_.repaint = [this] { centralWidget()->update(); };
  startUp_.noteStartTime = [this] { reports_.TestStartTime = QDateTime::currentDateTime(); };
  startUp_.resetMeasurementMode = [this] { ResetMeasurementMode(); };
  startUp_.closeSplash = [this] {
    if (CloseSplash) CloseSplash();
  };
  shutDown_.saveSettings = [this] { settings_.WriteSettings(); };
  shutDown_.onClosed = [this] {
    if (OnClosed) OnClosed();
  };
  WireReports();
  ConnectMenu();

  ui_->RadioGroup1->onClick = guard_.wrap([this] { RadioGroup1Click(); });
  ui_->RadioGroup2->onClick = guard_.wrap([this] { RadioGroup2Click(); });
}

TKR5800form::~TKR5800form() = default;

void TKR5800form::WireReports() {
  reports_.SetDialogParent(this);
  reports_.standard = [this] { return snapshots_.standard(); };
  reports_.header = [this] { return snapshots_.header(); };
  reports_.testedOn = [this] { return snapshots_.testedOn(); };
  reports_.harmonicsSummary = [this] { return snapshots_.harmonicsSummary(); };
  reports_.choice = [this] { return snapshots_.choice(); };
  reports_.classCTableShown = [this] { return snapshots_.classCTableShown(); };
  reports_.reportFont = [this] { return snapshots_.reportFont(); };
  reports_.saveConfiguration = [this](const QString& path) { configurations_.SaveConfigFile(path); };
  reports_.writeConfiguration = [this](const QString& path, const QByteArray& configuration) {
    configurations_.SaveConfigFile(path, configuration);
  };
  reports_.readConfiguration = [](const QString& path) { return ConfigurationReader::readFile(path); };
  reports_.loadConfiguration = [this](const std::optional<QByteArray>& configuration) {
    configurations_.LoadConfiguration(configuration);
  };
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

void TKR5800form::FormPaint() {
  menu_.ShowReconnect(!link_.Connected);
  // The total harmonic current belongs to the harmonics standard only.
  const int standard = ui_->ComboBox1->currentIndex();
  if (standard == 0 || standard == 1)
    for (QWidget* w : {static_cast<QWidget*>(ui_->Label20), static_cast<QWidget*>(ui_->Label85),
                       static_cast<QWidget*>(ui_->Label94)})
      w->setVisible(standard == 0);
}

void TKR5800form::ConnectMenu() {
  menu_.onOpen = [this] { FormPaint(); };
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
      {"pview", [this] { reports_.pviewClick(); }}};
  for (const auto& [name, handler] : handlers) menu_.OnClick(name, handler);
  FormPaint();
}

void TKR5800form::ShowMessagePanel(const QString& Msg) { banner_.ShowMessagePanel(Msg); }

void TKR5800form::ProcessAnalyserReply(const QByteArray& ReplyLine) { replies_.ProcessAnalyserReply(ReplyLine); }

void TKR5800form::ResetMeasurementMode() { testControl_.ResetMeasurementMode(); }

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

void TKR5800form::RadioGroup1Click() {
  switch (ui_->RadioGroup1->itemIndex()) {
    case 0: link_.SendCommand(analyser::commands::RequestWaveforms); break;
    case 1:
    case 2: link_.SendCommand(analyser::commands::RequestHarmonics); break;
    default: break;
  }
}

void TKR5800form::RadioGroup2Click() {
  switch (ui_->RadioGroup2->itemIndex()) {
    case 0: link_.SendCommand(analyser::commands::RequestWaveforms); break;
    case 1:
    case 2:
    case 3: link_.SendCommand(analyser::commands::RequestFlicker); break;
    default: break;
  }
}

void TKR5800form::RequestReadings() {
  switch (MeasurementStandard()) {
    case analyser::Standard::Harmonics:
      link_.SendCommand(analyser::commands::RequestHarmonics);
      if (ui_->RadioGroup1->itemIndex() == 0) link_.SendCommand(analyser::commands::RequestWaveforms);
      break;
    case analyser::Standard::Flicker:
      link_.SendCommand(analyser::commands::RequestFlicker);
      if (ui_->RadioGroup2->itemIndex() == 0) link_.SendCommand(analyser::commands::RequestWaveforms);
      break;
    case analyser::Standard::None: break;
  }
}

bool TKR5800form::eventFilter(QObject* watched, QEvent* event) {
  if (watched == centralWidget() && event->type() == QEvent::Paint) FormPaint();
  return QMainWindow::eventFilter(watched, event);
}

}  // namespace app

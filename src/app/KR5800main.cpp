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

using analyser::Caption;

TKR5800form::TKR5800form(PlatformServices services, QWidget* parent)
    : QMainWindow(parent),
      DataFolder(platform::dataFolder()),
      services_(services),
      guard_(services.dialogs),
      ui_(std::make_unique<Ui::TKR5800form>()),
      link_(services.port, services.scheduler, services.dialogs, guard_, *this),
      replies_(model_, *this, [this](const QByteArray& cmd) { link_.SendCommand(cmd); }),
      testControl_(SetUpControls(), link_, model_, replies_, services.scheduler, guard_, *this),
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

QWidget* TKR5800form::CaptionWidget(Caption control) const {
  auto& u = *ui_;
  switch (control) {
    case Caption::Label26: return u.Label26;
    case Caption::Label27: return u.Label27;
    case Caption::Label79: return u.Label79;
    case Caption::Label94: return u.Label94;
    case Caption::Label81: return u.Label81;
    case Caption::Label58: return u.Label58;
    case Caption::Label31: return u.Label31;
    case Caption::Label42: return u.Label42;
    case Caption::Label83: return u.Label83;
    case Caption::Label91: return u.Label91;
    case Caption::Label5: return u.Label5;
    case Caption::Label17: return u.Label17;
    case Caption::Label93: return u.Label93;
    case Caption::Label85: return u.Label85;
    case Caption::Label80: return u.Label80;
    case Caption::Label57: return u.Label57;
    case Caption::Label96: return u.Label96;
    case Caption::Label97: return u.Label97;
    case Caption::Label3: return u.Label3;
    case Caption::Label78: return u.Label78;
    case Caption::Label2: return u.Label2;
    case Caption::Label63: return u.Label63;
    case Caption::Firstlabel: return u.Firstlabel;
    case Caption::secondlabel: return u.secondlabel;
    case Caption::thirdlabel: return u.thirdlabel;
    case Caption::firstvalue: return u.firstvalue;
    case Caption::fourthlabel: return u.fourthlabel;
    case Caption::secondvalue: return u.secondvalue;
    case Caption::Label59: return u.Label59;
    case Caption::Label43: return u.Label43;
    case Caption::Label87: return u.Label87;
    case Caption::Button5: return u.Button5;
    case Caption::Button13: return u.Button13;
  }
  return nullptr;
}

void TKR5800form::SetCaption(Caption control, const QString& text) {
  QWidget* w = CaptionWidget(control);
  if (auto* l = qobject_cast<QLabel*>(w)) l->setText(text);
  else if (auto* b = qobject_cast<QAbstractButton*>(w)) b->setText(text);
  // The range caption is repainted at once.
  if (control == Caption::Label26) w->repaint();
}

QString TKR5800form::CaptionText(Caption control) const {
  QWidget* w = CaptionWidget(control);
  if (auto* l = qobject_cast<QLabel*>(w)) return l->text();
  if (auto* b = qobject_cast<QAbstractButton*>(w)) return b->text();
  return {};
}

void TKR5800form::SetSupplyFaultLines(const QStringList& lines) { ui_->Memo1->setPlainText(lines.join('\n')); }

void TKR5800form::SetCountDownVisible(bool visible) { ui_->Label43->setVisible(visible); }

void TKR5800form::SetAbortEnabled(bool enabled) { ui_->Button1->setEnabled(enabled); }

void TKR5800form::EnableSettingsPanels() {
  ui_->Panel1->setEnabled(true);
  ui_->Panel2->setEnabled(true);
}

void TKR5800form::HideMessagePanel() { banner_.HideMessagePanel(); }

int TKR5800form::MeasurementStandard() const { return ui_->ComboBox1->currentIndex(); }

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
    case 0:
      link_.SendCommand(analyser::commands::RequestHarmonics);
      if (ui_->RadioGroup1->itemIndex() == 0) link_.SendCommand(analyser::commands::RequestWaveforms);
      break;
    case 1:
      link_.SendCommand(analyser::commands::RequestFlicker);
      if (ui_->RadioGroup2->itemIndex() == 0) link_.SendCommand(analyser::commands::RequestWaveforms);
      break;
    default: break;
  }
}

bool TKR5800form::eventFilter(QObject* watched, QEvent* event) {
  if (watched == centralWidget() && event->type() == QEvent::Paint) FormPaint();
  return QMainWindow::eventFilter(watched, event);
}

}  // namespace app

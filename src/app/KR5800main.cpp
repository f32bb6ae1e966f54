#include "app/KR5800main.h"

#include "link/AnalyserCommand.h"
#include "link/connect.h"
#include "app/About.h"
#include "platform/AtomicFile.h"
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
      OpenDialog1({QString(), QString(), QStringLiteral("KR5800 Reports (*.TXT)"), QStringLiteral("TXT")}),
      OpenDialog3(ConfigurationFileChoice()),
      SaveDialog1({QStringLiteral("KR5800 Save Report as Text File"), QString(), QStringLiteral("Text Files (*.TXT)"),
                   QStringLiteral("TXT"), true}),
      SaveDialog2({QStringLiteral("KR5800 Save Report as Text File"), QString(),
                   QStringLiteral("Comma Separated Files (*.CSV)"), QStringLiteral("CSV"), true}),
      SaveDialog3(ConfigurationFileChoice()),
      services_(services),
      guard_(services.dialogs),
      ui_(std::make_unique<Ui::TKR5800form>()),
      link_(services.port, services.scheduler, services.dialogs, guard_, *this),
      replies_(model_, *this, [this](const QByteArray& cmd) { link_.SendCommand(cmd); }),
      testControl_(SetUpControls(), link_, model_, replies_, services.scheduler, guard_, *this),
      shutDown_(services.scheduler, services.dialogs, guard_, link_) {
  shutDown_.saveSettings = [this] { WriteSettings(); };
  shutDown_.onClosed = [this] {
    if (OnClosed) OnClosed();
  };
  QWidget* client = centralWidget();
  client->setFixedSize(1020, 693);
  setWindowTitle(client->windowTitle());
  layout()->setSizeConstraint(QLayout::SetFixedSize);  // fixed single border
  Panel13()->installEventFilter(this);
  client->installEventFilter(this);
  ui_->ComboBox1->setCurrentIndex(-1);  // no standard until a configuration sets one
  ui_->ComboBox4->clear();
  ui_->ComboBox4->addItems({QStringLiteral("EN61000-4-7:1993"), QStringLiteral("EN61000-4-7:2002")});
  ui_->ComboBox4->setCurrentIndex(-1);
  model_.FillHarmonicTextsWithZero();

  link_.SetDialogParent(this);
  BuildMenu();
  DataFolder = platform::dataFolder();
  for (platform::FileDialog* dialog : {&OpenDialog1, &OpenDialog3, &SaveDialog1, &SaveDialog2, &SaveDialog3})
    dialog->setFolder(DataFolder);
  platform::keepLineEditsSingleLine(*this);

  ui_->RadioGroup1->onClick = guard_.wrap([this] { RadioGroup1Click(); });
  ui_->RadioGroup2->onClick = guard_.wrap([this] { RadioGroup2Click(); });

  starttimer_ = services_.scheduler.createTimer(kStartupDelayMs, guard_.wrap([this] { starttimerTimer(); }));
  errortimer_ = services_.scheduler.createTimer(kBannerMs, guard_.wrap([this] { errortimerTimer(); }));
  clocktimer_ = services_.scheduler.createTimer(kClockMs, guard_.wrap([this] { clocktimerTimer(); }));
  starttimer_->setEnabled(true);
  clocktimer_->setEnabled(true);
}

TKR5800form::~TKR5800form() = default;

QLabel* TKR5800form::Panel13() const { return ui_->Panel13; }
QLabel* TKR5800form::Label43() const { return ui_->Label43; }

void TKR5800form::starttimerTimer() {
  starttimer_->setEnabled(false);
  LoadSettings();
  TestStartTime = QDateTime::currentDateTime();
  model_.ClearAllResults();
  centralWidget()->repaint();
  LoadConfigFile(QStringLiteral("Startup.KRC"));
  // Without a settings folder nothing was read and nothing may be written anywhere else.
  settingsRead_ = settingsFolderError_.isEmpty();
  UpdateClock();
  LoadMarkBitmaps();
  model_.CurrentRangeCode = QStringLiteral("0");
  model_.VoltageRangeCode = QStringLiteral("0");
  ui_->RadioGroup1->setItemIndex(0);
  link_.Comstimer().setEnabled(true);
  StartupComplete = true;
  ui_->Label82->setText(QStringLiteral("4.00"));
  if (link_.ApdComPort1().isOpen()) {
    link_.PutString(analyser::commands::RequestFirmware);
    link_.PutString(analyser::commands::Hello);
  }
  if (CloseSplash) CloseSplash();
  link_.Comstimer().setEnabled(true);
  ResetMeasurementMode();
}

QString TKR5800form::SettingsPath() const { return settingsFilePath(); }

void TKR5800form::LoadSettings() {
  settingsFolderError_ = platform::settingsFolderError();
  if (!settingsFolderError_.isEmpty())
    services_.dialogs.showWarning(QStringLiteral("The settings folder %1 cannot be created: %2. Settings will not be saved.")
                                      .arg(platform::settingsFolder(), settingsFolderError_));
  const ProgramSettings s = app::LoadSettings(SettingsPath(), ReportNumber);
  link_.ComPortNumber = s.comPort;
  link_.OpenComPort(link_.ComPortNumber);
  FontDialog1 = s.font;
  ReportNumber = s.reportNumber;
}

void TKR5800form::SaveSettings() {
  if (!shutDown_.Closing()) WriteSettings();
}

void TKR5800form::WriteSettings() {
  if (!settingsRead_) return;
  // The startup configuration is written also when the settings file failed.
  QString failure;
  try {
    app::SaveSettings(SettingsPath(), {link_.ComPortNumber, FontDialog1, ReportNumber});
  } catch (const std::exception& e) {
    failure = QString::fromLocal8Bit(e.what());
  }
  const bool configurationWritten = WriteConfigFile(QStringLiteral("startup.KRC"));
  if (failure.isEmpty() && configurationWritten) {
    settingsErrorReported_ = false;
    return;
  }
  // Told once, not at every test start, until a save succeeds again.
  if (settingsErrorReported_) return;
  settingsErrorReported_ = true;
  if (!failure.isEmpty()) services_.dialogs.showStandardError(failure);
  else services_.dialogs.showMessage(QStringLiteral("Configuration File Write Error"));
}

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

void TKR5800form::LoadMarkBitmaps() {
  // Loaded by their bare names from the settings folder; the first that fails ends the loading.
  const std::pair<QImage*, const char*> marks[] = {
      {&TickBitmap, "tick.bmp"}, {&CrossBitmap, "cross.bmp"}, {&FillBitmap, "fill.bmp"}};
  for (const auto& [image, file] : marks) {
    if (!image->load(platform::resolveBareName(QString::fromLatin1(file)), "BMP")) {
      ShowMessagePanel(QStringLiteral("Bitmap Files not Found"));
      return;
    }
  }
}

void TKR5800form::UpdateClock() {
  const QDateTime now = QDateTime::currentDateTime();
  const QLocale locale = QLocale::system();
  ui_->Edit12->setText(QStringLiteral("  %1 %2 %3  %4")
                           .arg(now.date().day())
                           .arg(locale.monthName(now.date().month(), QLocale::ShortFormat))
                           .arg(now.date().year())
                           .arg(now.time().toString(QStringLiteral("hh:mm"))));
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
  analyser::TConnectform form(link_, ReportNumber, guard_, this);
  services_.dialogs.execDialog(form);
  SaveSettings();
}

void TKR5800form::reconClick() { link_.ShowNoResponseDialog(); }

void TKR5800form::About1Click() {
  TAboutBox box(this);
  services_.dialogs.execDialog(box);
}

void TKR5800form::FormPaint() {
  if (QAction* recon = MenuItem(QStringLiteral("recon"))) recon->setVisible(!link_.Connected);
  // The total harmonic current belongs to the harmonics standard only.
  const int standard = ui_->ComboBox1->currentIndex();
  if (standard == 0 || standard == 1)
    for (QWidget* w : {static_cast<QWidget*>(ui_->Label20), static_cast<QWidget*>(ui_->Label85),
                       static_cast<QWidget*>(ui_->Label94)})
      w->setVisible(standard == 0);
}

void TKR5800form::BuildMenu() {
  struct Item { const char* menu; const char* name; const char* caption; };
  // An empty name is a separator.
  static const Item items[] = {
      {"&File", "ReCallReport1", "Re&Call Report..."}, {"&File", "", ""},
      {"&File", "SaveTXT", "Save Report as &Text File..."}, {"&File", "SaveCSV", "Save Report as &CSV File..."},
      {"&File", "", ""},
      {"&File", "SaveCurrentConfiguration1", "Save Current Confi&guration..."},
      {"&File", "LoadConfiguration1", "&Load Configuration..."}, {"&File", "", ""},
      {"&File", "pview", "Pre&View Report..."}, {"&File", "Preport", "Print &Report..."},
      {"&File", "printpsq", "Print PSQ Report"}, {"&File", "PrintCurrentGraphic1", "Print Current &Graphic"},
      {"&File", "PrintSetup1", "&Printer Setup..."}, {"&File", "PrinterFont1", "Printer &Font..."},
      {"&File", "Screendump1", "&Screendump"}, {"&File", "", ""}, {"&File", "Exit1", "E&xit"},
      {"&Settings", "Connection1", "&Settings..."}, {"&Settings", "RestoreDefaultSettings1", "Restore &Default Settings..."},
      {"&Settings", "", ""}, {"&Settings", "ReportFont1", "Report &Font.."}, {"&Settings", "", ""},
      {"&Settings", "recon", "Re-Connect &Analyser..."},
      {"&Help", "About1", "&About..."},
  };
  menuBar()->setObjectName(QStringLiteral("MainMenu1"));
  QMenu* current = nullptr;
  QString currentTitle;
  for (const auto& item : items) {
    if (currentTitle != QLatin1String(item.menu)) {
      currentTitle = QLatin1String(item.menu);
      current = menuBar()->addMenu(currentTitle);
      connect(current, &QMenu::aboutToShow, this, [this] { FormPaint(); });
    }
    if (!*item.name) {
      current->addSeparator();
      continue;
    }
    QAction* action = current->addAction(QString::fromLatin1(item.caption));
    action->setObjectName(QString::fromLatin1(item.name));
  }
  for (const char* name : {"pview", "Preport", "printpsq"}) MenuItem(QString::fromLatin1(name))->setEnabled(false);
  const std::pair<const char*, void (TKR5800form::*)()> handlers[] = {
      {"Exit1", &TKR5800form::Exit1Click}, {"Connection1", &TKR5800form::Connection1Click},
      {"recon", &TKR5800form::reconClick}, {"About1", &TKR5800form::About1Click},
      {"SaveCurrentConfiguration1", &TKR5800form::SaveCurrentConfiguration1Click},
      {"LoadConfiguration1", &TKR5800form::LoadConfiguration1Click},
      {"RestoreDefaultSettings1", &TKR5800form::RestoreDefaultSettings1Click},
      {"SaveTXT", &TKR5800form::SaveTXTClick}, {"SaveCSV", &TKR5800form::SaveCSVClick},
      {"ReCallReport1", &TKR5800form::ReCallReport1Click}, {"pview", &TKR5800form::pviewClick}};
  for (const auto& [name, handler] : handlers)
    connect(MenuItem(QString::fromLatin1(name)), &QAction::triggered, this, guard_.wrap([this, h = handler](auto&&...) { (this->*h)(); }));
  FormPaint();
}

QAction* TKR5800form::MenuItem(const QString& name) const { return menuBar()->findChild<QAction*>(name); }

void TKR5800form::ShowMessagePanel(const QString& Msg) {
  QLabel* banner = Panel13();
  banner->setText(Msg);
  QPalette palette = banner->palette();
  palette.setColor(QPalette::Window, Qt::red);
  banner->setPalette(palette);
  banner->setVisible(true);
  Label43()->clear();
  // Once running the banner timer is never restarted: a notice stays until its next tick.
  errortimer_->setEnabled(true);
}

void TKR5800form::Panel13Click() { Panel13()->setVisible(false); }

void TKR5800form::errortimerTimer() { Panel13()->setVisible(false); }

void TKR5800form::ProcessAnalyserReply(const QByteArray& ReplyLine) { replies_.ProcessAnalyserReply(ReplyLine); }

void TKR5800form::ResetMeasurementMode() { testControl_.ResetMeasurementMode(); }

void TKR5800form::ClearAllResults() {
  model_.ClearAllResults();
  Report.ReportLines.fill(QString());
  Report.CsvReportLines.fill(QString());
  Report.VoltageVariationLines.fill(QString());
  NewTest();
}

void TKR5800form::BuildTestReport() {
  const auto& e = model_.Extremes;
  report::ReportHeader header;
  header.firmwareVersion = model_.FirmwareVersionText;
  header.reportNumber = ReportNumber;
  header.statusText = model_.ReportStatusText;
  header.testStart = TestStartTime;
  header.duration = ui_->Edit7->text();
  header.equipment = ui_->Edit4->text();
  header.serialNumber = ui_->Edit9->text();
  header.testedBy = ui_->Edit10->text();
  header.manualSwitching = ui_->RadioButton2->isChecked();
  header.supplyRmsMax = e.SupplyVoltageRmsMax;
  header.supplyRmsMin = e.SupplyVoltageRmsMin;
  header.supplyPeakMax = e.SupplyVoltagePeakMax;
  header.frequencyMax = e.SupplyFrequencyMax;
  header.frequencyMin = e.SupplyFrequencyMin;
  report::BuildReportHeaderLines(header, Report);
  if (ui_->ComboBox1->currentIndex() != 0) return;  // the flicker summary comes with its own lines
  auto& u = *ui_;
  report::HarmonicsSummary s;
  s.supplyFaults = u.Memo1->toPlainText().split(QLatin1Char('\n'), Qt::SkipEmptyParts);
  s.supplyVerdict = u.Label63->text();
  s.powerUnit = u.Label81->text();
  s.apparentPower = u.Label96->text();
  s.apparentPowerUnit = u.Label31->text();
  s.powerFactor = u.Label97->text();
  s.crestFactor = u.Label78->text();
  s.firstLabel = u.Firstlabel->text();
  s.secondLabel = u.secondlabel->text();
  s.firstValue = u.firstvalue->text();
  s.secondValue = u.secondvalue->text();
  s.testMethod = u.ComboBox4->currentText();
  s.professional = u.CheckBox4->isChecked();
  const bool classC = u.ComboBox3->currentIndex() == 2;
  s.classCVariantShown = classC && (u.ComboBox8->currentIndex() == 1 || u.ComboBox8->currentIndex() == 2);
  s.classCByWaveform = classC && u.ComboBox8->currentIndex() == 2;
  s.tableView = u.RadioGroup1->itemIndex() == 2;
  report::BuildHarmonicsSummaryLines(model_, s, Report);
}

void TKR5800form::RewriteReportDuration() {
  report::WriteTestedOnLine(TestStartTime, ui_->Edit7->text(), ui_->RadioButton2->isChecked(), Report);
}

report::ReportChoice TKR5800form::CurrentReportChoice() const {
  const auto& u = *ui_;
  report::ReportChoice c;
  c.flicker = u.ComboBox1->currentIndex() == 1;
  c.flickerSeverity = u.CheckBox6->isChecked();
  c.classCByWaveform = u.ComboBox1->currentIndex() == 0 && u.ComboBox3->currentIndex() == 2 &&
                       u.ComboBox8->currentIndex() == 2;
  return c;
}

void TKR5800form::SaveTXTClick() {
  const QString name = services_.dialogs.getSaveFileName(SaveDialog1);
  if (name.isEmpty()) return;
  SaveReportConfigFile(report::CompanionConfigurationName(name));
  platform::writeFileAtomically(name, report::TextReportFile(Report, CurrentReportChoice()));
  if (ui_->ComboBox1->currentIndex() != 1) WriteSupplyQualityCompanion(name, /*csv=*/false);
}

void TKR5800form::SaveCSVClick() {
  // Only the text form is read back; its CSV form would be empty lines.
  if (Report.Recalled) {
    services_.dialogs.showMessage(QStringLiteral("A recalled report has no CSV form. Save it as a text file."));
    return;
  }
  const QString name = services_.dialogs.getSaveFileName(SaveDialog2);
  if (name.isEmpty()) return;
  platform::writeFileAtomically(name, report::CsvReportFile(Report, CurrentReportChoice()));
  if (ui_->ComboBox1->currentIndex() != 1) WriteSupplyQualityCompanion(name, /*csv=*/true);
}

void TKR5800form::WriteSupplyQualityCompanion(const QString&, bool) {}

void TKR5800form::UpdateMaxThcReportLine() { report::WriteMaxThcLine(model_, Report); }

void TKR5800form::HarmonicsBlockDone() {
  const bool classCTable = ui_->RadioGroup1->itemIndex() == 2 && ui_->ComboBox3->currentIndex() == 2 &&
                           ui_->ComboBox8->currentIndex() == 2;
  if (!classCTable) report::WriteHarmonicRows(model_, Report, TwoHundredPercentRuleUsed);
}

Ui::TKR5800form& TKR5800form::SetUpControls() {
  auto* client = new QWidget(this);
  ui_->setupUi(client);
  setCentralWidget(client);
  return *ui_;
}

void TKR5800form::SetReportItemsEnabled(bool enabled) {
  for (const char* name : {"pview", "Preport", "printpsq", "SaveCSV", "SaveTXT"})
    MenuItem(QString::fromLatin1(name))->setEnabled(enabled);
}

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

void TKR5800form::HideMessagePanel() { Panel13()->setVisible(false); }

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
  if (watched == Panel13() && event->type() == QEvent::MouseButtonPress) {
    guard_.run([this] { Panel13Click(); });
    return true;
  }
  return QMainWindow::eventFilter(watched, event);
}

}  // namespace app

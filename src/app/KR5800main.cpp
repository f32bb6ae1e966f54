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

namespace {

// Each part of test set-up and control gets the controls it uses.
testctl::TestSetup::Controls TestSetupControls(Ui::TKR5800form& u) {
  return {
      .readings = {.ComboBox1 = u.ComboBox1, .RadioGroup1 = u.RadioGroup1, .RadioGroup2 = u.RadioGroup2},
      .sender = {.ComboBox1 = u.ComboBox1, .ComboBox3 = u.ComboBox3, .ComboBox8 = u.ComboBox8,
                 .CheckBox1 = u.CheckBox1, .Edit14 = u.Edit14, .Edit15 = u.Edit15, .CheckBox2 = u.CheckBox2,
                 .Edit5 = u.Edit5, .CheckBox9 = u.CheckBox9, .Edit6 = u.Edit6, .Edit3 = u.Edit3,
                 .ComboBox7 = u.ComboBox7, .CheckBox4 = u.CheckBox4, .ComboBox4 = u.ComboBox4,
                 .ComboBox2 = u.ComboBox2, .Edit2 = u.Edit2, .ComboBox5 = u.ComboBox5, .CheckBox5 = u.CheckBox5,
                 .RadioGroup11 = u.RadioGroup11, .ComboBox6 = u.ComboBox6, .Edit13 = u.Edit13,
                 .RadioGroup5 = u.RadioGroup5},
      .harmonics = {.ComboBox1 = u.ComboBox1, .Panel1 = u.Panel1, .Panel2 = u.Panel2, .Panel9 = u.Panel9,
                    .Panel11 = u.Panel11, .RadioGroup1 = u.RadioGroup1, .RadioGroup2 = u.RadioGroup2,
                    .Button5 = u.Button5, .Button8 = u.Button8, .Button9 = u.Button9, .Button6 = u.Button6,
                    .Button7 = u.Button7, .ComboBox3 = u.ComboBox3, .ComboBox4 = u.ComboBox4,
                    .ComboBox8 = u.ComboBox8, .CheckBox4 = u.CheckBox4, .Panel10 = u.Panel10,
                    .ComboBox7 = u.ComboBox7, .Panel3 = u.Panel3, .Edit14 = u.Edit14, .Label69 = u.Label69,
                    .Edit15 = u.Edit15, .Label70 = u.Label70, .CheckBox1 = u.CheckBox1, .Panel4 = u.Panel4,
                    .Label55 = u.Label55, .Edit5 = u.Edit5, .Edit3 = u.Edit3, .Label44 = u.Label44,
                    .CheckBox2 = u.CheckBox2, .Panel14 = u.Panel14, .Label95 = u.Label95, .Edit6 = u.Edit6,
                    .Label90 = u.Label90, .CheckBox9 = u.CheckBox9, .firstvalue = u.firstvalue},
      .flicker = {.ComboBox1 = u.ComboBox1, .Edit7 = u.Edit7, .Panel1 = u.Panel1, .Panel2 = u.Panel2,
                  .Panel9 = u.Panel9, .Panel11 = u.Panel11, .RadioGroup1 = u.RadioGroup1,
                  .RadioGroup2 = u.RadioGroup2, .Button5 = u.Button5, .Button8 = u.Button8, .Button9 = u.Button9,
                  .Button6 = u.Button6, .Button7 = u.Button7, .GroupBox1 = u.GroupBox1,
                  .RadioButton1 = u.RadioButton1, .RadioButton2 = u.RadioButton2, .CheckBox3 = u.CheckBox3,
                  .CheckBox6 = u.CheckBox6, .Label72 = u.Label72, .Label74 = u.Label74, .ComboBox2 = u.ComboBox2,
                  .Label37 = u.Label37, .Label39 = u.Label39, .Edit2 = u.Edit2, .Label60 = u.Label60,
                  .Label32 = u.Label32, .ComboBox5 = u.ComboBox5, .Label71 = u.Label71, .Edit1 = u.Edit1,
                  .Label48 = u.Label48, .Label47 = u.Label47, .CheckBox5 = u.CheckBox5,
                  .RadioGroup11 = u.RadioGroup11, .Label23 = u.Label23, .ComboBox6 = u.ComboBox6},
      .standard = {.ComboBox1 = u.ComboBox1, .ComboBox6 = u.ComboBox6, .RadioGroup1 = u.RadioGroup1,
                   .RadioGroup2 = u.RadioGroup2, .Edit7 = u.Edit7, .CheckBox5 = u.CheckBox5,
                   .RadioButton1 = u.RadioButton1, .Button5 = u.Button5, .Button9 = u.Button9},
      .run = {.ComboBox1 = u.ComboBox1, .Button5 = u.Button5, .Button2 = u.Button2, .Button13 = u.Button13,
              .Button1 = u.Button1, .Button4 = u.Button4, .Edit7 = u.Edit7, .Edit1 = u.Edit1,
              .RadioButton2 = u.RadioButton2, .Panel1 = u.Panel1, .Panel2 = u.Panel2,
              .RadioGroup1 = u.RadioGroup1, .RadioGroup2 = u.RadioGroup2},
  };
}

}  // namespace

TKR5800form::TKR5800form(PlatformServices services, QWidget* parent)
    : QMainWindow(parent),
      OpenDialog1({QString(), QString(), QStringLiteral("KR5800 Reports (*.TXT)"), QStringLiteral("TXT")}),
      SaveDialog1({QStringLiteral("KR5800 Save Report as Text File"), QString(), QStringLiteral("Text Files (*.TXT)"),
                   QStringLiteral("TXT"), true}),
      SaveDialog2({QStringLiteral("KR5800 Save Report as Text File"), QString(),
                   QStringLiteral("Comma Separated Files (*.CSV)"), QStringLiteral("CSV"), true}),
      services_(services),
      guard_(services.dialogs),
      ui_(std::make_unique<Ui::TKR5800form>()),
      link_(services.port, services.scheduler, services.dialogs, guard_, *this),
      replies_(model_, *this, [this](const QByteArray& cmd) { link_.SendCommand(cmd); }),
      testSetup_(TestSetupControls(SetUpControls()), {link_, model_, replies_, services.scheduler, services.dialogs, guard_},
                 {*this, *this, *this, *this}),
      banner_({ui_->Panel13, ui_->Label43}, services.scheduler, guard_),
      clock_(ui_->Edit12, services.scheduler, guard_),
      menu_(menuBar(), guard_),
      settings_(services.scheduler, services.dialogs, link_),
      configurations_(*ui_, services.dialogs),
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
  DataFolder = platform::dataFolder();
  for (platform::FileDialog* dialog : {&OpenDialog1, &configurations_.OpenDialog3, &SaveDialog1, &SaveDialog2,
                                       &configurations_.SaveDialog3})
    dialog->setFolder(DataFolder);
  platform::keepLineEditsSingleLine(*this);

  settings_.writeStartupConfiguration = [this] { return configurations_.WriteConfigFile(QStringLiteral("startup.KRC")); };
  configurations_.resetMeasurementMode = [this] { ResetMeasurementMode(); };
  configurations_.applyHarmonicsLayout = [this] { testSetup_.harmonics.ApplyHarmonicsSettings(); };
  configurations_.applyFlickerLayout = [this] { testSetup_.flicker.ApplyFlickerSettings(); };
  configurations_.repaint = [this] { centralWidget()->update(); };
  startUp_.noteStartTime = [this] { TestStartTime = QDateTime::currentDateTime(); };
  startUp_.resetMeasurementMode = [this] { ResetMeasurementMode(); };
  startUp_.closeSplash = [this] {
    if (CloseSplash) CloseSplash();
  };
  shutDown_.saveSettings = [this] { settings_.WriteSettings(); };
  shutDown_.onClosed = [this] {
    if (OnClosed) OnClosed();
  };
  ConnectMenu();

  ui_->RadioGroup1->onClick = guard_.wrap([this] { RadioGroup1Click(); });
  ui_->RadioGroup2->onClick = guard_.wrap([this] { RadioGroup2Click(); });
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
      {"SaveTXT", [this] { SaveTXTClick(); }},
      {"SaveCSV", [this] { SaveCSVClick(); }},
      {"ReCallReport1", [this] { ReCallReport1Click(); }},
      {"pview", [this] { pviewClick(); }}};
  for (const auto& [name, handler] : handlers) menu_.OnClick(name, handler);
  FormPaint();
}

void TKR5800form::ShowMessagePanel(const QString& Msg) { banner_.ShowMessagePanel(Msg); }

void TKR5800form::ProcessAnalyserReply(const QByteArray& ReplyLine) { replies_.ProcessAnalyserReply(ReplyLine); }

void TKR5800form::ResetMeasurementMode() { testSetup_.standard.ResetMeasurementMode(); }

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
  header.reportNumber = settings_.ReportNumber;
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

bool TKR5800form::eventFilter(QObject* watched, QEvent* event) {
  if (watched == centralWidget() && event->type() == QEvent::Paint) FormPaint();
  return QMainWindow::eventFilter(watched, event);
}

}  // namespace app

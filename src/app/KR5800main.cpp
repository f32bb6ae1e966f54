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
  configurations_.applyHarmonicsLayout = [this] { testControl_.ApplyHarmonicsSettings(); };
  configurations_.applyFlickerLayout = [this] { testControl_.ApplyFlickerSettings(); };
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

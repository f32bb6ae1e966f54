#include "app/KR5800main.h"

#include "link/AnalyserCommand.h"
#include "ui_KR5800main.h"

#include <QApplication>
#include <QEvent>
#include <QLayout>
#include <QMessageBox>
#include <QPalette>

namespace app {

using analyser::Caption;

TKR5800form::TKR5800form(PlatformServices services, QWidget* parent)
    : QMainWindow(parent),
      services_(services),
      guard_(services.dialogs),
      ui_(std::make_unique<Ui::TKR5800form>()),
      link_(services.port, services.scheduler, services.dialogs, guard_, *this),
      replies_(model_, *this, [this](const QByteArray& cmd) { link_.SendCommand(cmd); }) {
  auto* client = new QWidget(this);
  ui_->setupUi(client);
  client->setFixedSize(1020, 693);
  setCentralWidget(client);
  setWindowTitle(client->windowTitle());
  layout()->setSizeConstraint(QLayout::SetFixedSize);  // fixed single border
  Panel13()->installEventFilter(this);
  ui_->ComboBox1->setCurrentIndex(-1);  // no standard until a configuration sets one
  model_.FillHarmonicTextsWithZero();

  ui_->RadioGroup1->onClick = guard_.wrap([this] { RadioGroup1Click(); });
  ui_->RadioGroup2->onClick = guard_.wrap([this] { RadioGroup2Click(); });

  starttimer_ = services_.scheduler.createTimer(kStartupDelayMs, guard_.wrap([this] { starttimerTimer(); }));
  errortimer_ = services_.scheduler.createTimer(kBannerMs, guard_.wrap([this] { errortimerTimer(); }));
  starttimer_->setEnabled(true);
}

TKR5800form::~TKR5800form() = default;

QLabel* TKR5800form::Panel13() const { return ui_->Panel13; }
QLabel* TKR5800form::Label43() const { return ui_->Label43; }

void TKR5800form::starttimerTimer() {
  starttimer_->setEnabled(false);
  link_.OpenComPort(link_.ComPortNumber);
  model_.ClearAllResults();
  model_.CurrentRangeCode = QStringLiteral("0");
  model_.VoltageRangeCode = QStringLiteral("0");
  link_.Comstimer().setEnabled(true);
  if (link_.ApdComPort1().isOpen()) {
    link_.PutString(analyser::commands::RequestFirmware);
    link_.PutString(analyser::commands::Hello);
  }
}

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

void TKR5800form::ResetMeasurementMode() {}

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
  if (watched == Panel13() && event->type() == QEvent::MouseButtonPress) {
    guard_.run([this] { Panel13Click(); });
    return true;
  }
  return QMainWindow::eventFilter(watched, event);
}

}  // namespace app

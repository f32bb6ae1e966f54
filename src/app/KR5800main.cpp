#include "app/KR5800main.h"

#include "ui_KR5800main.h"

#include <QEvent>
#include <QLayout>
#include <QPalette>

namespace app {

TKR5800form::TKR5800form(PlatformServices services, QWidget* parent)
    : QMainWindow(parent),
      services_(services),
      guard_(services.dialogs),
      ui_(std::make_unique<Ui::TKR5800form>()),
      link_(services.port, services.scheduler, services.dialogs, guard_, *this) {
  auto* client = new QWidget(this);
  ui_->setupUi(client);
  client->setFixedSize(1020, 693);
  setCentralWidget(client);
  setWindowTitle(client->windowTitle());
  layout()->setSizeConstraint(QLayout::SetFixedSize);  // fixed single border
  Panel13()->installEventFilter(this);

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
  link_.Comstimer().setEnabled(true);
  if (link_.ApdComPort1().isOpen()) {
    link_.PutString(QByteArrayLiteral("R:R;"));
    link_.PutString(QByteArrayLiteral("H:1;"));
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

void TKR5800form::ProcessAnalyserReply(const QByteArray& ReplyLine) {
  recentReplies_.push_back(ReplyLine);
  if (recentReplies_.size() > kRecentReplies) recentReplies_.pop_front();
}

void TKR5800form::ResetMeasurementMode() {}

bool TKR5800form::eventFilter(QObject* watched, QEvent* event) {
  if (watched == Panel13() && event->type() == QEvent::MouseButtonPress) {
    guard_.run([this] { Panel13Click(); });
    return true;
  }
  return QMainWindow::eventFilter(watched, event);
}

}  // namespace app

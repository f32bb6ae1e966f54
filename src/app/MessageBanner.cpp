/*
 * Drives the banner label. ShowMessagePanel shows red text, clears the count-down line and enables
 * the timer. showPrompt colours and shows the banner alone. A tick of the timer or a mouse press
 * on the banner hides it, and both run through the event guard.
 */
#include "app/MessageBanner.h"

#include <QEvent>
#include <QLabel>
#include <QPalette>

namespace app {

MessageBanner::MessageBanner(MessageBannerControls controls, platform::Scheduler& scheduler,
                             const platform::EventGuard& guard)
    : ui_(controls), guard_(guard) {
  errortimer_ = scheduler.createTimer(kBannerMs, guard.wrap([this] { errortimerTimer(); }));
  // A QLabel gives no click signal, so presses on the banner are caught by this event filter.
  ui_.Panel13->installEventFilter(this);
}

void MessageBanner::ShowMessagePanel(const QString& Msg) {
  showPrompt(Msg, Qt::red);
  ui_.Label43->clear();
  errortimer_->setEnabled(true);
}

void MessageBanner::showPrompt(const QString& text, const QColor& colour) {
  ui_.Panel13->setText(text);
  QPalette palette = ui_.Panel13->palette();
  palette.setColor(QPalette::Window, colour);
  ui_.Panel13->setPalette(palette);
  ui_.Panel13->setVisible(true);
}

void MessageBanner::hideMessagePanel() { ui_.Panel13->setVisible(false); }

bool MessageBanner::eventFilter(QObject* watched, QEvent* event) {
  if (watched == ui_.Panel13 && event->type() == QEvent::MouseButtonPress) {
    guard_.run([this] { Panel13Click(); });
    // Returning true consumes the press, so the label itself never receives it.
    return true;
  }
  return QObject::eventFilter(watched, event);
}

}  // namespace app

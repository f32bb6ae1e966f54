#pragma once
// The red message banner over the window (Panel13): one short notice at a time, hidden by a
// click or by the next tick of its 10 s timer. Once running the timer is never restarted, so
// a notice stays until that tick, however late in the interval it came.

#include "link/MessagePanel.h"
#include "platform/EventGuard.h"
#include "platform/Scheduler.h"

#include <QColor>
#include <QObject>
#include <QString>

#include <memory>

class QLabel;

namespace app {

struct MessageBannerControls {
  QLabel* Panel13;  // the banner
  QLabel* Label43;  // the count-down line, cleared by every notice
};

class MessageBanner final : public QObject, public seriallink::MessagePanel {
public:
  static constexpr int kBannerMs = 10000;

  MessageBanner(MessageBannerControls controls, platform::Scheduler& scheduler, const platform::EventGuard& guard);

  void ShowMessagePanel(const QString& Msg) override;
  // An operator prompt arms no timer and leaves the count-down line alone.
  void showPrompt(const QString& text, const QColor& colour) override;
  void hideMessagePanel() override;
  void Panel13Click() { hideMessagePanel(); }
  void errortimerTimer() { hideMessagePanel(); }

  platform::Timer& errortimer() { return *errortimer_; }

protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

private:
  MessageBannerControls ui_;
  const platform::EventGuard& guard_;
  std::unique_ptr<platform::Timer> errortimer_;
};

}  // namespace app

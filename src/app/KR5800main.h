#pragma once
// The main window: the composition root. It owns the controls (named as the program names
// them), the timers and the link; its event handlers are thin entry points into the
// subsystems. Platform services come from outside, so tests run the same window on
// virtual time, a fake port and scripted dialogs.

#include "link/SerialLink.h"
#include "platform/ComPort.h"
#include "platform/Dialogs.h"
#include "platform/EventGuard.h"
#include "platform/Scheduler.h"

#include <QByteArray>
#include <QMainWindow>

#include <deque>
#include <memory>

class QLabel;
class QFrame;
namespace Ui { class TKR5800form; }

namespace app {

struct PlatformServices {
  platform::Scheduler& scheduler;
  platform::ComPort& port;
  platform::Dialogs& dialogs;
};

class TKR5800form : public QMainWindow, public analyser::LinkHost {
  Q_OBJECT
public:
  static constexpr int kStartupDelayMs = 2000;
  static constexpr int kBannerMs = 10000;

  explicit TKR5800form(PlatformServices services, QWidget* parent = nullptr);
  ~TKR5800form() override;

  // analyser::LinkHost
  void ShowMessagePanel(const QString& Msg) override;
  void ProcessAnalyserReply(const QByteArray& ReplyLine) override;
  void ResetMeasurementMode() override;

  void Panel13Click();
  void errortimerTimer();
  void starttimerTimer();

  analyser::SerialLink& Link() { return link_; }
  const platform::EventGuard& Guard() const { return guard_; }
  QLabel* Panel13() const;
  QLabel* Label43() const;
  platform::Timer& errortimer() { return *errortimer_; }
  platform::Timer& starttimer() { return *starttimer_; }

  // The reply lines handed over most recently, oldest first.
  const std::deque<QByteArray>& RecentReplies() const { return recentReplies_; }

protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

private:
  static constexpr std::size_t kRecentReplies = 64;

  PlatformServices services_;
  platform::EventGuard guard_;
  std::unique_ptr<Ui::TKR5800form> ui_;
  analyser::SerialLink link_;
  std::unique_ptr<platform::Timer> starttimer_;
  std::unique_ptr<platform::Timer> errortimer_;
  std::deque<QByteArray> recentReplies_;
};

}  // namespace app

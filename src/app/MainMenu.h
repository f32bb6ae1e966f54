#pragma once
// The main menu MainMenu1: every item with its caption and accelerator, named as the program
// names it, so handlers hang on by name. The print items start disabled; the five report
// items follow test starts and mode resets; Re-Connect shows only while the analyser is silent.

#include "link/SerialLink.h"
#include "platform/EventGuard.h"
#include "testctl/TestHosts.h"

#include <QObject>
#include <QString>

#include <functional>

class QAction;
class QMenuBar;

namespace app {

class MainMenu final : public QObject, public testctl::ReportMenu {
public:
  MainMenu(QMenuBar* bar, const platform::EventGuard& guard, const seriallink::SerialLink& link);

  QAction* menuItem(const QString& name) const;
  // The item's handler, through the event guard.
  void OnClick(const char* name, std::function<void()> handler);
  // pview, Preport, printpsq, SaveCSV and SaveTXT.
  void setReportItemsEnabled(bool enabled) override;
  void showReconnect(bool shown);
  // Runs whenever a menu is about to open, so the items are up to date when seen.
  void updateItems() { showReconnect(!link_.analyserConnected()); }

private:
  QMenuBar* bar_;
  const platform::EventGuard& guard_;
  const seriallink::SerialLink& link_;
};

}  // namespace app

/*
 * Builds the menu bar from the kItems table. Items in a row with the same menu title go into one
 * menu, an empty name becomes a separator, and each action takes its name as its object name, so
 * menuItem finds it with findChild. Handlers are attached later through OnClick, wrapped by the
 * event guard. Whenever any menu is about to open, Re-Connect's visibility is set again from the
 * link.
 */
#include "app/MainMenu.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>

namespace app {
namespace {

// menu is the title of the menu the item goes into, caption is the shown text with & before the
// accelerator letter, and name is the object name that handlers look up.
struct Item {
  const char* menu;
  const char* name;  // empty: a separator
  const char* caption;
};

// clang-format off
const Item kItems[] = {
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
// clang-format on

}  // namespace

MainMenu::MainMenu(QMenuBar* bar, const platform::EventGuard& guard, const seriallink::SerialLink& link)
    : QObject(bar), bar_(bar), guard_(guard), link_(link) {
  bar_->setObjectName(QStringLiteral("MainMenu1"));
  QMenu* current = nullptr;
  QString currentTitle;
  for (const auto& item : kItems) {
    // A new menu starts whenever the title differs from the previous item's, so a menu's items
    // must stand together in kItems; a title that came back later would make a second menu.
    if (currentTitle != QLatin1String(item.menu)) {
      currentTitle = QLatin1String(item.menu);
      current = bar_->addMenu(currentTitle);
      connect(current, &QMenu::aboutToShow, this, [this] { updateItems(); });
    }
    // An empty name is a string whose first character is the terminating zero.
    if (!*item.name) {
      current->addSeparator();
      continue;
    }
    QAction* action = current->addAction(QString::fromLatin1(item.caption));
    action->setObjectName(QString::fromLatin1(item.name));
  }
  // The print and preview items start disabled until setReportItemsEnabled turns them on.
  for (const char* name : {"pview", "Preport", "printpsq"}) menuItem(QString::fromLatin1(name))->setEnabled(false);
}

// findChild searches every descendant of the bar and returns null when no action has that name.
QAction* MainMenu::menuItem(const QString& name) const { return bar_->findChild<QAction*>(name); }

void MainMenu::OnClick(const char* name, std::function<void()> handler) {
  // triggered carries a checked flag, which the handler ignores; each call adds one more
  // connection, so the same name given twice runs both handlers.
  connect(menuItem(QString::fromLatin1(name)), &QAction::triggered, this,
          guard_.wrap([h = std::move(handler)](bool) { h(); }));
}

void MainMenu::setReportItemsEnabled(bool enabled) {
  // The result of menuItem is used without a check, so each of these five names must be in kItems.
  for (const char* name : {"pview", "Preport", "printpsq", "SaveCSV", "SaveTXT"})
    menuItem(QString::fromLatin1(name))->setEnabled(enabled);
}

void MainMenu::showReconnect(bool shown) {
  if (QAction* recon = menuItem(QStringLiteral("recon"))) recon->setVisible(shown);
}

}  // namespace app

#include "platform/QtDialogs.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QKeyEvent>
#include <QMessageBox>
#include <QTimer>
#include <QWindow>

#include <functional>

namespace {

// Runs `close` on the open information box from inside its event loop. Should the box stay
// open after that, it is rejected so the test ends with a failure instead of hanging.
bool answerInformation(const std::function<void(QMessageBox&)>& close) {
  QTimer act, rescue;
  act.setSingleShot(true);
  rescue.setSingleShot(true);
  QObject::connect(&act, &QTimer::timeout, [&] {
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    if (!box) {
      ADD_FAILURE() << "no message box open";
      return;
    }
    close(*box);
    rescue.start(0);
  });
  QObject::connect(&rescue, &QTimer::timeout, [] {
    if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
      ADD_FAILURE() << "the box stayed open";
      box->reject();
    }
  });
  act.start(0);
  platform::QtDialogs dialogs;
  return dialogs.showInformation(QStringLiteral("Fimware version 3.00 or later is required"));
}

}  // namespace

TEST(QtDialogs, InformationAnswersTrueOnlyForItsOkButton) {
  struct Case { const char* how; std::function<void(QMessageBox&)> close; bool ok; };
  const Case cases[] = {
      {"OK clicked", [](QMessageBox& box) { box.button(QMessageBox::Ok)->click(); }, true},
      {"Escape",
       [](QMessageBox& box) {
         QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
         QApplication::sendEvent(&box, &escape);
       },
       false},
      {"window closed", [](QMessageBox& box) { box.windowHandle()->close(); }, false},
  };
  for (const auto& c : cases) EXPECT_EQ(answerInformation(c.close), c.ok) << c.how;
}

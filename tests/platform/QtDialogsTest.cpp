#include "platform/QtDialogs.h"

#include "support/Files.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QKeyEvent>
#include <QMessageBox>
#include <QTemporaryDir>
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

// A file dialog opens in its folder, or, once a file was chosen in it, in that file's folder
// with the file selected.
TEST(QtDialogs, AFileDialogStartsOnTheNameItIsGiven) {
  QTemporaryDir data;
  QDir(data.path()).mkpath("runs");
  const QString chosen = data.path() + "/runs/Pump 3.TXT";
  testing_support::writeFile(chosen, "x");
  struct Case { const char* name; QString initialName; QString folder; QStringList selected; };
  const Case cases[] = {
      {"nothing chosen yet", {}, data.path(), {}},
      {"an existing file", chosen, data.path() + "/runs", {chosen}},
      {"a name not written yet", data.path() + "/runs/New.TXT", data.path() + "/runs", {data.path() + "/runs/New.TXT"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    QFileDialog dialog;
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    platform::prepareFileDialog(dialog,
                                {"KR5800 Save Report as Text File", data.path(), "Text Files (*.TXT)", "TXT", true,
                                 c.initialName},
                                QFileDialog::AcceptSave);
    EXPECT_EQ(dialog.windowTitle(), QString("KR5800 Save Report as Text File"));
    EXPECT_EQ(dialog.directory().absolutePath(), QFileInfo(c.folder).absoluteFilePath());
    if (!c.selected.isEmpty()) {
      EXPECT_EQ(dialog.selectedFiles(), c.selected);
    }
    EXPECT_FALSE(dialog.testOption(QFileDialog::DontConfirmOverwrite));
  }
}

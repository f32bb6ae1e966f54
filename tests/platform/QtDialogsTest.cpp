#include "platform/QtDialogs.h"

#include "platform/QtPrinter.h"
#include "platform/RecordingPrinter.h"
#include "support/Files.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QDialogButtonBox>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QFontDialog>
#include <QKeyEvent>
#include <QMessageBox>
#include <QPointer>
#include <QPrintDialog>
#include <QPushButton>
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
  struct Case {
    const char* how;
    std::function<void(QMessageBox&)> close;
    bool ok;
  };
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
  struct Case {
    const char* name;
    QString initialName;
    QString folder;
    QStringList selected;
  };
  const Case cases[] = {
      {"nothing chosen yet", {}, data.path(), {}},
      {"an existing file", chosen, data.path() + "/runs", {chosen}},
      {"a name not written yet", data.path() + "/runs/New.TXT", data.path() + "/runs", {data.path() + "/runs/New.TXT"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    QFileDialog dialog;
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    platform::prepareFileDialog(
        dialog, {"KR5800 Save Report as Text File", data.path(), "Text Files (*.TXT)", "TXT", true, c.initialName},
        QFileDialog::AcceptSave);
    EXPECT_EQ(dialog.windowTitle(), QString("KR5800 Save Report as Text File"));
    EXPECT_EQ(dialog.directory().absolutePath(), QFileInfo(c.folder).absoluteFilePath());
    if (!c.selected.isEmpty()) {
      EXPECT_EQ(dialog.selectedFiles(), c.selected);
    }
    EXPECT_FALSE(dialog.testOption(QFileDialog::DontConfirmOverwrite));
  }
}

namespace {

// Runs `act` on the modal dialog of type D once it is open (building a dialog may run events
// before it shows); a dialog still open after that is rejected, so the test fails instead of
// hanging.
template <typename D>
void whileOpen(const std::function<void(D&)>& act, int triesLeft = 50) {
  QTimer::singleShot(0, [act, triesLeft] {
    QWidget* modal = QApplication::activeModalWidget();
    if (!modal && triesLeft > 0) return whileOpen(act, triesLeft - 1);
    auto* dialog = qobject_cast<D*>(modal);
    if (!dialog) {
      ADD_FAILURE() << "no dialog of the kind expected is open";
      if (auto* other = qobject_cast<QDialog*>(modal)) other->reject();
      return;
    }
    act(*dialog);
    QTimer::singleShot(0, [open = QPointer<D>(dialog)] {
      if (open && open->isVisible()) {
        ADD_FAILURE() << "the dialog stayed open";
        open->reject();
      }
    });
  });
}

}  // namespace

TEST(QtDialogs, TheFontDialogOffersFixedPitchFacesFromTheFontInUse) {
  platform::QtDialogs dialogs;
  QFont initial(QStringLiteral("Liberation Mono"));
  initial.setPointSize(9);
  QFont offered;
  bool monospacedOnly = false;
  whileOpen<QFontDialog>([&](QFontDialog& d) {
    offered = d.currentFont();
    monospacedOnly = d.testOption(QFontDialog::MonospacedFonts);
    d.accept();
  });
  const std::optional<QFont> chosen = dialogs.fontDialog(initial);
  EXPECT_TRUE(monospacedOnly);
  EXPECT_EQ(offered.family(), QString("Liberation Mono"));
  EXPECT_EQ(offered.pointSize(), 9);
  ASSERT_TRUE(chosen);
  EXPECT_EQ(chosen->family(), QString("Liberation Mono"));

  whileOpen<QFontDialog>([](QFontDialog& d) { d.reject(); });
  EXPECT_FALSE(dialogs.fontDialog(initial)) << "cancelled";
}

TEST(QtDialogs, ThePrintDialogsWorkOnTheProgramsPrinter) {
  QTemporaryDir data;
  platform::QtDialogs dialogs;
  platform::QtPrinter printer;
  printer.setOutputFile(data.path() + "/Report.pdf");
  whileOpen<QPrintDialog>([](QPrintDialog& d) { d.reject(); });
  EXPECT_FALSE(dialogs.printDialog(printer));
  whileOpen<QPrintDialog>([](QPrintDialog& d) { d.accept(); });
  EXPECT_TRUE(dialogs.printDialog(printer));
  EXPECT_EQ(printer.outputFile(), data.path() + "/Report.pdf") << "the file offered is kept";

  // The set-up is the print dialog under its own title, confirmed with OK; what it sets stays.
  QString title, confirm;
  whileOpen<QPrintDialog>([&](QPrintDialog& d) {
    title = d.windowTitle();
    const auto* buttons = d.findChild<QDialogButtonBox*>(QString(), Qt::FindDirectChildrenOnly);
    if (buttons) confirm = buttons->button(QDialogButtonBox::Ok)->text();
    d.printer()->setPageOrientation(QPageLayout::Landscape);
    d.accept();
  });
  dialogs.printerSetupDialog(printer);
  EXPECT_EQ(title, QString("Printer Setup"));
  EXPECT_EQ(confirm, QString("OK"));
  EXPECT_EQ(printer.orientation(), QPageLayout::Landscape);

  platform::RecordingPrinter other;
  EXPECT_FALSE(dialogs.printDialog(other)) << "nothing to show it on";
  dialogs.printerSetupDialog(other);
  dialogs.beginClosing();
  EXPECT_FALSE(dialogs.printDialog(printer));
  EXPECT_FALSE(dialogs.fontDialog(QFont()));
}

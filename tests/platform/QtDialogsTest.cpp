#include "platform/QtDialogs.h"

#include "platform/FontChoiceDialog.h"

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
#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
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

// Return answers a question with its default button: No where Yes would discard data.
TEST(QtDialogs, ReturnPressesTheQuestionsDefaultButton) {
  using Default = platform::Dialogs::Default;
  for (const Default defaultButton : {Default::Yes, Default::No}) {
    QTimer press;
    press.setSingleShot(true);
    QMessageBox::StandardButton pressed = QMessageBox::NoButton;
    QObject::connect(&press, &QTimer::timeout, [&] {
      auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
      if (!box) {
        ADD_FAILURE() << "no question open";
        return;
      }
      QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
      QApplication::sendEvent(box, &enter);
      pressed = box->standardButton(box->clickedButton());
      if (box->isVisible()) box->reject();  // Return did nothing: fail, not hang
    });
    press.start(0);
    platform::QtDialogs dialogs;
    EXPECT_EQ(dialogs.askYesNo(QStringLiteral("Discard them?"), defaultButton), defaultButton == Default::Yes);
    EXPECT_EQ(pressed, defaultButton == Default::Yes ? QMessageBox::Yes : QMessageBox::No);
  }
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

// Only what the report keeps is offered: the installed fixed-pitch faces (never one the font
// database calls proportional) in 6 to 10 points.
TEST(QtDialogs, TheFontDialogOffersOnlyFixedPitchFacesOfTheReportSizes) {
  platform::QtDialogs dialogs;
  struct Case {
    const char* what;
    QFont initial;
    const char* family;
    int points;
  };
  const Case cases[] = {
      {"the font in use", QFont("Liberation Mono", 9), "Liberation Mono", 9},
      {"another fixed-pitch face", QFont("Noto Mono", 7), "Noto Mono", 7},
      {"a proportional face, too large", QFont("Liberation Sans", 14), "Liberation Mono", 10},
      {"a face not installed, too small", QFont("Lucida Console", 4), "Liberation Mono", 6},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    QStringList families, sizes;
    QFont offered;
    whileOpen<platform::FontChoiceDialog>([&](platform::FontChoiceDialog& d) {
      for (int i = 0; i < d.families()->count(); ++i) families << d.families()->item(i)->text();
      for (int i = 0; i < d.sizes()->count(); ++i) sizes << d.sizes()->item(i)->text();
      offered = d.selectedFont();
      d.accept();
    });
    const std::optional<QFont> chosen = dialogs.fontDialog(c.initial);
    EXPECT_EQ(families, (QStringList{"Liberation Mono", "Noto Mono"}));
    EXPECT_EQ(sizes, (QStringList{"6", "7", "8", "9", "10"}));
    EXPECT_EQ(offered.family(), QString(c.family));
    EXPECT_EQ(offered.pointSize(), c.points);
    ASSERT_TRUE(chosen);
    EXPECT_EQ(*chosen, offered);
  }
  whileOpen<platform::FontChoiceDialog>([](platform::FontChoiceDialog& d) {
    d.sizes()->setCurrentRow(0);
    d.families()->setCurrentRow(1);
    d.accept();
  });
  const std::optional<QFont> picked = dialogs.fontDialog(QFont("Liberation Mono", 10));
  ASSERT_TRUE(picked);
  EXPECT_EQ(picked->family(), QString("Noto Mono"));
  EXPECT_EQ(picked->pointSize(), 6);

  whileOpen<platform::FontChoiceDialog>([](platform::FontChoiceDialog& d) { d.reject(); });
  EXPECT_FALSE(dialogs.fontDialog(QFont("Liberation Mono", 9))) << "cancelled";
}

TEST(QtDialogs, ThePrintDialogsWorkOnTheProgramsPrinter) {
  QTemporaryDir data;
  platform::QtDialogs dialogs;
  platform::QtPrinter printer;
  printer.setOutputFile(data.path() + "/Report.pdf");
  whileOpen<QPrintDialog>([](QPrintDialog& d) { d.reject(); });
  EXPECT_FALSE(dialogs.printDialog(printer, data.path() + "/Report.pdf"));
  QString fileShown;
  whileOpen<QPrintDialog>([&](QPrintDialog& d) {
    if (auto* file = d.findChild<QLineEdit*>("filename")) fileShown = file->text();
    d.accept();
  });
  EXPECT_TRUE(dialogs.printDialog(printer, data.path() + "/Report.pdf"));
  EXPECT_EQ(fileShown, data.path() + "/Report.pdf") << "the file offered, not print.pdf in the working folder";
  EXPECT_EQ(printer.outputFile(), data.path() + "/Report.pdf") << "the file offered is kept";

  // The set-up is the print dialog under its own title, confirmed with OK; what it sets stays.
  // It writes nothing, so its OK asks nothing about the last PDF, which exists.
  QFile last(data.path() + "/Report.pdf");
  ASSERT_TRUE(last.open(QIODevice::WriteOnly));
  last.close();
  QString title, confirm;
  int questions = 0;
  // Owned by the test, so an answer still pending when the dialog has gone dies with it
  // instead of closing a box of whichever test runs next.
  QTimer answer;
  answer.setSingleShot(true);
  QObject::connect(&answer, &QTimer::timeout, [&questions] {
    if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
      ++questions;
      box->done(QMessageBox::Yes);
    }
  });
  bool fileControlsFound = false, fileControlsEnabled = true;
  whileOpen<QPrintDialog>([&](QPrintDialog& d) {
    title = d.windowTitle();
    // Neither the file name nor the "..." button that browses for one: the set-up writes no file.
    const auto* field = d.findChild<QLineEdit*>("filename");
    const auto* browse = d.findChild<QWidget*>("fileBrowser");
    fileControlsFound = field && browse;
    fileControlsEnabled = (field && field->isEnabled()) || (browse && browse->isEnabled());
    const auto* buttons = d.findChild<QDialogButtonBox*>(QString(), Qt::FindDirectChildrenOnly);
    if (buttons) confirm = buttons->button(QDialogButtonBox::Ok)->text();
    d.printer()->setPageOrientation(QPageLayout::Landscape);
    // A question would open over the dialog: answer it, and count it. OK is clicked, as the
    // user does: that runs the dialog's checks, which accept() alone skips.
    answer.start(0);
    if (buttons) buttons->button(QDialogButtonBox::Ok)->click();
  });
  dialogs.printerSetupDialog(printer);
  EXPECT_EQ(title, QString("Printer Setup"));
  EXPECT_TRUE(fileControlsFound);
  EXPECT_FALSE(fileControlsEnabled);
  EXPECT_EQ(confirm, QString("OK"));
  EXPECT_EQ(questions, 0);
  EXPECT_EQ(printer.orientation(), QPageLayout::Landscape);
  EXPECT_EQ(printer.outputFile(), data.path() + "/Report.pdf") << "the set-up leaves the file alone";

  platform::RecordingPrinter other;
  EXPECT_FALSE(dialogs.printDialog(other, QString())) << "nothing to show it on";
  dialogs.printerSetupDialog(other);
  dialogs.beginClosing();
  EXPECT_FALSE(dialogs.printDialog(printer, QString()));
  EXPECT_FALSE(dialogs.fontDialog(QFont()));
}

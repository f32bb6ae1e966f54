#include "platform/QtDialogs.h"

#include "platform/FontChoiceDialog.h"
#include "platform/QtPrinter.h"

#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QFileInfo>
#include <QKeyEvent>
#include <QLineEdit>
#include <QList>
#include <QMessageBox>
#include <QPrintDialog>
#include <QPushButton>

#include <utility>

namespace platform {

void QtDialogs::showStandardError(const QString& text) {
  if (closing()) return;
  QMessageBox::critical(parent_, QApplication::applicationDisplayName(), text);
}

void QtDialogs::showWarning(const QString& text) {
  if (closing()) return;
  QMessageBox::warning(parent_, QApplication::applicationDisplayName(), text);
}

namespace {

// A box whose only button is OK makes it the escape button as well, so Escape and the
// window's close button would answer OK too. Here both close the box without an answer.
class InformationBox final : public QMessageBox {
public:
  using QMessageBox::QMessageBox;

protected:
  void keyPressEvent(QKeyEvent* event) override {
    if (event->matches(QKeySequence::Cancel)) {
      reject();
      return;
    }
    QMessageBox::keyPressEvent(event);
  }
  // The dialog's own close handling: it rejects, where the message box's clicks its escape button.
  void closeEvent(QCloseEvent* event) override {
    QDialog::closeEvent(event);  // NOLINT(bugprone-parent-virtual-call): skipping it is the point
  }
};

}  // namespace

bool QtDialogs::showInformation(const QString& text) {
  if (closing()) return false;
  InformationBox box(QMessageBox::Information, QApplication::applicationDisplayName(), text, QMessageBox::Ok, parent_);
  box.exec();
  return box.clickedButton() == box.button(QMessageBox::Ok);
}

int QtDialogs::execDialog(QDialog& dialog) { return closing() ? QDialog::Rejected : dialog.exec(); }

void QtDialogs::showMessage(const QString& text) {
  if (closing()) return;
  QMessageBox box(QMessageBox::NoIcon, QApplication::applicationDisplayName(), text, QMessageBox::Ok, parent_);
  box.exec();
}

bool QtDialogs::askYesNo(const QString& text, Default defaultButton) {
  if (closing()) return false;
  return QMessageBox::question(parent_, QApplication::applicationDisplayName(), text,
                               QMessageBox::Yes | QMessageBox::No,
                               defaultButton == Default::No ? QMessageBox::No : QMessageBox::Yes) == QMessageBox::Yes;
}

void prepareFileDialog(QFileDialog& dialog, const Dialogs::FileChoice& choice, QFileDialog::AcceptMode mode) {
  dialog.setWindowTitle(choice.title);
  dialog.setNameFilter(choice.filter);
  dialog.setAcceptMode(mode);
  dialog.setDefaultSuffix(choice.defaultSuffix);
  // A save replaces an existing file without asking; an open takes a name that does not exist.
  dialog.setOption(QFileDialog::DontConfirmOverwrite, !choice.confirmOverwrite);
  dialog.setFileMode(QFileDialog::AnyFile);
  if (choice.initialName.isEmpty()) {
    dialog.setDirectory(choice.folder);
    return;
  }
  const QFileInfo last(choice.initialName);
  dialog.setDirectory(last.absolutePath());
  dialog.selectFile(last.fileName());
}

namespace {

QString runFileDialog(QWidget* parent, const Dialogs::FileChoice& choice, QFileDialog::AcceptMode mode) {
  QFileDialog dialog(parent);
  prepareFileDialog(dialog, choice, mode);
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return {};
  return dialog.selectedFiles().first();
}

}  // namespace

QString QtDialogs::getSaveFileName(const FileChoice& choice) {
  if (closing()) return {};
  return runFileDialog(parent_, choice, QFileDialog::AcceptSave);
}

QString QtDialogs::getOpenFileName(const FileChoice& choice) {
  if (closing()) return {};
  return runFileDialog(parent_, choice, QFileDialog::AcceptOpen);
}

namespace {

// The print dialog's file name field ("Print to File (PDF)"); none should Qt name it otherwise.
QLineEdit* pdfFileField(QPrintDialog& dialog) { return dialog.findChild<QLineEdit*>(QStringLiteral("filename")); }

// Keeps controls disabled once their dialog shows: the print dialog enables them again as it
// shows itself.
class DisabledWhenShown final : public QObject {
public:
  DisabledWhenShown(QWidget& dialog, QList<QWidget*> controls) : QObject(&dialog), controls_(std::move(controls)) {
    dialog.installEventFilter(this);
  }
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::Show) disable();
    return QObject::eventFilter(watched, event);
  }
  void disable() const {
    for (QWidget* control : controls_) control->setEnabled(false);
  }

private:
  QList<QWidget*> controls_;
};

}  // namespace

bool QtDialogs::printDialog(Printer& printer, const QString& pdfFile) {
  auto* qt = dynamic_cast<QtPrinter*>(&printer);
  if (closing() || !qt) return false;
  QPrintDialog dialog(&qt->device(), parent_);
  // Every page of a print-out is printed: there is no range to choose.
  dialog.setOptions(QAbstractPrintDialog::PrintToFile | QAbstractPrintDialog::PrintShowPageSize |
                    QAbstractPrintDialog::PrintCollateCopies);
  // With a printer chosen Qt would offer "print.pdf" in the working folder, the settings folder.
  if (QLineEdit* file = pdfFileField(dialog); file && !pdfFile.isEmpty()) file->setText(pdfFile);
  return dialog.exec() == QDialog::Accepted;
}

// Qt's page set-up dialog refuses a PDF printer, so the set-up is the print dialog, whose
// printer list and properties (paper, orientation) cover both, with a button that prints
// nothing and says so.
void QtDialogs::printerSetupDialog(Printer& printer) {
  auto* qt = dynamic_cast<QtPrinter*>(&printer);
  if (closing() || !qt) return;
  QPrintDialog dialog(&qt->device(), parent_);
  dialog.setWindowTitle(QStringLiteral("Printer Setup"));
  dialog.setOptions(QAbstractPrintDialog::PrintToFile | QAbstractPrintDialog::PrintShowPageSize);
  if (auto* buttons = dialog.findChild<QDialogButtonBox*>(QString(), Qt::FindDirectChildrenOnly))
    if (QPushButton* ok = buttons->button(QDialogButtonBox::Ok)) ok->setText(QStringLiteral("OK"));
  // The set-up writes no file, so its OK must not ask about overwriting one: the file name, and
  // the button that browses for one, are left to each print-out's own dialog. Qt checks the
  // field only while it is enabled, and enables both again whenever "Print to File" is chosen.
  if (QLineEdit* file = pdfFileField(dialog)) {
    QList<QWidget*> controls{file};
    if (auto* browse = dialog.findChild<QWidget*>(QStringLiteral("fileBrowser"))) controls << browse;
    const auto* disabled = new DisabledWhenShown(dialog, controls);
    if (auto* printers = dialog.findChild<QComboBox*>(QStringLiteral("printers")))
      QObject::connect(printers, &QComboBox::currentIndexChanged, disabled, [disabled] { disabled->disable(); });
  }
  dialog.exec();
}

std::optional<QFont> QtDialogs::fontDialog(const QFont& initial) {
  if (closing()) return std::nullopt;
  FontChoiceDialog dialog(initial, parent_);
  if (dialog.exec() != QDialog::Accepted) return std::nullopt;
  return dialog.selectedFont();
}

}  // namespace platform

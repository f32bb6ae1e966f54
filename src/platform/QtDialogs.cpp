#include "platform/QtDialogs.h"

#include <QApplication>
#include <QDialog>
#include <QFileDialog>
#include <QMessageBox>

namespace platform {

void QtDialogs::showStandardError(const QString& text) {
  if (closing()) return;
  QMessageBox::critical(parent_, QApplication::applicationDisplayName(), text);
}

void QtDialogs::showWarning(const QString& text) {
  if (closing()) return;
  QMessageBox::warning(parent_, QApplication::applicationDisplayName(), text);
}

bool QtDialogs::showInformation(const QString& text) {
  if (closing()) return false;
  return QMessageBox::information(parent_, QApplication::applicationDisplayName(), text, QMessageBox::Ok) ==
         QMessageBox::Ok;
}

int QtDialogs::execDialog(QDialog& dialog) { return closing() ? QDialog::Rejected : dialog.exec(); }

void QtDialogs::showMessage(const QString& text) {
  if (closing()) return;
  QMessageBox box(QMessageBox::NoIcon, QApplication::applicationDisplayName(), text, QMessageBox::Ok, parent_);
  box.exec();
}

bool QtDialogs::askYesNo(const QString& text) {
  if (closing()) return false;
  return QMessageBox::question(parent_, QApplication::applicationDisplayName(), text,
                               QMessageBox::Yes | QMessageBox::No) == QMessageBox::Yes;
}

namespace {

QString runFileDialog(QWidget* parent, const Dialogs::FileChoice& choice, QFileDialog::AcceptMode mode) {
  QFileDialog dialog(parent, choice.title, choice.folder, choice.filter);
  dialog.setAcceptMode(mode);
  dialog.setDefaultSuffix(choice.defaultSuffix);
  // A save replaces an existing file without asking; an open takes a name that does not exist.
  dialog.setOption(QFileDialog::DontConfirmOverwrite, !choice.confirmOverwrite);
  dialog.setFileMode(QFileDialog::AnyFile);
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

}  // namespace platform

#include "platform/QtDialogs.h"

#include <QApplication>
#include <QDialog>
#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>

namespace platform {

void QtDialogs::showStandardError(const QString& text) {
  QMessageBox::critical(parent_, QApplication::applicationDisplayName(), text);
}

void QtDialogs::showWarning(const QString& text) {
  QMessageBox::warning(parent_, QApplication::applicationDisplayName(), text);
}

bool QtDialogs::showInformation(const QString& text) {
  return QMessageBox::information(parent_, QApplication::applicationDisplayName(), text, QMessageBox::Ok) ==
         QMessageBox::Ok;
}

int QtDialogs::execDialog(QDialog& dialog) { return dialog.exec(); }

void QtDialogs::showMessage(const QString& text) {
  QMessageBox box(QMessageBox::NoIcon, QApplication::applicationDisplayName(), text, QMessageBox::Ok, parent_);
  box.exec();
}

bool QtDialogs::askYesNo(const QString& text) {
  return QMessageBox::question(parent_, QApplication::applicationDisplayName(), text,
                               QMessageBox::Yes | QMessageBox::No) == QMessageBox::Yes;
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
  return runFileDialog(parent_, choice, QFileDialog::AcceptSave);
}

QString QtDialogs::getOpenFileName(const FileChoice& choice) {
  return runFileDialog(parent_, choice, QFileDialog::AcceptOpen);
}

}  // namespace platform

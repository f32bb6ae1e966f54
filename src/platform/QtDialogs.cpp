#include "platform/QtDialogs.h"

#include <QApplication>
#include <QDialog>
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

}  // namespace platform

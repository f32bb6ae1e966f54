#include "platform/QtDialogs.h"

#include <QApplication>
#include <QDialog>
#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QVBoxLayout>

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

NoResponseAnswer QtDialogs::askNoResponse(const QString& portText) {
  // A plain stand-in until the no-response window of its own arrives.
  QDialog dialog(parent_);
  dialog.setWindowTitle(QStringLiteral("KR5800 COM Fault"));
  auto* layout = new QVBoxLayout(&dialog);
  layout->addWidget(new QLabel(QStringLiteral("No Response from Analyser"), &dialog));
  layout->addWidget(new QLabel(QStringLiteral("Current COM Port"), &dialog));
  auto* port = new QLineEdit(portText, &dialog);
  layout->addWidget(port);
  auto* buttons = new QDialogButtonBox(&dialog);
  auto* retry = buttons->addButton(QStringLiteral("Retry"), QDialogButtonBox::AcceptRole);
  buttons->addButton(QStringLiteral("Use Offline"), QDialogButtonBox::RejectRole);
  layout->addWidget(buttons);
  QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
  QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
  retry->setDefault(true);
  const bool ok = dialog.exec() == QDialog::Accepted;
  return {ok ? NoResponseChoice::Retry : NoResponseChoice::UseOffline, port->text()};
}

}  // namespace platform

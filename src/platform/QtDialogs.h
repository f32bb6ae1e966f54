#pragma once
// Dialogs as Qt message boxes and Qt's standard dialogs, parented to the main window.

#include "platform/Dialogs.h"

#include <QFileDialog>

class QWidget;

namespace platform {

// Sets a file dialog up from a choice: in its folder, or on the file it names (that file's
// folder, the file selected).
void prepareFileDialog(QFileDialog& dialog, const Dialogs::FileChoice& choice, QFileDialog::AcceptMode mode);

class QtDialogs final : public Dialogs {
public:
  void setParent(QWidget* parent) { parent_ = parent; }
  void showStandardError(const QString& text) override;
  void showWarning(const QString& text) override;
  bool showInformation(const QString& text) override;
  int execDialog(QDialog& dialog) override;
  void showMessage(const QString& text) override;
  bool askYesNo(const QString& text, Default defaultButton) override;
  using Dialogs::getOpenFileName;
  using Dialogs::getSaveFileName;
  QString getSaveFileName(const FileChoice& choice) override;
  QString getOpenFileName(const FileChoice& choice) override;
  // Qt's print dialog (the system's printers and "Print to File (PDF)"), page set-up dialog and
  // font dialog. The printer dialogs work on a QtPrinter only; any other printer is cancelled.
  bool printDialog(Printer& printer, const QString& pdfFile) override;
  void printerSetupDialog(Printer& printer) override;
  std::optional<QFont> fontDialog(const QFont& initial) override;

private:
  QWidget* parent_ = nullptr;
};

}  // namespace platform

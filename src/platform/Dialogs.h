#pragma once
// Every modal question and notice the program shows goes through this interface: Qt dialogs
// in the program, scripted answers in tests, so no test ever blocks on a modal window.
// Modal dialogs keep the event loop running, as the program relies on.

#include <QFont>
#include <QString>

#include <optional>
#include <utility>

class QDialog;

namespace platform {

class FileDialog;
class Printer;

class Dialogs {
public:
  virtual ~Dialogs() = default;
  // The application's standard error box: the error's text and an OK button.
  virtual void showStandardError(const QString& text) = 0;
  // A warning box with an OK button.
  virtual void showWarning(const QString& text) = 0;
  // An information box with an OK button; true when it was closed with OK.
  virtual bool showInformation(const QString& text) = 0;
  // A plain message box with an OK button.
  virtual void showMessage(const QString& text) = 0;
  // A confirmation with Yes and No; true for Yes. Return presses the default button: No where
  // Yes would discard or replace the user's data.
  enum class Default { Yes, No };
  virtual bool askYesNo(const QString& text, Default defaultButton) = 0;
  // File dialogs; an empty result when cancelled.
  struct FileChoice {
    QString title;
    QString folder;
    QString filter;                 // "KR5800 Configuration Files (*.KRC)"
    QString defaultSuffix;          // "KRC"
    bool confirmOverwrite = false;  // a save asks before replacing a file
    QString initialName = {};       // the file the dialog starts on, selected; empty for none
  };
  virtual QString getSaveFileName(const FileChoice& choice) = 0;
  virtual QString getOpenFileName(const FileChoice& choice) = 0;
  // One of the program's own file dialogs: it starts on the name last chosen in it, and a
  // confirmed choice is kept for the next time.
  QString getSaveFileName(FileDialog& dialog);
  QString getOpenFileName(FileDialog& dialog);
  // Shows one of the program's own dialogs modally; its result (QDialog::Accepted or Rejected).
  virtual int execDialog(QDialog& dialog) = 0;
  // The print dialog before a job: the printer (or a PDF file) and its paper; false when
  // cancelled. The printer keeps what was chosen. pdfFile is the file offered should the
  // user print to a file instead of a printer.
  virtual bool printDialog(Printer& printer, const QString& pdfFile) = 0;
  // The printer set-up: paper and orientation, kept for every later print. It writes nothing,
  // so it asks nothing about files.
  virtual void printerSetupDialog(Printer& printer) = 0;
  // The report font dialog: the installed fixed-pitch faces in the report sizes, 6 to 10
  // points, starting on `initial`; none when cancelled.
  virtual std::optional<QFont> fontDialog(const QFont& initial) = 0;

  // Once the program is closing nothing more is shown: every question gets its negative
  // answer (No, Cancel, Rejected) and every notice is dropped.
  void beginClosing() { closing_ = true; }
  bool closing() const { return closing_; }

private:
  bool closing_ = false;
};

// A file dialog of the program: its fixed settings and the name last chosen in it.
class FileDialog {
public:
  explicit FileDialog(Dialogs::FileChoice settings) : choice_(std::move(settings)) {}
  const Dialogs::FileChoice& choice() const { return choice_; }
  void setFolder(const QString& folder) { choice_.folder = folder; }
  // A cancelled dialog (empty name) keeps the name from before.
  void remember(const QString& chosen) {
    if (!chosen.isEmpty()) choice_.initialName = chosen;
  }

private:
  Dialogs::FileChoice choice_;
};

inline QString Dialogs::getSaveFileName(FileDialog& dialog) {
  const QString chosen = getSaveFileName(dialog.choice());
  dialog.remember(chosen);
  return chosen;
}

inline QString Dialogs::getOpenFileName(FileDialog& dialog) {
  const QString chosen = getOpenFileName(dialog.choice());
  dialog.remember(chosen);
  return chosen;
}

}  // namespace platform

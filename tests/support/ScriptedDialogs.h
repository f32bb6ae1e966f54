#pragma once
// Dialogs that answer from a script and remember what they were asked. A modal dialog of the
// program's own is handed to the next scripted function, which can fill its fields, press
// its buttons and let time pass while it is "open".

#include "platform/Dialogs.h"

#include <QFont>
#include <QStringList>

#include <deque>
#include <functional>
#include <optional>
#include <vector>

namespace testing_support {

class ScriptedDialogs final : public platform::Dialogs {
public:
  enum class NoResponse { Retry, UseOffline };

  void showStandardError(const QString& text) override {
    if (refused(text)) return;
    errors << text;
    if (whileErrorOpen) whileErrorOpen();
  }
  void showWarning(const QString& text) override {
    if (!refused(text)) warnings << text;
  }
  bool showInformation(const QString& text) override {
    if (refused(text)) return false;
    information << text;
    return informationAnswer;
  }
  int execDialog(QDialog& dialog) override;
  void showMessage(const QString& text) override {
    if (!refused(text)) messages << text;
  }
  bool askYesNo(const QString& text, Default defaultButton) override {
    if (refused(text)) return false;
    questions << text;
    questionDefaults.push_back(defaultButton);
    return yesAnswer;
  }
  using Dialogs::getOpenFileName;
  using Dialogs::getSaveFileName;
  QString getSaveFileName(const FileChoice& choice) override {
    return refused(choice.title) ? QString() : nextFile(choice);
  }
  QString getOpenFileName(const FileChoice& choice) override {
    return refused(choice.title) ? QString() : nextFile(choice);
  }
  // The next file dialog is answered with this name (empty: cancelled).
  void answerFile(const QString& path) { files_.push_back(path); }
  bool printDialog(platform::Printer& printer, const QString& pdfFile) override {
    if (refused(QStringLiteral("print dialog"))) return false;
    ++printDialogs;
    pdfFilesOffered << pdfFile;
    if (whilePrintDialogOpen) whilePrintDialogOpen(printer);
    return printAnswer;
  }
  void printerSetupDialog(platform::Printer& printer) override {
    if (refused(QStringLiteral("printer set-up"))) return;
    ++printerSetups;
    if (whilePrinterSetupOpen) whilePrinterSetupOpen(printer);
  }
  std::optional<QFont> fontDialog(const QFont& initial) override {
    if (refused(QStringLiteral("font dialog"))) return std::nullopt;
    fontsOffered.push_back(initial);
    if (fonts_.empty()) return std::nullopt;
    std::optional<QFont> font = fonts_.front();
    fonts_.pop_front();
    return font;
  }
  // The next font dialog is answered with this font (none: cancelled).
  void answerFont(std::optional<QFont> font) { fonts_.push_back(std::move(font)); }

  void answerDialog(std::function<int(QDialog&)> answer) { answers_.push_back(std::move(answer)); }
  // The no-response dialog: the port field as shown, or portText typed over it, then a button.
  void answerNoResponse(NoResponse choice, const QString& portText = {}, const std::function<void()>& whileOpen = {});

  QStringList errors;
  QStringList warnings;
  QStringList information;
  QStringList messages;
  QStringList questions;
  std::vector<Default> questionDefaults;  // of each question asked
  bool yesAnswer = true;
  QStringList fileDialogTitles;
  std::vector<FileChoice> fileChoices;  // what each file dialog was given
  bool informationAnswer = true;        // closed with OK
  QStringList dialogsShown;             // object names
  QStringList noResponseShown;          // the port field of each no-response dialog shown
  // A dialog with no script left is closed with Cancel and counted here.
  int unscripted = 0;
  // Runs while a standard error box is "open", so a test can let time pass under it.
  std::function<void()> whileErrorOpen;
  // Whatever the program tried to show after it began closing (and was not shown).
  QStringList shownWhileClosing;
  bool printAnswer = true;  // the print dialog is confirmed
  int printDialogs = 0;
  QStringList pdfFilesOffered;  // by each print dialog
  int printerSetups = 0;
  // What the user changes on the printer while its dialog is open.
  std::function<void(platform::Printer&)> whilePrintDialogOpen;
  std::function<void(platform::Printer&)> whilePrinterSetupOpen;
  std::vector<QFont> fontsOffered;  // the font each font dialog started on; unscripted ones are cancelled

private:
  bool refused(const QString& what) {
    if (closing()) shownWhileClosing << what;
    return closing();
  }
  QString nextFile(const FileChoice& choice) {
    fileDialogTitles << choice.title;
    fileChoices.push_back(choice);
    if (files_.empty()) return {};
    QString f = files_.front();
    files_.pop_front();
    return f;
  }

  std::deque<std::function<int(QDialog&)>> answers_;
  std::deque<QString> files_;
  std::deque<std::optional<QFont>> fonts_;
};

}  // namespace testing_support

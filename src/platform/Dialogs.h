#pragma once
// Every modal question and notice the program shows goes through this interface: Qt dialogs
// in the program, scripted answers in tests, so no test ever blocks on a modal window.
// Modal dialogs keep the event loop running, as the program relies on.

#include <QString>

namespace platform {

enum class NoResponseChoice { Retry, UseOffline };

struct NoResponseAnswer {
  NoResponseChoice choice = NoResponseChoice::UseOffline;
  QString portText;  // the "Current COM Port" field as the user left it
};

class Dialogs {
public:
  virtual ~Dialogs() = default;
  // The application's standard error box: the error's text and an OK button.
  virtual void showStandardError(const QString& text) = 0;
  // A warning box with an OK button.
  virtual void showWarning(const QString& text) = 0;
  // An information box with an OK button; true when it was closed with OK.
  virtual bool showInformation(const QString& text) = 0;
  // The no-response dialog, shown with the port number in its field.
  virtual NoResponseAnswer askNoResponse(const QString& portText) = 0;
};

}  // namespace platform

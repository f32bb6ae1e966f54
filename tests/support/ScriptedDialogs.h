#pragma once
// Dialogs that answer from a script and remember what they were asked. An answer can be a
// function, so a test can let time pass while the "modal" dialog is open.

#include "platform/Dialogs.h"

#include <QStringList>

#include <deque>
#include <functional>

namespace testing_support {

class ScriptedDialogs final : public platform::Dialogs {
public:
  void showStandardError(const QString& text) override { errors << text; }
  void showWarning(const QString& text) override { warnings << text; }
  bool showInformation(const QString& text) override {
    information << text;
    return informationAnswer;
  }
  platform::NoResponseAnswer askNoResponse(const QString& portText) override;

  void answerNoResponse(platform::NoResponseChoice choice, QString portText = {});
  void answerNoResponse(std::function<platform::NoResponseAnswer(const QString&)> answer);

  QStringList errors;
  QStringList warnings;
  QStringList information;
  bool informationAnswer = true;  // closed with OK
  QStringList noResponseShown;  // the port text of each showing
  // When the script runs out, the dialog is answered with Use Offline and noted here.
  int unscripted = 0;

private:
  std::deque<std::function<platform::NoResponseAnswer(const QString&)>> noResponseAnswers_;
};

}  // namespace testing_support

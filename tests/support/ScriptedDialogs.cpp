#include "support/ScriptedDialogs.h"

namespace testing_support {

platform::NoResponseAnswer ScriptedDialogs::askNoResponse(const QString& portText) {
  noResponseShown << portText;
  if (noResponseAnswers_.empty()) {
    ++unscripted;
    return {platform::NoResponseChoice::UseOffline, portText};
  }
  auto answer = std::move(noResponseAnswers_.front());
  noResponseAnswers_.pop_front();
  return answer(portText);
}

void ScriptedDialogs::answerNoResponse(platform::NoResponseChoice choice, QString portText) {
  noResponseAnswers_.push_back([choice, portText](const QString& shown) {
    return platform::NoResponseAnswer{choice, portText.isNull() ? shown : portText};
  });
}

void ScriptedDialogs::answerNoResponse(std::function<platform::NoResponseAnswer(const QString&)> answer) {
  noResponseAnswers_.push_back(std::move(answer));
}

}  // namespace testing_support

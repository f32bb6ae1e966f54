/*
 * Answers the program's modal dialogs from a queue of scripted functions. Each function is taken
 * in order and its return value becomes the dialog's result.
 */
#include "support/ScriptedDialogs.h"

#include "link/comfault.h"
#include "ui_comfault.h"

#include <QDialog>
#include <QLineEdit>

namespace testing_support {

int ScriptedDialogs::execDialog(QDialog& dialog) {
  // While closing, refused records the name in shownWhileClosing and the dialog counts as
  // rejected.
  if (refused(dialog.objectName())) return QDialog::Rejected;
  dialogsShown << dialog.objectName();
  if (auto* fault = qobject_cast<seriallink::Tcomfaultform*>(&dialog))
    noResponseShown << fault->controls().Edit1->text();
  if (answers_.empty()) {
    ++unscripted;
    return QDialog::Rejected;
  }
  auto answer = std::move(answers_.front());
  answers_.pop_front();
  return answer(dialog);
}

void ScriptedDialogs::answerNoResponse(NoResponse choice, const QString& portText,
                                       const std::function<void()>& whileOpen) {
  answerDialog([choice, portText, whileOpen](QDialog& dialog) {
    // The reference cast throws if the next dialog is another kind.
    auto& form = dynamic_cast<seriallink::Tcomfaultform&>(dialog);
    if (whileOpen) whileOpen();
    // The default portText is null and leaves the field as shown; an empty but non-null text
    // clears it.
    if (!portText.isNull()) form.controls().Edit1->setText(portText);
    if (choice == NoResponse::Retry) form.Button1Click();
    else form.Button3Click();
    return form.result();
  });
}

}  // namespace testing_support

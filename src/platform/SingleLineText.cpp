#include "platform/SingleLineText.h"

#include <QLineEdit>

namespace platform {
namespace {

bool isLineBreakOrControl(QChar c) {
  const char16_t u = c.unicode();
  return u < 0x20 || u == 0x7F || u == 0x2028 || u == 0x2029;
}

}  // namespace

QString singleLineText(const QString& text) {
  QString out = text;
  out.removeIf(isLineBreakOrControl);
  return out;
}

QValidator::State SingleLineValidator::validate(QString& input, int& pos) const {
  // The cursor stays after the character it followed.
  int removedBeforeCursor = 0;
  for (int i = 0; i < pos && i < input.size(); ++i)
    if (isLineBreakOrControl(input[i])) ++removedBeforeCursor;
  input = singleLineText(input);
  pos -= removedBeforeCursor;
  return Acceptable;
}

void keepLineEditsSingleLine(QWidget& root) {
  for (QLineEdit* edit : root.findChildren<QLineEdit*>()) edit->setValidator(new SingleLineValidator(edit));
}

}  // namespace platform

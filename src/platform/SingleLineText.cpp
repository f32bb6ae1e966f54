/*
 * Keeps text on one line in two ways: singleLineText drops line breaks and C0 controls for
 * storage, while readableText escapes them, and C1 controls too, for messages. SingleLineValidator
 * applies singleLineText to every edit, and keepLineEditsSingleLine gives one to each line edit
 * already under a widget.
 */
#include "platform/SingleLineText.h"

#include <QLineEdit>

namespace platform {

QString readableText(const QString& text) {
  QString shown;
  shown.reserve(text.size());
  for (const QChar c : text) {
    const char16_t u = c.unicode();
    const bool control = u < 0x20 || (u >= 0x7F && u <= 0x9F) || u == 0x2028 || u == 0x2029;
    if (!control) {
      shown += c;
      continue;
    }
    switch (u) {
      case u'\r': shown += QStringLiteral("\\r"); break;
      case u'\n': shown += QStringLiteral("\\n"); break;
      case u'\t': shown += QStringLiteral("\\t"); break;
      case 0: shown += QStringLiteral("\\0"); break;
      // Two hex digits at least, not at most: 0x1B shows as \x1B and U+2028 as \x2028.
      default: shown += QStringLiteral("\\x") + QString::number(u, 16).toUpper().rightJustified(2, QLatin1Char('0'));
    }
  }
  return shown;
}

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
  // For a, line feed, b with pos 3, one removal precedes the cursor, so the text becomes ab and
  // pos becomes 2.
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

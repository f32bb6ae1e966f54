#pragma once
// Single-line text: an edit field or a value of a line-based file never holds a line break
// or another control character. A line break pasted into a field would otherwise be saved
// raw and shift every later line of the file it goes into.

#include <QString>
#include <QValidator>

class QWidget;

namespace platform {

// The text without control characters (U+0000 to U+001F, DEL) and the Unicode line and
// paragraph separators. Other characters, those of the 8-bit files included, stay.
QString singleLineText(const QString& text);

// Text quoted in a message, such as a reading the analyser sent: each control character shown
// as an escape ("\r", "\n", "\t", "\0", else "\xNN"), so that a line end does not break
// the message and a NUL does not end it.
QString readableText(const QString& text);

// Rewrites whatever is typed, pasted or set into a QLineEdit to its single-line form; the
// edit then takes the rewritten text.
class SingleLineValidator final : public QValidator {
public:
  using QValidator::QValidator;
  State validate(QString& input, int& pos) const override;
};

// Gives every QLineEdit inside root a SingleLineValidator.
void keepLineEditsSingleLine(QWidget& root);

}  // namespace platform

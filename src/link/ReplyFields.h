#pragma once
// The field rule of every reply: the line is trimmed of blanks and control characters at
// both ends and ended with ";"; fields are separated by "," or ";" alike; field 1 runs from
// the first character (the "!") to the first separator. A missing field is empty. Field 37,
// and only field 37, loses its first character. Field texts are not trimmed.
// The fields are views into the line (which is kept, shared, not copied), found only as far
// as the highest field asked for.

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QVarLengthArray>

namespace analyser {

class ReplyFields {
public:
  explicit ReplyFields(const QByteArray& reply);
  ReplyFields(const ReplyFields&) = delete;  // the fields point into our own text
  ReplyFields& operator=(const ReplyFields&) = delete;
  // Field n (1-based) with the rule above, as Latin-1 text.
  QString field(int n) const;
  QByteArrayView raw(int n) const;
  int count() const;

private:
  // Fields found without touching the heap.
  static constexpr qsizetype kFieldsInPlace = 256;

  // Finds field starts up to field n, or to the end of the text.
  void SplitUpTo(int n) const;

  QByteArray line_;
  QByteArrayView text_;  // the trimmed line, without the closing ";" the rule adds
  // starts_[i] is where field i + 1 begins; the field ends one before the next start, the
  // last one at the end of the text. Room in place for the fields of every reply the
  // analyser sends.
  mutable QVarLengthArray<qsizetype, kFieldsInPlace> starts_;
  // The first "," and ";" past the last separator found (the text's size when there is none):
  // each separator is looked for once, and a run of the one does not send the search for the
  // other over the rest of the line again.
  mutable qsizetype nextComma_ = 0;
  mutable qsizetype nextSemicolon_ = 0;
};

QString GetReplyField(const QByteArray& reply, int n);

// Sets `to` to the Latin-1 text: nothing happens when it holds that text already, and a
// buffer of its own is reused, so steady decoding allocates nothing.
void AssignLatin1(QString& to, QByteArrayView from);

}  // namespace analyser

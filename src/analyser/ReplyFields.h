#pragma once
// The field rule of every reply: the line is trimmed of blanks and control characters at
// both ends and ended with ";"; fields are separated by "," or ";" alike; field 1 runs from
// the first character (the "!") to the first separator. A missing field is empty. Field 37,
// and only field 37, loses its first character. Field texts are not trimmed.
// The fields are views into the line (which is kept, shared, not copied), found only as far
// as the highest field asked for.

#include "platform/ShortText.h"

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
  void splitUpTo(int n) const;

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
// buffer of its own is reused, so steady decoding allocates nothing. Inline: a block sets a
// hundred and sixty such texts.
inline void assignLatin1(QString& to, QByteArrayView from) {
  // By hand: the fields are a few characters, shorter than the library calls' set-up.
  const qsizetype n = from.size();
  // A buffer of our own is written over; a shared one keeps its text for the copies.
  if (to.size() == n) {
    if (platform::sameAsLatin1(reinterpret_cast<const char16_t*>(to.constData()), from.data(), n)) return;
    if (to.isDetached()) {  // holding n characters, it has room for them
      platform::widenLatin1(reinterpret_cast<char16_t*>(to.data()), from.data(), n);
      return;
    }
  } else if (n != 0 && to.isDetached() && to.capacity() >= n) {
    to.resize(n);
    platform::widenLatin1(reinterpret_cast<char16_t*>(to.data()), from.data(), n);
    return;
  }
  to = QLatin1StringView(from.data(), n);
}

}  // namespace analyser

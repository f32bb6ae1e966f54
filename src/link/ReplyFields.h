#pragma once
// The field rule of every reply: the line is trimmed of blanks and control characters at
// both ends and ended with ";"; fields are separated by "," or ";" alike; field 1 runs from
// the first character (the "!") to the first separator. A missing field is empty. Field 37,
// and only field 37, loses its first character. Field texts are not trimmed.

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

#include <vector>

namespace analyser {

class ReplyFields {
public:
  explicit ReplyFields(const QByteArray& reply);
  ReplyFields(const ReplyFields&) = delete;  // the fields point into our own text
  ReplyFields& operator=(const ReplyFields&) = delete;
  // Field n (1-based) with the rule above, as Latin-1 text.
  QString field(int n) const;
  QByteArrayView raw(int n) const;
  int count() const { return int(fields_.size()); }

private:
  QByteArray text_;
  std::vector<QByteArrayView> fields_;
};

QString GetReplyField(const QByteArray& reply, int n);

}  // namespace analyser

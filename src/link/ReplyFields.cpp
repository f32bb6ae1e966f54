#include "link/ReplyFields.h"

namespace analyser {

ReplyFields::ReplyFields(const QByteArray& reply) {
  qsizetype begin = 0, end = reply.size();
  while (begin < end && std::uint8_t(reply[begin]) <= ' ') ++begin;
  while (end > begin && std::uint8_t(reply[end - 1]) <= ' ') --end;
  text_ = reply.mid(begin, end - begin) + ';';
  qsizetype start = 0;
  for (qsizetype i = 0; i < text_.size(); ++i) {
    if (text_[i] == ',' || text_[i] == ';') {
      fields_.emplace_back(text_.constData() + start, i - start);
      start = i + 1;
    }
  }
}

QByteArrayView ReplyFields::raw(int n) const {
  if (n < 1 || n > count()) return {};
  QByteArrayView f = fields_[std::size_t(n - 1)];
  if (n == 37 && !f.isEmpty()) f = f.sliced(1);
  return f;
}

QString ReplyFields::field(int n) const {
  const QByteArrayView f = raw(n);
  return QString::fromLatin1(f.data(), f.size());
}

QString GetReplyField(const QByteArray& reply, int n) { return ReplyFields(reply).field(n); }

}  // namespace analyser

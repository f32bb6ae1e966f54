#include "analyser/ReplyFields.h"

#include "platform/ByteSearch.h"

#include <cstdint>

namespace analyser {
namespace {

bool isBlankOrControl(char c) { return std::uint8_t(c) <= ' '; }

}  // namespace

ReplyFields::ReplyFields(const QByteArray& reply) : line_(reply) {
  qsizetype begin = 0, end = line_.size();
  const char* s = line_.constData();
  while (begin < end && isBlankOrControl(s[begin])) ++begin;
  while (end > begin && isBlankOrControl(s[end - 1])) --end;
  text_ = QByteArrayView(s + begin, end - begin);
  starts_.append(0);
  nextComma_ = platform::nextOf(text_, ',', 0);
  nextSemicolon_ = platform::nextOf(text_, ';', 0);
}

void ReplyFields::splitUpTo(int n) const {
  // The nearer of the two separators ends the field; only its own kind is looked for again.
  // A line of more fields than the table holds in place grows it by doubling.
  for (qsizetype found = starts_.size(); found < n; ++found) {
    qsizetype at = nextComma_;
    if (at < nextSemicolon_) {
      nextComma_ = platform::nextOf(text_, ',', at + 1);
    } else {
      at = nextSemicolon_;
      if (at == text_.size()) return;  // the closing ";" of the rule ends the last field
      nextSemicolon_ = platform::nextOf(text_, ';', at + 1);
    }
    starts_.append(at + 1);
  }
}

int ReplyFields::count() const {
  splitUpTo(int(text_.size()) + 2);
  return int(starts_.size());
}

QByteArrayView ReplyFields::raw(int n) const {
  if (n < 1) return {};
  splitUpTo(n + 1);
  if (n > starts_.size()) return {};
  const qsizetype begin = starts_[n - 1];
  const qsizetype end = n < starts_.size() ? starts_[n] - 1 : text_.size();
  QByteArrayView f = text_.sliced(begin, end - begin);
  if (n == 37 && !f.isEmpty()) f = f.sliced(1);
  return f;
}

QString ReplyFields::field(int n) const {
  const QByteArrayView f = raw(n);
  return QString::fromLatin1(f.data(), f.size());
}

QString GetReplyField(const QByteArray& reply, int n) { return ReplyFields(reply).field(n); }

}  // namespace analyser

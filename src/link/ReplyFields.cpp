#include "link/ReplyFields.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

namespace analyser {
namespace {

bool isBlankOrControl(char c) { return std::uint8_t(c) <= ' '; }

// Where the next c lies in text from `from` on (the text's size when nowhere); found caches it
// until `from` passes it.
qsizetype nextOf(QByteArrayView text, char c, qsizetype from, qsizetype& found) {
  if (found < from) {
    const void* at = from < text.size() ? std::memchr(text.data() + from, c, std::size_t(text.size() - from)) : nullptr;
    found = at ? static_cast<const char*>(at) - text.data() : text.size();
  }
  return found;
}

}  // namespace

ReplyFields::ReplyFields(const QByteArray& reply) : line_(reply) {
  qsizetype begin = 0, end = line_.size();
  const char* s = line_.constData();
  while (begin < end && isBlankOrControl(s[begin])) ++begin;
  while (end > begin && isBlankOrControl(s[end - 1])) --end;
  text_ = QByteArrayView(s + begin, end - begin);
  starts_.append(0);
}

void ReplyFields::SplitUpTo(int n) const {
  // Each separator is looked for with memchr and remembered until passed: a run of the one
  // does not send the search for the other over the rest of the line again.
  while (!complete_ && starts_.size() < n) {
    const qsizetype i = std::min(nextOf(text_, ',', scanned_, nextComma_),
                                 nextOf(text_, ';', scanned_, nextSemicolon_));
    if (i == text_.size()) {
      complete_ = true;  // the closing ";" of the rule ends the last field
      break;
    }
    if (starts_.size() == starts_.capacity()) ReserveForTheRest(i);
    starts_.append(i + 1);
    scanned_ = i + 1;
  }
}

void ReplyFields::ReserveForTheRest(qsizetype separator) const {
  // A line of more fields than the table holds in place gets room for all of them at once,
  // instead of growing step by step through thousands of fields.
  const char* s = text_.data();
  const qsizetype size = text_.size();
  qsizetype separators = 0;
  for (const char c : {',', ';'}) {
    for (qsizetype at = separator; at < size; ++at, ++separators) {
      const void* next = std::memchr(s + at, c, std::size_t(size - at));
      if (!next) break;
      at = static_cast<const char*>(next) - s;
    }
  }
  starts_.reserve(starts_.size() + separators);
}

int ReplyFields::count() const {
  SplitUpTo(int(text_.size()) + 2);
  return int(starts_.size());
}

QByteArrayView ReplyFields::raw(int n) const {
  if (n < 1) return {};
  SplitUpTo(n + 1);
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

#pragma once
// The next place of a byte in a view, for the scanners of reply lines and files.

#include <QByteArrayView>

#include <cstring>

namespace platform {

// Where the next c lies in text from `from` on; the text's size when nowhere.
inline qsizetype nextOf(QByteArrayView text, char c, qsizetype from) {
  // An empty text may have no storage, which memchr must not be given.
  const void* at = from < text.size() ? std::memchr(text.data() + from, c, std::size_t(text.size() - from)) : nullptr;
  return at ? static_cast<const char*>(at) - text.data() : text.size();
}

}  // namespace platform

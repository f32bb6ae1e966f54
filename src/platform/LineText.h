#pragma once
// A line of text put together from a few pieces (texts, literals, blanks, numbers) in a room
// of its own on the stack, then written into the line's own buffer when it has one large
// enough: a line rewritten many times a second costs no allocation. A line shared with a copy
// (a grid cell that shows it) is replaced only when it reads differently. LineInputs and a
// kept copy of the line let a line that would come out the same skip its building altogether.

#include "platform/Numbers.h"
#include "platform/ShortText.h"

#include <QLatin1StringView>
#include <QString>
#include <QStringView>

#include <algorithm>
#include <array>
#include <bit>
#include <concepts>
#include <cstdint>
#include <string>

namespace platform {

namespace linetext {

// Characters in a room of `N` of their own, on the heap once they outgrow it.
template <std::size_t N>
class Room {  // NOLINT(cppcoreguidelines-pro-type-member-init): see the constructor
public:
  // The room is written before it is read.
  Room() = default;            // NOLINT(cppcoreguidelines-pro-type-member-init)
  Room(const Room&) = delete;  // the characters may lie in our own room
  Room& operator=(const Room&) = delete;

  // Room for n more characters; where they go.
  char16_t* extend(std::size_t n) {
    if (size_ + n > capacity_) grow(size_ + n);
    char16_t* const at = chars_ + size_;
    size_ += n;
    return at;
  }
  const char16_t* data() const { return chars_; }
  std::size_t size() const { return size_; }

private:
  [[gnu::noinline]] void grow(std::size_t size) {
    std::u16string more(std::max(size, 2 * capacity_), u'\0');
    std::copy_n(chars_, size_, more.data());
    large_ = std::move(more);
    chars_ = large_.data();
    capacity_ = large_.size();
  }

  std::array<char16_t, N> small_;
  std::u16string large_;
  char16_t* chars_ = small_.data();
  std::size_t capacity_ = N;
  std::size_t size_ = 0;
};

}  // namespace linetext

class LineText {
public:
  LineText& operator<<(QStringView text) {
    copyUtf16(extend(text.size()), text.utf16(), text.size());
    return *this;
  }
  LineText& operator<<(const QString& text) { return *this << QStringView(text); }
  LineText& operator<<(QLatin1StringView text) {
    widenLatin1(extend(text.size()), text.data(), text.size());
    return *this;
  }
  LineText& operator<<(const char* latin1) { return *this << QLatin1StringView(latin1); }
  // n blanks; none for n <= 0.
  LineText& blanks(qsizetype n) {
    if (n > 0) fillBlanks(extend(n), n);
    return *this;
  }
  // Blanks up to `column` characters from the start of the line.
  LineText& padTo(qsizetype column) { return blanks(column - size()); }
  // A whole number of at least 0, right-aligned in `width` characters, as QString::number and
  // rightJustified write it.
  LineText& number(std::uint64_t n, int width = 0) {
    std::array<char, 20> room;  // NOLINT(cppcoreguidelines-pro-type-member-init): written before it is read
    char* const end = room.data() + room.size();
    const char* const first = numbers::unitsText(n, 0, end);
    const qsizetype digits = end - first;
    blanks(width - digits);
    // One character at a time: a number has a few digits, and GCC takes the wide moves of
    // widenLatin1 for reads past the end of the room.
    char16_t* const to = extend(digits);
    for (qsizetype i = 0; i < digits; ++i) to[i] = char16_t(first[i]);
    return *this;
  }
  // The value with `decimals` places, right-aligned in `width` characters, as formatFixed
  // writes it.
  LineText& fixed(float value, int width, int decimals) {
    std::array<char, 32> room;  // NOLINT(cppcoreguidelines-pro-type-member-init): written before it is read
    if (const auto text = shortFixedOfFloat(value, decimals, room))
      return blanks(width - qsizetype(text->size())) << QLatin1StringView(text->data(), qsizetype(text->size()));
    return *this << formatFixed(value, width, decimals);  // the rare value too long for the room
  }

  qsizetype size() const { return qsizetype(chars_.size()); }
  // The text so far, to put into other lines.
  QStringView view() const { return {chars_.data(), size()}; }
  // Whether `line` holds the text.
  bool readsAs(const QString& line) const {
    return line.size() == size() &&
           sameUtf16(reinterpret_cast<const char16_t*>(line.constData()), chars_.data(), size());
  }

  // `line` := the text, in its own buffer where it can be. An empty line is a null text, as a
  // cleared one.
  void writeTo(QString& line) const {
    const qsizetype size = this->size();
    if (size == 0) {
      line.clear();
    } else if (line.isDetached() && line.capacity() >= size) {
      if (line.size() != size) line.resize(size);
      copyUtf16(reinterpret_cast<char16_t*>(line.data()), chars_.data(), size);
    } else if (!readsAs(line)) {
      // A little room to spare: a value that grows by a digit is still written in place.
      QString fresh;
      fresh.reserve(size + kSpare);
      fresh.resize(size);
      copyUtf16(reinterpret_cast<char16_t*>(fresh.data()), chars_.data(), size);
      line = std::move(fresh);
    }
  }
  // The same, and `copy` := the line as written, for unchangedSince. The old copy is let go of
  // first, so that it does not keep the line from being written in place.
  void writeTo(QString& line, QString& copy) const {
    copy = QString();
    writeTo(line);
    copy = line;
  }

private:
  static constexpr qsizetype kSpare = 8;

  char16_t* extend(qsizetype n) { return chars_.extend(std::size_t(n)); }

  // Room for the longest of the program's lines.
  linetext::Room<128> chars_;
};

// Whether `line` is still as written with its copy kept (LineText::writeTo(line, copy)):
// while the two share one buffer, nothing has replaced or changed the line.
inline bool unchangedSince(const QString& line, const QString& copy) {
  return !copy.isNull() && line.isSharedWith(copy);
}

// What a line is built from, set down in order and compared with what it was last built from:
// a line built from the same inputs reads the same, and need not be built again. A text goes
// in after its length, so that no two lists of texts read alike; a float goes in by its bits.
class LineInputs {
public:
  template <std::integral Number>
  LineInputs& operator<<(Number n) {
    const auto bits = std::uint64_t(n);
    const std::array<char16_t, 4> parts{char16_t(bits), char16_t(bits >> 16), char16_t(bits >> 32),
                                        char16_t(bits >> 48)};
    return add(parts.data(), parts.size());
  }
  LineInputs& operator<<(float value) {
    const auto bits = std::bit_cast<std::uint32_t>(value);
    const std::array<char16_t, 2> parts{char16_t(bits), char16_t(bits >> 16)};
    return add(parts.data(), parts.size());
  }
  LineInputs& operator<<(QStringView text) {
    *this << text.size();
    return add(text.utf16(), std::size_t(text.size()));
  }

  // Whether `kept` holds these inputs; it holds them afterwards.
  bool keptIn(std::u16string& kept) const {
    const std::size_t size = chars_.size();
    const bool same = kept.size() == size && sameUtf16(kept.data(), chars_.data(), std::ptrdiff_t(size));
    if (!same) kept.assign(chars_.data(), size);
    return same;
  }

private:
  LineInputs& add(const char16_t* chars, std::size_t n) {
    copyUtf16(chars_.extend(n), chars, std::ptrdiff_t(n));
    return *this;
  }

  linetext::Room<96> chars_;
};

}  // namespace platform

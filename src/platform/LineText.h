#pragma once
// A line of text put together from a few pieces (texts, literals, blanks, numbers): LineText
// in a room of its own on the stack, then written into the line's own buffer when it has one
// large enough; LineWriter straight into that buffer, for the lines rebuilt most often. Either
// way a line rewritten many times a second costs no allocation. A line shared with a copy (a
// grid cell that shows it) is replaced only when it reads differently. LineInputs and a kept
// copy of the line let a line that would come out the same skip its building altogether.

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

// The text at `to`; where it ends.
inline char16_t* put(char16_t* to, QStringView text) {
  copyUtf16(to, text.utf16(), text.size());
  return to + text.size();
}
inline char16_t* put(char16_t* to, QLatin1StringView text) {
  widenLatin1(to, text.data(), text.size());
  return to + text.size();
}

// The pieces of a line, for LineText and LineWriter alike: `Line` gives room for n more
// characters with extend(n), and tells its size(). The texts of fields() and joined() are
// views (QStringView, QLatin1StringView); each call takes its room at once.
template <typename Line>
class Pieces {
public:
  Line& operator<<(QStringView text) {
    put(extend(text.size()), text);
    return line();
  }
  Line& operator<<(const QString& text) { return *this << QStringView(text); }
  Line& operator<<(QLatin1StringView text) {
    put(extend(text.size()), text);
    return line();
  }
  Line& operator<<(const char* latin1) { return *this << QLatin1StringView(latin1); }
  // n blanks; none for n <= 0.
  Line& blanks(qsizetype n) {
    if (n > 0) fillBlanks(extend(n), n);
    return line();
  }
  // Blanks up to `column` characters from the start of the line.
  Line& padTo(qsizetype column) { return blanks(column - line().size()); }
  // The texts, each followed by blanks up to `width` characters: the fields of a table's row.
  template <typename... Texts>
  Line& fields(qsizetype width, Texts... texts) {
    char16_t* to = extend((std::max(texts.size(), width) + ...));
    ((to = fieldAt(to, texts, width)), ...);
    return line();
  }
  Line& field(QStringView text, qsizetype width) { return fields(width, text); }
  Line& field(QLatin1StringView text, qsizetype width) { return fields(width, text); }
  // The texts with `separator` between them: the fields of a line of comma-separated values.
  template <typename First, typename... Rest>
  Line& joined([[maybe_unused]] char16_t separator, First first, Rest... rest) {
    char16_t* to = put(extend((first.size() + ... + (1 + rest.size()))), first);
    ((*to++ = separator, to = put(to, rest)), ...);
    return line();
  }
  // A whole number of at least 0, right-aligned in `width` characters, as QString::number and
  // rightJustified write it.
  Line& number(std::uint64_t n, int width = 0) {
    std::array<char, 20> room;  // NOLINT(cppcoreguidelines-pro-type-member-init): written before it is read
    char* const end = room.data() + room.size();
    const char* const first = numbers::unitsText(n, 0, end);
    const qsizetype digits = end - first;
    blanks(width - digits);
    // One character at a time: a number has a few digits, and GCC takes the wide moves of
    // widenLatin1 for reads past the end of the room.
    char16_t* const to = extend(digits);
    for (qsizetype i = 0; i < digits; ++i) to[i] = char16_t(first[i]);
    return line();
  }
  // The value with `decimals` places, right-aligned in `width` characters, as formatFixed
  // writes it.
  Line& fixed(float value, int width, int decimals) {
    std::array<char, 32> room;  // NOLINT(cppcoreguidelines-pro-type-member-init): written before it is read
    if (const auto text = shortFixedOfFloat(value, decimals, room))
      return blanks(width - qsizetype(text->size())) << QLatin1StringView(text->data(), qsizetype(text->size()));
    return *this << formatFixed(value, width, decimals);  // the rare value too long for the room
  }

protected:
  Pieces() = default;

private:
  Line& line() { return static_cast<Line&>(*this); }
  char16_t* extend(qsizetype n) { return line().extend(n); }
  // A shorter text goes over a field of blanks: with the width known, those are a few stores.
  template <typename Text>
  static char16_t* fieldAt(char16_t* to, Text text, qsizetype width) {
    if (text.size() >= width) return put(to, text);
    fillBlanks(to, width);
    put(to, text);
    return to + width;
  }
};

}  // namespace linetext

class LineText : public linetext::Pieces<LineText> {
public:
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
  friend class linetext::Pieces<LineText>;
  static constexpr qsizetype kSpare = 8;

  char16_t* extend(qsizetype n) { return chars_.extend(std::size_t(n)); }

  // Room for the longest of the program's lines.
  linetext::Room<128> chars_;
};

// A line written straight into its own buffer while no copy shares it: a line rebuilt after
// every block is neither put together elsewhere first nor copied. A shared line (a grid cell
// that shows it) is written into a fresh buffer instead, and replaced only when it reads
// differently. The line is complete once the writer goes; an empty one is a null text, as a
// cleared one. No piece may be read from the line itself, which is being written over.
class LineWriter : public linetext::Pieces<LineWriter> {
public:
  explicit LineWriter(QString& line) : LineWriter(line, nullptr) {}
  // The same, and `copy` := the line as written, for unchangedSince. The old copy is let go of
  // first, so that it does not keep the line from being written in place.
  LineWriter(QString& line, QString& copy) : LineWriter(line, &copy) {}
  LineWriter(const LineWriter&) = delete;
  LineWriter& operator=(const LineWriter&) = delete;
  ~LineWriter() { finish(); }

  qsizetype size() const { return at_ - begin_; }

private:
  friend class linetext::Pieces<LineWriter>;
  // A fresh buffer's room, a report row's with some to spare: it stays with the line, whose
  // next text then goes in place.
  static constexpr qsizetype kFreshRoom = 96;

  LineWriter(QString& line, QString* copy) : line_(line), copy_(copy) {
    if (copy_ != nullptr) *copy_ = QString();
    // The line's own text is the room to write over first: a line rebuilt as long as before
    // is neither resized nor moved.
    if (line_.isDetached()) into_ = &line_;
    else fresh_ = QString(kFreshRoom, Qt::Uninitialized);
    room();
  }

  char16_t* extend(qsizetype n) {
    if (end_ - at_ < n) grow(n);
    char16_t* const at = at_;
    at_ += n;
    return at;
  }
  // The rest of the buffer first, then a larger one that keeps what is written.
  [[gnu::noinline]] void grow(qsizetype n) {
    const qsizetype size = this->size();
    into_->resize(std::max(size + n, into_->capacity()));
    room();
    at_ = begin_ + size;
  }
  void room() {
    begin_ = at_ = reinterpret_cast<char16_t*>(into_->data());
    end_ = begin_ + into_->size();
  }

  void finish() {
    const qsizetype size = this->size();
    if (size == 0) {
      line_.clear();
    } else if (into_ == &line_) {
      if (line_.size() != size) line_.resize(size);
    } else if (line_.size() != size || !sameUtf16(reinterpret_cast<const char16_t*>(line_.constData()), begin_, size)) {
      fresh_.resize(size);
      line_ = std::move(fresh_);
    }
    if (copy_ != nullptr) *copy_ = QString(line_);  // moved into the released copy: stays inline
  }

  QString& line_;
  QString* const copy_;
  QString fresh_;
  QString* into_ = &fresh_;  // the line, or the fresh buffer
  char16_t* begin_ = nullptr;
  char16_t* at_ = nullptr;
  char16_t* end_ = nullptr;
};

// Whether `line` is still as written with its copy kept (LineText::writeTo(line, copy), or a
// LineWriter given the copy): while the two share one buffer, nothing has replaced or changed
// the line.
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

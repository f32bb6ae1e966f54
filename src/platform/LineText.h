#pragma once
// A line of text put together from a few pieces (texts, literals, blanks, numbers) that stay
// where they are until the line is written: then they go straight into the line's own buffer
// when it has one large enough, so a line rewritten many times a second costs no allocation
// and no text in between. A line shared with a copy (a grid cell that shows it) is replaced
// only when it reads differently.

#include "platform/Numbers.h"
#include "platform/ShortText.h"

#include <QLatin1StringView>
#include <QString>
#include <QStringView>

#include <array>
#include <cstdint>

namespace platform {

class LineText {  // NOLINT(cppcoreguidelines-pro-type-member-init): see the constructor
public:
  // The pieces and the numbers' room are written before they are read.
  LineText() = default;                // NOLINT(cppcoreguidelines-pro-type-member-init)
  LineText(const LineText&) = delete;  // numbers point into our own room
  LineText& operator=(const LineText&) = delete;

  LineText& operator<<(QStringView text) { return add(text.utf16(), text.size(), Kind::Utf16); }
  LineText& operator<<(const QString& text) { return *this << QStringView(text); }
  LineText& operator<<(QLatin1StringView text) { return add(text.data(), text.size(), Kind::Latin1); }
  LineText& operator<<(const char* latin1) { return *this << QLatin1StringView(latin1); }
  // n blanks; none for n <= 0.
  LineText& blanks(qsizetype n) { return n > 0 ? add(nullptr, n, Kind::Blanks) : *this; }
  // Blanks up to `column` characters from the start of the line.
  LineText& padTo(qsizetype column) { return blanks(column - size_); }
  // A whole number of at least 0, right-aligned in `width` characters, as QString::number and
  // rightJustified write it.
  LineText& number(std::uint64_t n, int width = 0) {
    char* const end = room().data() + kRoom;
    ++rooms_;
    const char* first = numbers::unitsText(n, 0, end);
    return blanks(width - (end - first)) << QLatin1StringView(first, end);
  }
  // The value with `decimals` places, right-aligned in `width` characters, as formatFixed
  // writes it.
  LineText& fixed(float value, int width, int decimals) {
    const auto text = shortFixedOfFloat(value, decimals, room());
    QString& spill = spills_[std::size_t(rooms_++)];
    if (text)
      return blanks(width - qsizetype(text->size())) << QLatin1StringView(text->data(), qsizetype(text->size()));
    spill = formatFixed(value, width, decimals);  // the rare value too long for the room
    return *this << spill;
  }

  qsizetype size() const { return size_; }
  // Whether `line` holds the text the pieces make.
  bool readsAs(const QString& line) const { return line.size() == size_ && sameAs(line); }

  // `line` := the pieces, in its own buffer where it can be; no piece may lie in that buffer.
  // An empty line is a null text, as a cleared one.
  void writeTo(QString& line) const {
    if (size_ == 0) {
      line.clear();
    } else if (line.isDetached() && line.capacity() >= size_) {
      if (line.size() != size_) line.resize(size_);
      write(reinterpret_cast<char16_t*>(line.data()));
    } else if (!readsAs(line)) {
      // A little room to spare: a value that grows by a digit is still written in place.
      QString fresh;
      fresh.reserve(size_ + kSpare);
      fresh.resize(size_);
      write(reinterpret_cast<char16_t*>(fresh.data()));
      line = std::move(fresh);
    }
  }

private:
  enum class Kind : std::uint8_t { Utf16, Latin1, Blanks };
  struct Piece {
    const void* chars;
    qsizetype size;
    Kind kind;
  };
  // The most pieces a line has and the most numbers it holds, with room to spare.
  static constexpr int kPieces = 16;
  static constexpr int kNumbers = 4;
  static constexpr std::size_t kRoom = 32;
  static constexpr qsizetype kSpare = 8;

  LineText& add(const void* chars, qsizetype size, Kind kind) {
    if (size <= 0) return *this;
    if (count_ == kPieces) gather();
    pieces_[std::size_t(count_++)] = {chars, size, kind};
    size_ += size;
    return *this;
  }

  // The next number's room; the caller moves on past it.
  std::array<char, kRoom>& room() {
    if (rooms_ == kNumbers) {
      gather();  // the pieces let go of the rooms before they are used again
      rooms_ = 0;
    }
    return numbers_[std::size_t(rooms_)];
  }

  // More pieces or numbers than the program's lines have: those so far become one text.
  void gather() {
    QString text(size_, Qt::Uninitialized);
    write(reinterpret_cast<char16_t*>(text.data()));
    gathered_ = std::move(text);
    pieces_[0] = {gathered_.utf16(), size_, Kind::Utf16};
    count_ = 1;
  }

  void write(char16_t* to) const {
    for (int i = 0; i < count_; ++i) {
      const Piece& p = pieces_[std::size_t(i)];
      switch (p.kind) {
        case Kind::Utf16: copyUtf16(to, static_cast<const char16_t*>(p.chars), p.size); break;
        case Kind::Latin1: widenLatin1(to, static_cast<const char*>(p.chars), p.size); break;
        case Kind::Blanks: fillBlanks(to, p.size); break;
      }
      to += p.size;
    }
  }

  bool sameAs(const QString& line) const {
    const auto* at = reinterpret_cast<const char16_t*>(line.constData());
    for (int i = 0; i < count_; ++i) {
      const Piece& p = pieces_[std::size_t(i)];
      switch (p.kind) {
        case Kind::Utf16:
          if (!sameUtf16(at, static_cast<const char16_t*>(p.chars), p.size)) return false;
          break;
        case Kind::Latin1:
          if (!sameAsLatin1(at, static_cast<const char*>(p.chars), p.size)) return false;
          break;
        case Kind::Blanks:
          for (qsizetype k = 0; k < p.size; ++k)
            if (at[k] != u' ') return false;
          break;
      }
      at += p.size;
    }
    return true;
  }

  std::array<Piece, kPieces> pieces_;
  int count_ = 0;
  qsizetype size_ = 0;
  std::array<std::array<char, kRoom>, kNumbers> numbers_;
  std::array<QString, kNumbers> spills_;
  int rooms_ = 0;
  QString gathered_;
};

}  // namespace platform

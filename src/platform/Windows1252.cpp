#include "platform/Windows1252.h"

#include <algorithm>
#include <array>
#include <optional>

namespace platform {
namespace {

// 0x80..0x9F; 0 marks the five bytes the code page leaves undefined (read as the same code).
constexpr std::array<char16_t, 32> kHigh = {0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
                                            0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0,      0x017D, 0,
                                            0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
                                            0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};

// The lowest and highest character of the table above.
constexpr char16_t kHighFirst = 0x0152, kHighLast = 0x2122;

std::optional<char> encode(QChar ch) {
  const char16_t u = ch.unicode();
  if (u < 0x80 || (u >= 0xA0 && u <= 0xFF)) return char(u);
  // An undefined byte reads as its own code, so that code writes back as the byte.
  if (u <= 0x9F) return kHigh[u - 0x80] == 0 ? std::optional<char>(char(u)) : std::nullopt;
  if (u < kHighFirst || u > kHighLast) return std::nullopt;
  for (std::size_t i = 0; i < kHigh.size(); ++i)
    if (kHigh[i] == u) return char(0x80 + i);
  return std::nullopt;
}

}  // namespace

// One character per byte and one byte per character: both texts are written in place at their
// final size.

QString fromWindows1252(const QByteArray& bytes) {
  QString text(bytes.size(), Qt::Uninitialized);
  char16_t* out = reinterpret_cast<char16_t*>(text.data());
  for (char c : bytes) {
    const auto b = static_cast<unsigned char>(c);
    *out++ = (b >= 0x80 && b <= 0x9F && kHigh[b - 0x80]) ? kHigh[b - 0x80] : char16_t(b);
  }
  return text;
}

QByteArray toWindows1252(const QString& text) {
  QByteArray bytes(text.size(), Qt::Uninitialized);
  char* out = bytes.data();
  for (QChar ch : text) *out++ = encode(ch).value_or('?');
  return bytes;
}

bool canEncodeWindows1252(const QString& text) {
  return std::all_of(text.begin(), text.end(), [](QChar ch) { return encode(ch).has_value(); });
}

}  // namespace platform

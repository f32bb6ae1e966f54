#include "platform/Numbers.h"

#include "platform/ConversionError.h"

namespace platform {

std::optional<std::int32_t> parseWholeNumber(const QString& text) {
  qsizetype i = 0;
  const qsizetype n = text.size();
  while (i < n && text[i] == QLatin1Char(' ')) ++i;
  bool negative = false;
  if (i < n && (text[i] == QLatin1Char('+') || text[i] == QLatin1Char('-'))) {
    negative = text[i] == QLatin1Char('-');
    ++i;
  }
  int base = 10;
  if (i < n && text[i] == QLatin1Char('$')) {
    base = 16;
    ++i;
  } else if (i + 1 < n && text[i] == QLatin1Char('0') &&
             (text[i + 1] == QLatin1Char('x') || text[i + 1] == QLatin1Char('X'))) {
    base = 16;
    i += 2;
  }
  if (i >= n) return std::nullopt;
  std::int64_t value = 0;
  for (; i < n; ++i) {
    const char16_t c = text[i].unicode();
    int digit;
    if (c >= u'0' && c <= u'9') digit = c - u'0';
    else if (base == 16 && c >= u'a' && c <= u'f') digit = c - u'a' + 10;
    else if (base == 16 && c >= u'A' && c <= u'F') digit = c - u'A' + 10;
    else return std::nullopt;
    value = value * base + digit;
    // Hexadecimal may spell the full 32-bit pattern ($FFFFFFFF is -1), decimal may not.
    if (value > (base == 16 ? 0xFFFFFFFFLL : 0x80000000LL)) return std::nullopt;
  }
  if (base == 16) {
    if (negative) value = -value;
    return std::int32_t(std::uint32_t(std::uint64_t(value)));
  }
  if (negative) value = -value;
  if (value > INT32_MAX) return std::nullopt;
  return std::int32_t(value);
}

std::int32_t strictWholeNumber(const QString& text) {
  if (auto v = parseWholeNumber(text)) return *v;
  throw ConversionError(QStringLiteral("'%1' is not a valid integer value").arg(text).toStdString());
}

}  // namespace platform

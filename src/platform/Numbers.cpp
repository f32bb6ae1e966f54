#include "platform/Numbers.h"

#include "platform/ConversionError.h"

#include <array>
#include <charconv>
#include <cmath>
#include <limits>
#include <string>

namespace platform {

std::optional<std::int32_t> parseWholeNumber(const QString& text, bool allowHex) {
  qsizetype i = 0;
  const qsizetype n = text.size();
  while (i < n && text[i] == QLatin1Char(' ')) ++i;
  bool negative = false;
  if (i < n && (text[i] == QLatin1Char('+') || text[i] == QLatin1Char('-'))) {
    negative = text[i] == QLatin1Char('-');
    ++i;
  }
  int base = 10;
  if (!allowHex) {
    // decimal only
  } else if (i < n && text[i] == QLatin1Char('$')) {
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

namespace {

// Checks the decimal form and hands the characters after the leading blanks to from_chars,
// which reads "." whatever the locale.
std::optional<double> parseDecimal(const QString& text) {
  qsizetype i = 0;
  const qsizetype n = text.size();
  while (i < n && text[i] == QLatin1Char(' ')) ++i;
  std::string s;
  s.reserve(std::size_t(n - i));
  qsizetype j = i;
  bool negative = false;
  if (j < n && (text[j] == QLatin1Char('+') || text[j] == QLatin1Char('-'))) {
    negative = text[j] == QLatin1Char('-');
    ++j;
  }
  const auto isDigit = [&](qsizetype k) { return k < n && text[k] >= QLatin1Char('0') && text[k] <= QLatin1Char('9'); };
  int mantissaDigits = 0;
  while (isDigit(j)) { s += char(text[j++].unicode()); ++mantissaDigits; }
  if (j < n && text[j] == QLatin1Char('.')) {
    s += '.';
    ++j;
    while (isDigit(j)) { s += char(text[j++].unicode()); ++mantissaDigits; }
  }
  if (mantissaDigits == 0) return std::nullopt;
  if (j < n && (text[j] == QLatin1Char('e') || text[j] == QLatin1Char('E'))) {
    s += 'e';
    ++j;
    if (j < n && (text[j] == QLatin1Char('+') || text[j] == QLatin1Char('-'))) s += char(text[j++].unicode());
    if (!isDigit(j)) return std::nullopt;
    while (isDigit(j)) s += char(text[j++].unicode());
  }
  if (j != n) return std::nullopt;
  double value = 0;
  const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), value);
  if (ec == std::errc::result_out_of_range) {
    // Too small reads as zero; too large fails.
    if (s.find("e-") == std::string::npos) return std::nullopt;
    value = 0;
  } else if (ec != std::errc() || end != s.data() + s.size()) {
    return std::nullopt;
  }
  return negative ? -value : value;
}

}  // namespace

std::optional<float> tolerantFloat(const QString& text) {
  const auto value = parseDecimal(text);
  if (!value || !std::isfinite(*value) || std::abs(*value) > std::numeric_limits<float>::max())
    return std::nullopt;
  return float(*value);
}

namespace {

[[noreturn]] void notAFloatingPointValue(const QString& text) {
  throw ConversionError(QStringLiteral("'%1' is not a valid floating point value").arg(text).toStdString());
}

}  // namespace

float strictFloat(const QString& text) {
  if (auto v = tolerantFloat(text)) return *v;
  notAFloatingPointValue(text);
}

double strictDouble(const QString& text) {
  const auto v = parseDecimal(text);
  if (!v || !std::isfinite(*v)) notAFloatingPointValue(text);
  return *v;
}

QString formatFixed(double value, int width, int decimals) {
  if (!std::isfinite(value)) return QString(std::isnan(value) ? "NAN" : value > 0 ? "INF" : "-INF").rightJustified(width);
  // The exact decimal expansion of the binary value, then rounding half away from zero on it.
  std::array<char, 512> buf{};
  const bool negative = std::signbit(value);
  auto [end, ec] = std::to_chars(buf.data(), buf.data() + buf.size(), std::abs(value),
                                 std::chars_format::fixed, 160);
  if (ec != std::errc()) return QString::number(value, 'f', decimals).rightJustified(width);
  std::string digits(buf.data(), end);
  const auto point = digits.find('.');
  std::string whole = digits.substr(0, point);
  std::string frac = digits.substr(point + 1);
  const bool roundUp = std::size_t(decimals) < frac.size() && frac[std::size_t(decimals)] >= '5';
  frac.resize(std::size_t(decimals));
  std::string number = whole + frac;
  if (roundUp) {
    int k = int(number.size()) - 1;
    for (; k >= 0; --k) {
      if (number[std::size_t(k)] == '9') { number[std::size_t(k)] = '0'; continue; }
      ++number[std::size_t(k)];
      break;
    }
    if (k < 0) number.insert(number.begin(), '1');
  }
  std::string out = number.substr(0, number.size() - std::size_t(decimals));
  if (decimals > 0) out += '.' + number.substr(number.size() - std::size_t(decimals));
  const bool zero = out.find_first_not_of("0.") == std::string::npos;
  if (negative && !zero) out.insert(out.begin(), '-');
  return QString::fromLatin1(out.c_str()).rightJustified(width);
}

QString formatGeneral(double value) {
  if (!std::isfinite(value)) return QString(std::isnan(value) ? "NAN" : value > 0 ? "INF" : "-INF");
  std::array<char, 64> buf{};
  auto [end, ec] = std::to_chars(buf.data(), buf.data() + buf.size(), value, std::chars_format::general, 15);
  std::string s(buf.data(), ec == std::errc() ? end : buf.data());
  const auto e = s.find('e');
  if (e == std::string::npos) return QString::fromLatin1(s.c_str());
  // Exponent written the way the program always showed it: "1E20", "1.5E-7".
  std::string mantissa = s.substr(0, e);
  int exponent = std::stoi(s.substr(e + 1));
  return QString::fromLatin1((mantissa + "E" + std::to_string(exponent)).c_str());
}

}  // namespace platform

#include "platform/Numbers.h"

#include "platform/SingleLineText.h"

#include "platform/ConversionError.h"

#include <algorithm>
#include <array>
#include <bit>
#include <charconv>
#include <cmath>
#include <limits>
#include <string>
#include <type_traits>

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
  throw ConversionError(QStringLiteral("'%1' is not a valid integer value").arg(readableText(text)).toStdString());
}

namespace {

// Where the decimal form of the text begins after the leading blanks and the sign, or nothing
// when the text is not of that form. Text is a QString or a Latin-1 QByteArrayView.
struct DecimalForm {
  qsizetype begin = 0;
  bool negative = false;
  bool negativeExponent = false;
};

template <typename Text>
std::optional<DecimalForm> checkDecimal(const Text& text, qsizetype n) {
  const auto at = [&](qsizetype k) -> char16_t {
    if constexpr (std::is_same_v<Text, QString>) return text[k].unicode();
    else return char16_t(std::uint8_t(text[k]));
  };
  qsizetype j = 0;
  while (j < n && at(j) == u' ') ++j;
  DecimalForm form;
  if (j < n && (at(j) == u'+' || at(j) == u'-')) {
    form.negative = at(j) == u'-';
    ++j;
  }
  form.begin = j;
  const auto isDigit = [&](qsizetype k) { return k < n && at(k) >= u'0' && at(k) <= u'9'; };
  int mantissaDigits = 0;
  while (isDigit(j)) {
    ++j;
    ++mantissaDigits;
  }
  if (j < n && at(j) == u'.') {
    ++j;
    while (isDigit(j)) {
      ++j;
      ++mantissaDigits;
    }
  }
  if (mantissaDigits == 0) return std::nullopt;
  if (j < n && (at(j) == u'e' || at(j) == u'E')) {
    ++j;
    if (j < n && (at(j) == u'+' || at(j) == u'-')) form.negativeExponent = at(j++) == u'-';
    if (!isDigit(j)) return std::nullopt;
    while (isDigit(j)) ++j;
  }
  if (j != n) return std::nullopt;
  return form;
}

constexpr double kExactPowersOfTen[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,  1e8,  1e9,  1e10, 1e11,
                                        1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};

// The common short form without an exponent, "12.345", read exactly: up to 15 digits make a
// whole number a double holds exactly, and up to 22 places a power of ten it holds exactly, so
// the one division rounds correctly and gives what from_chars gives, at a fraction of its cost.
std::optional<double> readShortDecimal(const char* begin, const char* end) {
  std::uint64_t digits = 0;
  int count = 0;
  int places = -1;  // none until the point
  for (const char* c = begin; c != end; ++c) {
    if (*c == '.') {
      places = 0;
      continue;
    }
    if (*c < '0' || *c > '9' || ++count > 15) return std::nullopt;
    digits = digits * 10 + std::uint64_t(*c - '0');
    if (places >= 0) ++places;
  }
  if (places > 22) return std::nullopt;
  const double whole = double(digits);
  return places > 0 ? whole / kExactPowersOfTen[places] : whole;
}

// from_chars reads "." whatever the locale; the characters were checked above.
std::optional<double> readDecimal(const char* begin, const char* end, const DecimalForm& form) {
  if (const auto value = readShortDecimal(begin, end)) return form.negative ? -*value : *value;
  double value = 0;
  const auto [stop, ec] = std::from_chars(begin, end, value);
  if (ec == std::errc::result_out_of_range) {
    // Too small reads as zero; too large fails.
    if (!form.negativeExponent) return std::nullopt;
    value = 0;
  } else if (ec != std::errc() || stop != end) {
    return std::nullopt;
  }
  return form.negative ? -value : value;
}

// The form nearly every reading takes, "1080.0": up to 15 digits with at most one point, and no
// blank, sign or exponent. Checked and read in one pass, to the value readShortDecimal gives;
// nothing for any other text, which then takes the full path. Char is char (Latin-1) or
// char16_t.
template <typename Char>
std::optional<double> readPlainDecimal(const Char* begin, const Char* end) {
  std::uint64_t digits = 0;
  int count = 0;
  int places = -1;  // none until the point
  for (const Char* c = begin; c != end; ++c) {
    const auto code = unsigned(std::make_unsigned_t<Char>(*c));
    const unsigned digit = code - unsigned('0');
    if (digit <= 9) {
      if (++count > 15) return std::nullopt;
      digits = digits * 10 + digit;
      if (places >= 0) ++places;
    } else if (code == unsigned('.') && places < 0) {
      places = 0;
    } else {
      return std::nullopt;
    }
  }
  if (count == 0) return std::nullopt;
  const double whole = double(digits);
  return places > 0 ? whole / kExactPowersOfTen[places] : whole;
}

std::optional<double> parseDecimal(const QString& text) {
  // constData, not utf16, which would first make sure of a terminating null the reading does not need.
  const auto* utf16 = reinterpret_cast<const char16_t*>(text.constData());
  if (const auto plain = readPlainDecimal(utf16, utf16 + text.size())) return plain;
  const qsizetype n = text.size();
  const auto form = checkDecimal(text, n);
  if (!form) return std::nullopt;
  // Only ASCII characters passed the check.
  const qsizetype length = n - form->begin;
  std::array<char, 64> small;  // NOLINT(cppcoreguidelines-pro-type-member-init): filled before it is read
  std::string large;
  char* chars = small.data();
  if (length > qsizetype(small.size())) {
    large.resize(std::size_t(length));
    chars = large.data();
  }
  for (qsizetype k = 0; k < length; ++k) chars[k] = char(text[form->begin + k].unicode());
  return readDecimal(chars, chars + length, *form);
}

std::optional<double> parseDecimal(QByteArrayView text) {
  if (const auto plain = readPlainDecimal(text.data(), text.data() + text.size())) return plain;
  const auto form = checkDecimal(text, text.size());
  if (!form) return std::nullopt;
  return readDecimal(text.data() + form->begin, text.data() + text.size(), *form);
}

std::optional<float> asFloat(std::optional<double> value) {
  if (!value || !std::isfinite(*value) || std::abs(*value) > std::numeric_limits<float>::max()) return std::nullopt;
  return float(*value);
}

}  // namespace

std::optional<float> tolerantFloatLatin1(QByteArrayView text) { return asFloat(parseDecimal(text)); }

std::optional<float> tolerantFloat(const QString& text) { return asFloat(parseDecimal(text)); }

std::optional<double> tolerantDouble(const QString& text) {
  const auto value = parseDecimal(text);
  return asFloat(value) ? value : std::nullopt;
}

namespace {

// The error made whole by a call of its own: the throw then leaves no temporary behind whose
// clean-up would stop the unwinding on its way out.
ConversionError notAFloatingPointValueError(const QString& text) {
  std::string message = "'";
  message += readableText(text).toStdString();
  message += "' is not a valid floating point value";
  return ConversionError(message);
}

[[noreturn]] void notAFloatingPointValue(const QString& text) { throw notAFloatingPointValueError(text); }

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

namespace {

// True when the value lies exactly halfway between two numbers of `decimals` places. Written
// as an odd whole number times 2^-j, its decimal expansion has exactly j places, the last a 5:
// it is a tie at `decimals` places exactly when j is decimals + 1.
bool isExactTie(double magnitude, int decimals) {
  int exponent = 0;
  const double fraction = std::frexp(magnitude, &exponent);
  const auto mantissa = std::uint64_t(std::ldexp(fraction, 53));
  if (mantissa == 0) return false;
  const int places = 53 - exponent - std::countr_zero(mantissa);
  return places == decimals + 1;
}

// The magnitude in units of 10^-decimals, rounded half away from zero, when that fits 64 bits
// and decimals are few: the binary value is an integer times a power of two, so its product
// with 10^decimals is worked out exactly in 128 bits and the rounding sees the exact remainder.
std::optional<std::uint64_t> roundedUnits(double magnitude, int decimals) {
  __extension__ using Wide = unsigned __int128;
  static constexpr std::uint64_t kPowersOfTen[] = {1,      10,      100,      1000,      10000,
                                                   100000, 1000000, 10000000, 100000000, 1000000000};
  if (decimals < 0 || decimals > 9 || !(magnitude < 0x1p63)) return std::nullopt;
  // magnitude = mantissa * 2^(exponent - 53), read from the bits.
  const auto bits = std::bit_cast<std::uint64_t>(magnitude);
  const auto biased = int(bits >> 52);
  const std::uint64_t fractionBits = bits & ((std::uint64_t(1) << 52) - 1);
  const std::uint64_t mantissa = biased == 0 ? fractionBits : fractionBits | (std::uint64_t(1) << 52);
  const int exponent = (biased == 0 ? 1 : biased) - 1075 + 53;
  // Rounded half up at bit `shift`: the bit below the last one kept says whether the rest is
  // at least half a unit.
  if (exponent < 53 && decimals <= 3) {  // the common case, in 64 bits: the product is under 2^63
    const std::uint64_t scaled = mantissa * kPowersOfTen[decimals];
    const int shift = 53 - exponent;
    return shift < 64 ? (scaled >> shift) + ((scaled >> (shift - 1)) & 1) : 0;  // else under half a unit
  }
  const Wide scaled = Wide(mantissa) * kPowersOfTen[decimals];  // under 2^83
  Wide units = 0;
  if (exponent >= 53) {
    units = scaled << (exponent - 53);  // at most 10 places: under 2^93
  } else if (const int shift = 53 - exponent; shift < 100) {
    units = (scaled >> shift) + ((scaled >> (shift - 1)) & 1);
  }  // else far below half a unit: zero
  if (units >> 64) return std::nullopt;
  return std::uint64_t(units);
}

// The text padded on the left to `width`, with a minus sign unless it reads as zero.
void appendPaddedNumber(QString& to, bool negative, const char* first, const char* end, int width) {
  const bool zero = !negative || std::all_of(first, end, [](char c) { return c == '0' || c == '.'; });
  const qsizetype length = (end - first) + (negative && !zero ? 1 : 0);
  const qsizetype padded = std::max<qsizetype>(width, length);
  const qsizetype at = to.size();
  // A text of no buffer of its own (a new one) gets one of the exact size at once.
  if (at == 0 && !to.isDetached()) to = QString(padded, Qt::Uninitialized);
  else to.resize(at + padded);
  char16_t* out = reinterpret_cast<char16_t*>(to.data()) + at;
  out = std::fill_n(out, padded - length, u' ');
  if (negative && !zero) *out++ = u'-';
  for (const char* c = first; c != end; ++c) *out++ = char16_t(std::uint8_t(*c));
}

}  // namespace

std::optional<std::string_view> shortFixed(double value, int decimals, std::array<char, 32>& room) {
  const auto units = roundedUnits(std::abs(value), decimals);  // none for NaN and infinities
  if (!units) return std::nullopt;
  return numbers::signedUnitsText(*units, decimals, std::signbit(value), room);
}

void appendFixed(QString& to, double value, int width, int decimals) {
  std::array<char, 32> room;  // NOLINT(cppcoreguidelines-pro-type-member-init): written back to front, then read
  if (const auto text = shortFixed(value, decimals, room)) {
    appendPaddedNumber(to, false, text->data(), text->data() + text->size(), width);
    return;
  }
  if (!std::isfinite(value)) {
    to += QString(std::isnan(value) ? "NAN" : value > 0 ? "INF" : "-INF").rightJustified(width);
    return;
  }
  const bool negative = std::signbit(value);
  const double magnitude = std::abs(value);
  // Correctly rounded digits of the binary value; only an exact tie needs rounding by hand, half
  // away from zero, where to_chars would round to even.
  std::array<char, 512> buf{};
  const bool tie = isExactTie(magnitude, decimals);
  char* const digits = buf.data() + 1;  // room for a carry into a new leading digit
  auto [end, ec] = std::to_chars(digits, buf.data() + buf.size(), magnitude, std::chars_format::fixed,
                                 tie ? decimals + 1 : decimals);
  if (ec != std::errc()) {
    to += QString::number(value, 'f', decimals).rightJustified(width);
    return;
  }
  char* first = digits;
  if (tie) {
    --end;  // the exact 5, rounded up below
    char* k = end - 1;
    for (; k >= digits; --k) {
      if (*k == '.') continue;
      if (*k == '9') {
        *k = '0';
        continue;
      }
      ++*k;
      break;
    }
    if (k < digits) *--first = '1';
    if (end[-1] == '.') --end;  // no decimals: the point goes with the 5
  }
  appendPaddedNumber(to, negative, first, end, width);
}

QString formatFixed(double value, int width, int decimals) {
  QString out;
  appendFixed(out, value, width, decimals);
  return out;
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

#pragma once
// Number conversions and formatting for the program's own data. They never consult the
// locale: "." is the decimal point everywhere, from program start.

#include <QByteArrayView>
#include <QString>

#include <array>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <optional>
#include <string_view>

namespace platform {

// A whole number the way the program's integer fields read: optional leading blanks, an
// optional sign, then decimal digits, or hexadecimal after "$" or "0x"; nothing may follow.
// Empty when the text is not such a number or does not fit 32 bits. Without allowHex only
// decimal digits are read.
std::optional<std::int32_t> parseWholeNumber(const QString& text, bool allowHex = true);
// The same, raising ConversionError with the standard message that quotes the text.
std::int32_t strictWholeNumber(const QString& text);

// A decimal number: optional leading blanks, an optional sign, digits with an optional "."
// and an optional exponent; nothing else ("nan", "inf", trailing blanks and commas fail).
// Values beyond the range of a 32-bit float fail too, since the program keeps them as such.
std::optional<float> tolerantFloat(const QString& text);
// The same, for Latin-1 text such as a field of a reply line.
std::optional<float> tolerantFloatLatin1(QByteArrayView text);
// The same form and range, read at full precision for a value that is divided or scaled
// before the result is rounded to a 32-bit float (once).
std::optional<double> tolerantDouble(const QString& text);
// The same form; a failure raises ConversionError, which ends the current action.
float strictFloat(const QString& text);
// The same form and error, read at full precision for a value that is scaled before it is
// rounded to a 32-bit float (once); only values beyond the range of a double fail.
double strictDouble(const QString& text);

// Fixed-point text rounded half away from zero to `decimals`, padded with blanks on the
// left to at least `width` characters.
QString formatFixed(double value, int width, int decimals);
// The same text appended to `to`, which keeps its buffer.
void appendFixed(QString& to, double value, int width, int decimals);
// The same text without the padding, written into `room`, for the values nearly every
// reading is: finite, at most 9 decimals, and under 2^64 units of the last place. Nothing
// for any other value, which only the two above format.
std::optional<std::string_view> shortFixed(double value, int decimals, std::array<char, 32>& room);

namespace numbers {

// The text of `units` with the point `decimals` places from the right, at least one digit
// before it, written backwards from `end`; where it starts.
// The whole digits go two at a time.
inline char* unitsText(std::uint64_t units, int decimals, char* end) {
  static constexpr auto kPairs = [] {
    std::array<char, 200> pairs{};
    for (std::size_t i = 0; i < 100; ++i) {
      pairs[2 * i] = char('0' + i / 10);
      pairs[2 * i + 1] = char('0' + i % 10);
    }
    return pairs;
  }();
  char* c = end;
  for (int place = 0; place < decimals; ++place, units /= 10) *--c = char('0' + units % 10);
  if (decimals > 0) *--c = '.';
  for (; units >= 100; units /= 100) {
    c -= 2;
    std::memcpy(c, kPairs.data() + 2 * (units % 100), 2);
  }
  if (units >= 10) {
    c -= 2;
    std::memcpy(c, kPairs.data() + 2 * units, 2);
  } else {
    *--c = char('0' + units);
  }
  return c;
}

// That text at the end of `room`, after a minus sign when `negative` and it is not zero.
inline std::string_view signedUnitsText(std::uint64_t units, int decimals, bool negative, std::array<char, 32>& room) {
  char* const end = room.data() + room.size();
  char* first = unitsText(units, decimals, end);
  if (negative && units != 0) *--first = '-';
  return std::string_view(first, std::size_t(end - first));
}

}  // namespace numbers

// The same for a 32-bit float, read more cheaply: times 10^decimals it is exact in a double.
// Inline: report rows format two such values each, with the decimals known.
inline std::optional<std::string_view> shortFixedOfFloat(float value, int decimals, std::array<char, 32>& room) {
  static constexpr double kScales[] = {1, 10, 100, 1000};
  if (decimals < 0 || decimals > 3) return shortFixed(double(value), decimals, room);
  // Exact: 24 significant bits times under 2^10. NaN and infinities fail the bound.
  const double scaled = std::abs(double(value)) * kScales[decimals];
  if (!(scaled < 0x1p52)) return shortFixed(double(value), decimals, room);
  // Adding the half is exact from a half up to 2^52, and a value short of a half has too few
  // bits to lie close enough below it for the sum to round up to 1: so one truncation rounds
  // half away from zero.
  const auto units = std::uint64_t(scaled + 0.5);  // NOLINT(bugprone-incorrect-roundings): exact here, as above
  return numbers::signedUnitsText(units, decimals, std::signbit(value), room);
}
// The general format with up to 15 significant digits: "50", "123.400001525879", "1E20".
QString formatGeneral(double value);

}  // namespace platform

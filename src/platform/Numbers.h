#pragma once
// Number conversions and formatting for the program's own data. They never consult the
// locale: "." is the decimal point everywhere, from program start.

#include <QByteArrayView>
#include <QString>

#include <array>
#include <cstdint>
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
// The same for a 32-bit float, read more cheaply: times 10^decimals it is exact in a double.
std::optional<std::string_view> shortFixedOfFloat(float value, int decimals, std::array<char, 32>& room);
// The general format with up to 15 significant digits: "50", "123.400001525879", "1E20".
QString formatGeneral(double value);

}  // namespace platform

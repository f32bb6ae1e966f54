#pragma once
// Number conversions for the program's own data. They never consult the locale: "." is the
// decimal point everywhere.

#include <QString>

#include <cstdint>
#include <optional>

namespace platform {

// A whole number the way the program's integer fields read: optional leading blanks, an
// optional sign, then decimal digits, or hexadecimal after "$" or "0x"; nothing may follow.
// Empty when the text is not such a number or does not fit 32 bits.
std::optional<std::int32_t> parseWholeNumber(const QString& text);

// The same, raising ConversionError with the standard message that quotes the text.
std::int32_t strictWholeNumber(const QString& text);

}  // namespace platform

/*
 * Holds the fifteen-row current range table, sorted by code character, and finds rows by a range
 * character. currentRangeOf searches the table with upper_bound, thcScale reads the row it
 * returns, and powerUnitCaptions picks kilowatt or watt captions from a row. rangeText wraps one
 * of the table's UTF-16 literals. RangeCodeValue does not use the table: it reads the character as
 * a hexadecimal digit.
 */
#include "analyser/CurrentRanges.h"

#include <algorithm>
#include <string>

namespace analyser {
namespace {

using enum PowerUnits;

// In code order: the lookup relies on it.
constexpr std::array<CurrentRange, 15> kRanges{{
    {'0', u"400 A Peak", u"A", u"A", Kilowatts, 1.0f, 2, 1},
    {'1', u"200 A Peak", u"A", u"A", Kilowatts, 1.0f, 2, 1},
    {'2', u"100 A Peak", u"A", u"A", Kilowatts, 1.0f, 3, 1},
    {'3', u"48 A Peak", u"A", u"A", Kilowatts, 1.0f, 3, 1},
    {'4', u"24 A Peak", u"A", u"A", KilowattsAt400V, 1.0f, 3, 3},
    {'5', u"12 A Peak", u"A", u"mA", Watts, 1000.0f, 1, 3},
    {'6', u"6 A Peak", u"A", u"mA", Watts, 1000.0f, 1, 3},
    {'7', u"3000 mA Peak", u"mA", u"mA", Watts, 1000.0f, 1, 3},
    {'8', u"1500 mA Peak", u"mA", u"mA", Watts, 1000.0f, 1, 3},
    {'9', u"800 mA Peak", u"mA", u"mA", Watts, 1000.0f, 2, 3},
    {'A', u"400 mA Peak", u"mA", u"mA", Watts, 1000.0f, 2, 3},
    {'B', u"200 mA Peak", u"mA", u"mA", Watts, 1000.0f, 2, 3},
    {'C', u"100 mA Peak", u"mA", u"mA", Watts, 1000.0f, 2, 3},
    {'D', u"48 mA Peak", u"mA", u"mA", Watts, 1000.0f, 3, 3},
    {'E', u"24 mA Peak", u"mA", u"mA", Watts, 1000.0f, 3, 3},
}};

// The lookup's upper_bound needs rows in code order, so a row placed out of order fails to
// compile.
static_assert(std::ranges::is_sorted(kRanges, {}, &CurrentRange::code));

}  // namespace

QString rangeText(const char16_t* text) {
  // fromRawData uses the literal's static storage without copying it.
  return QString::fromRawData(reinterpret_cast<const QChar*>(text),
                              qsizetype(std::char_traits<char16_t>::length(text)));
}

std::optional<CurrentRange> currentRangeOf(QChar code) {
  const char16_t c = code.unicode();
  // Because c is at least the first code, upper_bound never returns the start of the table, so the
  // std::prev below always points at a row.
  if (c < char16_t(kRanges.front().code) || c > char16_t(kRanges.back().code)) return std::nullopt;
  // The last row whose code is not above the character.
  const auto above = std::ranges::upper_bound(kRanges, c, {}, [](const CurrentRange& r) { return char16_t(r.code); });
  // Example: ":" lies between "9" and "A". upper_bound lands on "A" and prev gives "9", whose
  // units and scale are returned with no caption.
  CurrentRange range = *std::prev(above);
  if (char16_t(range.code) != c) range.caption = nullptr;
  return range;
}

std::array<QString, 3> powerUnitCaptions(const CurrentRange& range, const QString& voltageRangeCode) {
  // Example: range "4" with voltage code "0" gives kW, while with "1" or an empty code it gives W.
  const bool kilo = range.power == Kilowatts ||
                    (range.power == KilowattsAt400V && voltageRangeCode.startsWith(QLatin1Char('0')));
  if (kilo) return {QStringLiteral("kW"), QStringLiteral("kW"), QStringLiteral("kVA")};
  return {QStringLiteral("W"), QStringLiteral("W"), QStringLiteral("VA")};
}

std::uint8_t RangeCodeValue(QChar code) {
  const char16_t c = code.unicode();
  if (c >= u'0' && c <= u'9') return std::uint8_t(c - u'0');
  if (c >= u'A' && c <= u'F') return std::uint8_t(c - u'A' + 10);
  // "F" gives 15 even though the table has no "F" row.
  return 5;
}

std::optional<float> thcScale(QChar code) {
  if (const auto range = currentRangeOf(code)) return range->thcScale;
  return std::nullopt;
}

}  // namespace analyser

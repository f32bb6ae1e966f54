#pragma once
// The analyser's fifteen current ranges, "0" (400 A) to "E" (24 mA): the one table that the
// status captions, the report and the test start read.
//
// Range characters are compared by character code, as the program always has: a character
// between two codes (":" to "@", between "9" and "A") reads the row of the code below it for
// its units, scale and formats, but names no range of its own, so it has no caption.

#include <QChar>
#include <QString>

#include <array>
#include <cstdint>
#include <optional>

namespace analyser {

enum class PowerUnits {
  Kilowatts,        // "kW", "kW", "kVA"
  Watts,            // "W", "W", "VA"
  KilowattsAt400V,  // kilowatts on the 400 V range (voltage range code "0"), else watts
};

struct CurrentRange {
  char code;
  const char16_t* caption;              // Label26; null for a character between two codes
  const char16_t* loadCurrentUnit;      // Label27 and Label79
  const char16_t* harmonicCurrentUnit;  // Label94, the harmonic table and the Max THC report line
  PowerUnits power;                     // Label81, Label58 and Label31
  float thcScale;                       // ThcScale: 1 for harmonics in amperes, 1000 in milliamperes
  int maxThcDecimals;                   // the number of the Max THC report line
  int loadPowerDecimals;                // a steady load power in the report's summary
};

// A text of the table as a string that shares the table's characters: the captions are set on
// every frame, and a copy would cost an allocation each time.
QString rangeText(const char16_t* text);

// The row for a range character; none below "0" or above "E".
std::optional<CurrentRange> currentRangeOf(QChar code);

// Label81, Label58 and Label31 for a range, by the voltage range code where the range asks.
std::array<QString, 3> powerUnitCaptions(const CurrentRange& range, const QString& voltageRangeCode);

// The range character as a number: "0".."9" and "A".."F" as a hexadecimal digit, any other
// character (a lower-case letter included) 5.
std::uint8_t RangeCodeValue(QChar code);

// ThcScale for a range character; none outside "0".."E", where the scale stays as it is.
std::optional<float> thcScale(QChar code);

}  // namespace analyser

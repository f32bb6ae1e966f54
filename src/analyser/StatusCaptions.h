#pragma once
// The texts a status frame puts on screen, as plain functions of the frame's fields. An empty
// optional means "leave the caption as it is".

#include <QString>
#include <QStringList>

#include <array>
#include <cstdint>
#include <optional>

namespace analyser {

struct UnitCaptions {
  std::optional<QString> loadCurrent;           // Label27 and Label79
  std::optional<QString> harmonicCurrent;       // Label94
  std::optional<std::array<QString, 3>> power;  // Label81, Label58, Label31
};

// By character 1 of the current range code, from the table of current ranges: the units go
// by character code, so the characters between "9" and "A" count as milliampere ranges.
UnitCaptions unitCaptions(QChar rangeCode, const QString& voltageRangeCode);
// Label26: "400 A Peak" ... "24 mA Peak" for "0".."9", "A".."E".
std::optional<QString> rangeCaption(QChar rangeCode);

// Label59 for a state letter.
std::optional<QString> stateCaption(QChar letter);

struct SupplyVerdict {
  QString caption;      // Label63
  QStringList reasons;  // Memo1
};
SupplyVerdict supplyVerdict(std::uint8_t flags);

struct ClassCaptions {
  std::optional<QString> Firstlabel, secondlabel, thirdlabel, firstvalue, fourthlabel, secondvalue;
};
// The limits class rows of Panel9; class "L" reads f18 and f19 with the strict conversion.
ClassCaptions classCaptions(QChar limitsClass, const QString& f18, const QString& f19, bool classDBasisAutomatic);

// "0".."9", "A".."F" give 0..15; everything else 0.
std::uint8_t HexDigitValue(QChar ch);
// A / B when both convert and B is not 0, else 0.
float RatioOfTexts(const QString& a, const QString& b);

}  // namespace analyser

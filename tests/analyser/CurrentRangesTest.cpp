/*
 * Checks the current-range table through its three lookups: currentRangeOf turns a range character
 * into a row with its code and caption, powerUnitCaptions picks three power unit captions from a
 * row and a voltage-range text, and thcScale gives a factor per range character.
 */
#include "analyser/CurrentRanges.h"

#include <gtest/gtest.h>

using namespace analyser;

TEST(CurrentRanges, ACharacterReadsTheRowOfItsCodeOrTheCodeBelow) {
  struct Case {
    char code;
    char row;
    const char* caption;
  };
  // ':' and '@' fall between '9' and 'A' in character order, so they read the row of '9' but carry
  // no caption of their own.
  const Case cases[] = {
      {'0', '0', "400 A Peak"},  {'4', '4', "24 A Peak"},  {'9', '9', "800 mA Peak"},
      {':', '9', nullptr},       {'@', '9', nullptr},  // between "9" and "A": units and formats of "9", no range
      {'A', 'A', "400 mA Peak"}, {'E', 'E', "24 mA Peak"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(1, c.code));
    const auto range = currentRangeOf(QChar(c.code));
    ASSERT_TRUE(range);
    EXPECT_EQ(range->code, c.row);
    if (c.caption) {
      ASSERT_NE(range->caption, nullptr);
      EXPECT_EQ(QStringView(range->caption), QLatin1StringView(c.caption));
    } else {
      EXPECT_EQ(range->caption, nullptr);
    }
  }
  // '/' is just below '0', 'F' just above 'E', and lower case or a null character has no row at
  // all.
  for (const QChar outside : {QChar(u'/'), QChar(u'F'), QChar(u'a'), QChar()})
    EXPECT_FALSE(currentRangeOf(outside)) << int(outside.unicode());
}

TEST(CurrentRanges, PowerUnitsOfRangeFourFollowTheVoltageRange) {
  struct Case {
    char range;
    const char* voltage;
    std::array<QString, 3> units;
  };
  // The three captions compare in order; ranges '3' and '4' with voltage "0" give kilo units,
  // while '4' with "1" or an empty text, and '5', give plain ones.
  const std::array<QString, 3> kilo{"kW", "kW", "kVA"}, plain{"W", "W", "VA"};
  const Case cases[] = {
      {'3', "1", kilo}, {'4', "0", kilo}, {'4', "1", plain}, {'4', "", plain}, {'5', "0", plain},
  };
  for (const auto& c : cases)
    EXPECT_EQ(powerUnitCaptions(*currentRangeOf(QChar(c.range)), c.voltage), c.units) << c.range << c.voltage;
}

TEST(CurrentRanges, ThcScaleByRange) {
  // Factor 1 for ranges up to '4', 1000 from '5' through 'E' including ':', and nullopt for
  // anything outside the table.
  EXPECT_EQ(thcScale('0'), 1.0f);
  EXPECT_EQ(thcScale('4'), 1.0f);
  EXPECT_EQ(thcScale('5'), 1000.0f);
  EXPECT_EQ(thcScale(':'), 1000.0f);
  EXPECT_EQ(thcScale('E'), 1000.0f);
  EXPECT_EQ(thcScale('F'), std::nullopt);
  EXPECT_EQ(thcScale(QChar()), std::nullopt);
}

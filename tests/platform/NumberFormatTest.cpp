/*
 * Tests for the platform number routines that read decimal text into floats and doubles and write
 * numbers back as fixed or general text. Each test walks a table of inputs and expected results
 * and checks every row. The tolerant readers return an empty optional on text they refuse, while
 * the strict readers throw ConversionError with a fixed message. The locale test changes both the
 * C numeric locale and Qt's default locale, then sets both back so later tests see the usual
 * decimal point.
 */
#include "platform/ConversionError.h"
#include "platform/Numbers.h"

#include <gtest/gtest.h>

#include <QLocale>

#include <array>
#include <clocale>
#include <cmath>
#include <limits>
#include <string_view>

using platform::formatFixed;
using platform::formatGeneral;
using platform::tolerantFloat;

// Only the whole text in decimal form is read. Leading blanks pass but trailing ones do not, and a
// comma, hex, nan or inf is refused. Too small for a float, like 1e-60, gives zero, while too
// large, like 1e39, is refused.
TEST(DecimalNumber, TolerantConversionReadsOnlyTheDecimalForm) {
  struct Case {
    const char* text;
    // An empty optional means the text must be refused.
    std::optional<float> value;
  };
  const Case cases[] = {
      {"230.0", 230.0f},
      {"  12.5", 12.5f},
      {"-0.25", -0.25f},
      {"+7", 7.0f},
      {".5", 0.5f},
      {"5.", 5.0f},
      {"1e3", 1000.0f},
      {"1.5E-2", 0.015f},
      {"0", 0.0f},
      {"1e-60", 0.0f},
      {"", std::nullopt},
      {" ", std::nullopt},
      {"12 ", std::nullopt},
      {"230,0", std::nullopt},
      {"nan", std::nullopt},
      {"inf", std::nullopt},
      {"-inf", std::nullopt},
      {"1e999", std::nullopt},
      {"1e39", std::nullopt},
      {"0x10", std::nullopt},
      {"e5", std::nullopt},
      {"1e", std::nullopt},
      {".", std::nullopt},
      {"--1", std::nullopt},
      {"V230.0", std::nullopt},
      {"1.2.3", std::nullopt},
      {"1..2", std::nullopt},
      {"12.5.", std::nullopt},
      {"123456789012345", 123456789012345.0f},    // 15 digits, read in one pass
      {"1234567890123456", 1234567890123456.0f},  // 16, read the long way
      {"0.000000000000001", 1e-15f},
      {"0.0000000000000001", 1e-16f},
  };
  for (const auto& c : cases) {
    // Optional equality checks both whether a value is present and the exact float, compared
    // against the compiler's own rounding of the same literal.
    EXPECT_EQ(tolerantFloat(c.text), c.value) << '"' << c.text << '"';
    // Reply fields are read from their Latin-1 bytes, with a shortcut for the plain form.
    EXPECT_EQ(platform::tolerantFloatLatin1(c.text), c.value) << "Latin-1 \"" << c.text << '"';
  }
}

TEST(DecimalNumber, CharactersBeyondLatin1AreNeitherDigitsNorPoints) {
  // Characters whose low byte reads as a digit or a point, and digits of another script.
  for (const char16_t* text : {u"1\u0131", u"\u0131", u"\u012E5", u"5\u012E5", u"2\u0660", u"\uFF11"}) {
    // The text is built from UTF-16, so each character keeps its full code unit rather than only
    // its low byte.
    const QString s = QString::fromUtf16(text);
    EXPECT_EQ(tolerantFloat(s), std::nullopt) << s.toStdString();
    // The strict reader refuses the same texts, but by throwing instead of returning empty.
    EXPECT_THROW(platform::strictDouble(s), platform::ConversionError) << s.toStdString();
  }
}

// The nearest double to the decimal, as the compiler reads the same literal: short forms,
// forms with more digits or places than a double holds exactly, and halfway cases.
TEST(DecimalNumber, ReadsTheNearestDouble) {
  struct Case {
    const char* text;
    double value;
  };
  const Case cases[] = {
      {"0.1", 0.1},
      {"-0.3", -0.3},
      {"51.099998", 51.099998},
      {"123456789012345", 123456789012345.0},
      {"1234567890123456", 1234567890123456.0},
      {"9007199254740993", 9007199254740993.0},
      {"0.30000000000000004", 0.30000000000000004},
      {"0.0000000000000000000001", 1e-22},
      {"0.00000000000000000000001", 1e-23},
      {"000000000000000000012.5", 12.5},
      {"2.675", 2.675},
      {"1.7976931348623157e308", 1.7976931348623157e308},
      {"4.9e-324", 4.9e-324},
      {"0.", 0.0},
      {"-0", -0.0},
  };
  for (const auto& c : cases) {
    const double read = platform::strictDouble(c.text);
    EXPECT_EQ(read, c.value) << c.text;
    // EXPECT_EQ counts -0.0 equal to 0.0, so the sign bit is checked on its own to tell "-0" from
    // "0".
    EXPECT_EQ(std::signbit(read), std::signbit(c.value)) << c.text;
  }
}

TEST(DecimalNumber, StrictConversionFailsWithTheStandardMessage) {
  EXPECT_FLOAT_EQ(platform::strictFloat("3.10"), 3.1f);
  try {
    platform::strictFloat("3,10");
    // This is reached only if no exception was thrown, and FAIL ends the test there.
    FAIL();
  } catch (const platform::ConversionError& e) {
    EXPECT_STREQ(e.what(), "'3,10' is not a valid floating point value");
  }
}

TEST(DecimalNumber, ConversionsIgnoreACommaLocale) {
  // The locale name is copied into a std::string because the pointer setlocale returns may be
  // overwritten by the next call.
  const std::string before = std::setlocale(LC_NUMERIC, nullptr);
  // May be missing; the point holds either way.
  static_cast<void>(std::setlocale(LC_NUMERIC, "de_DE.UTF-8"));
  // Qt's default locale is switched as well, so both C and Qt formatting would see a comma if
  // either were used.
  QLocale::setDefault(QLocale(QLocale::German));
  EXPECT_EQ(tolerantFloat("1.5"), 1.5f);
  EXPECT_EQ(tolerantFloat("1,5"), std::nullopt);
  EXPECT_EQ(formatFixed(1.5, 6, 3), QString(" 1.500"));
  // Both locales are set back, so the tests that follow see the usual decimal point again.
  QLocale::setDefault(QLocale::c());
  static_cast<void>(std::setlocale(LC_NUMERIC, before.c_str()));
}

// A double reaches further than a float: 1e39 is read and 1e-400 comes out as zero, while 1e400 is
// still refused.
TEST(DecimalNumber, StrictDoubleKeepsFullPrecisionInTheSameForm) {
  struct Case {
    const char* text;
    std::optional<double> value;
  };
  const Case cases[] = {
      {"0.127", 0.127},      {"  12.5", 12.5},        {"-0.25", -0.25},        {"+7", 7.0},
      {".5", 0.5},           {"1e39", 1e39},          {"1e-400", 0.0},  // beyond a float, but not beyond a double
      {"", std::nullopt},    {"12 ", std::nullopt},   {"0,127", std::nullopt}, {"nan", std::nullopt},
      {"inf", std::nullopt}, {"1e400", std::nullopt}, {"x", std::nullopt},
  };
  for (const auto& c : cases) {
    // SCOPED_TRACE adds the input text to every failure reported in this round of the loop.
    SCOPED_TRACE(c.text);
    if (c.value) {
      EXPECT_EQ(platform::strictDouble(c.text), *c.value);
      continue;
    }
    try {
      platform::strictDouble(c.text);
      // ADD_FAILURE records the failure but carries on, so the remaining cases still run.
      ADD_FAILURE() << "no error";
    } catch (const platform::ConversionError& e) {
      // The message is the input in single quotes followed by a fixed phrase, e.g. "0,127" gives
      // "'0,127' is not a valid floating point value".
      EXPECT_EQ(std::string(e.what()), "'" + std::string(c.text) + "' is not a valid floating point value");
    }
  }
}

// The percent markers and the µ must reach the message unchanged, neither taken as placeholders
// nor garbled.
TEST(DecimalNumber, AnErrorShowsTheTextAsItStands) {
  struct Case {
    const char* text;
    const char* message;
  };
  const Case cases[] = {
      {"%2%1", "'%2%1' is not a valid floating point value"},
      {"%1 \u00b5", "'%1 \u00b5' is not a valid floating point value"},
  };
  for (const auto& c : cases) {
    for (const bool single : {true, false}) {
      try {
        // Casting both branches to void gives the conditional one type, so one loop covers the
        // float and double readers.
        single ? void(platform::strictFloat(c.text)) : void(platform::strictDouble(c.text));
        ADD_FAILURE() << c.text << ": no error";
      } catch (const platform::ConversionError& e) {
        EXPECT_STREQ(e.what(), c.message);
      }
    }
  }
}

// The width is a minimum, filled with spaces on the left, and is never cut: 1234.57 takes seven
// characters in a width of six. A value that rounds to zero, like -0.001, shows no minus.
TEST(FixedFormat, RoundsHalfAwayFromZeroAndPadsLeft) {
  struct Case {
    double value;
    int width;
    int decimals;
    const char* text;
  };
  const Case cases[] = {
      {1.41421, 6, 3, " 1.414"},
      {0.0, 6, 3, " 0.000"},
      {0.0, 6, 2, "  0.00"},
      {0.125, 6, 2, "  0.13"},
      {0.375, 6, 2, "  0.38"},
      {2.5, 1, 0, "3"},
      {-2.5, 1, 0, "-3"},
      {-0.125, 6, 2, " -0.13"},
      {1234.5678, 6, 2, "1234.57"},
      {999.9995, 6, 3, "1000.000"},
      {9.995f, 6, 2, "  9.99"},  // the float lies below the tie
      {1.25, 6, 1, "   1.3"},
      {-0.001, 6, 2, "  0.00"},
      {123456789.0, 6, 2, "123456789.00"},
      {double(1.25f), 6, 2, "  1.25"},
  };
  for (const auto& c : cases) EXPECT_EQ(formatFixed(c.value, c.width, c.decimals), QString(c.text)) << c.value;
}

// The width covers only the appended number, so "x=" followed by -0.25 gives "x=" plus "  -0.3".
// The same append is tried on a fresh string, on one with spare room and on one a copy shares.
TEST(FixedFormat, AppendedAfterWhatTheTextHolds) {
  struct Case {
    const char* held;
    double value;
    const char* text;
  };
  const Case cases[] = {
      {"", 1.25, "   1.3"},
      {"x=", -0.25, "x=  -0.3"},
      {"x=", 1234567.25, "x=1234567.3"},
      {"", 1e20, "100000000000000000000.0"},
      {"v ", -std::numeric_limits<double>::infinity(), "v   -INF"},
  };
  for (const auto& c : cases) {
    QString fresh = QString::fromLatin1(c.held);
    platform::appendFixed(fresh, c.value, 6, 1);
    EXPECT_EQ(fresh, QString(c.text)) << c.value;

    QString reused = QString::fromLatin1(c.held);
    // Reserving gives the string a buffer of its own with room to spare, so the number can be
    // written into it without growing.
    reused.reserve(64);  // a buffer of its own, larger than needed
    platform::appendFixed(reused, c.value, 6, 1);
    EXPECT_EQ(reused, QString(c.text)) << c.value;

    QString shared = QString::fromLatin1(c.held);
    // The copy shares the text, so appending must leave the copy's text as it was.
    const QString copy = shared;
    platform::appendFixed(shared, c.value, 6, 1);
    EXPECT_EQ(shared, QString(c.text)) << c.value;
    EXPECT_EQ(copy, QString::fromLatin1(c.held)) << "the copy keeps its text";
  }
}

// The result is an optional view into the caller's array. There is none for infinity, NaN or a
// value as large as 3e38.
TEST(FixedFormat, ShortTextOfAFloat) {
  // Expected texts from the exact float values, rounded by decimal arithmetic; beyond the cheap
  // reckoning (over 3 decimals, 2^52 units and more) the general one answers.
  struct Case {
    float value;
    int decimals;
    const char* text;  // nullptr: no short text
  };
  const Case cases[] = {
      {0.25f, 1, "0.3"},
      {0.35f, 1, "0.3"},
      {0.05f, 1, "0.1"},
      {99.95f, 1, "99.9"},
      {-0.04f, 1, "0.0"},
      {-0.05f, 1, "-0.1"},
      {-0.0f, 1, "0.0"},
      {2.675f, 2, "2.67"},
      {1.005f, 2, "1.00"},
      {0.125f, 2, "0.13"},
      {-0.125f, 2, "-0.13"},
      {0.0005f, 3, "0.001"},
      {9.9995f, 3, "10.000"},
      {123456.789f, 3, "123456.789"},
      {1e-45f, 3, "0.000"},
      {2.5f, 0, "3"},
      {0.5f, 0, "1"},
      {0.49999997f, 0, "0"},
      {8388607.5f, 0, "8388608"},
      {838860.75f, 1, "838860.8"},
      {0x1p52f, 1, "4503599627370496.0"},
      {1.5f, 5, "1.50000"},
      {3e38f, 1, nullptr},
      {std::numeric_limits<float>::infinity(), 1, nullptr},
      {std::numeric_limits<float>::quiet_NaN(), 1, nullptr},
  };
  for (const auto& c : cases) {
    // The returned text points into this array, so the array must outlive it.
    std::array<char, 32> room{};
    const auto text = platform::shortFixedOfFloat(c.value, c.decimals, room);
    if (!c.text) {
      EXPECT_FALSE(text.has_value()) << c.value;
      continue;
    }
    ASSERT_TRUE(text.has_value()) << c.value;
    EXPECT_EQ(*text, std::string_view(c.text)) << c.value << " " << c.decimals;
  }
}

// Expected texts from the exact binary values, rounded by decimal arithmetic: ties at every
// scale, values just off a tie, signs that round to zero, tiny and huge magnitudes, and the
// edges where a whole number of units no longer fits 64 bits.
TEST(FixedFormat, TrickyValuesAtEveryScale) {
  // As floats, 0.25f is an exact tie and rounds away to 0.3, while 0.35f lies just below 0.35 and
  // gives 0.3. -0.05f lies just beyond -0.05, so it gives -0.1.
  struct Case {
    double value;
    int width;
    int decimals;
    const char* text;
  };
  const Case cases[] = {
      {0.05, 5, 1, "  0.1"},
      {0.15, 5, 1, "  0.1"},
      {0.25, 5, 1, "  0.3"},
      {-0.25, 5, 1, " -0.3"},
      {0.35, 5, 1, "  0.3"},
      {-3.5, 1, 0, "-4"},
      {0.5, 1, 0, "1"},
      {-0.5, 1, 0, "-1"},
      {0.49999999999999994, 1, 0, "0"},
      {99.95, 5, 1, "100.0"},
      {999.5, 1, 0, "1000"},
      {9.9995, 5, 3, "9.999"},
      {0.0005, 5, 3, "0.001"},
      {2.675, 1, 2, "2.67"},
      {1.005, 1, 2, "1.00"},
      {1e-300, 5, 3, "0.000"},
      {-1e-300, 5, 3, "0.000"},
      {5e-324, 1, 0, "0"},
      {-0.0, 5, 1, "  0.0"},
      {-0.04, 5, 1, "  0.0"},
      {-0.05, 5, 1, " -0.1"},
      {123456789.125, 1, 2, "123456789.13"},
      {-123456789.125, 1, 2, "-123456789.13"},
      {4503599627370497.0, 1, 1, "4503599627370497.0"},
      {9007199254740992.0, 1, 0, "9007199254740992"},
      {9.2e18, 1, 0, "9200000000000000000"},
      {9.2e18, 1, 1, "9200000000000000000.0"},
      {9223372036854774784.0, 1, 0, "9223372036854774784"},
      {9223372036854775808.0, 1, 0, "9223372036854775808"},
      {1e20, 1, 2, "100000000000000000000.00"},
      {-1e20, 1, 0, "-100000000000000000000"},
      {0.1234567895, 1, 9, "0.123456789"},
      {5e-10, 1, 9, "0.000000001"},
      {1.0, 1, 10, "1.0000000000"},
      {0.00000000005, 1, 10, "0.0000000001"},
      {1.5, 6, 0, "     2"},
      {0.0009765625, 1, 3, "0.001"},   // 2^-10: half a unit lies in the last bit kept
      {0.00048828125, 1, 3, "0.000"},  // 2^-11: every bit below the unit
      {0x1p-12, 1, 2, "0.00"},
      {4503599627370495.5, 1, 3, "4503599627370495.500"},
      {4503599627370496.0, 1, 3, "4503599627370496.000"},
      {-0.0004, 1, 3, "0.000"},
      {double(51.1f), 5, 1, " 51.1"},
      {double(float(100.0 * double(38.0f) / double(75.0f))), 5, 1, " 50.7"},
      {std::numeric_limits<double>::quiet_NaN(), 5, 1, "  NAN"},
      {-std::numeric_limits<double>::infinity(), 5, 1, " -INF"},
  };
  // Width 1 lets each text take its natural length. NaN and infinity come out in capitals, padded
  // like numbers.
  for (const auto& c : cases)
    EXPECT_EQ(formatFixed(c.value, c.width, c.decimals), QString(c.text)) << c.value << " " << c.decimals;
}

// Whole numbers of every digit count a double holds exactly, with and without decimals: the
// digits come out whole and in order, whatever their count.
TEST(FixedFormat, WholeNumbersOfEveryDigitCount) {
  // power runs through 1, 10 and so on up to 10^14, one step for each digit count.
  std::uint64_t power = 1;
  for (int digits = 1; digits <= 15; ++digits, power *= 10) {
    // pattern keeps the lowest `digits` digits of a fixed number, e.g. digits 3 gives
    // 987654321098765 % 1000 = 765.
    const std::uint64_t pattern = 987654321098765ULL % (power * 10);
    // When digits is 1, power - 1 is zero, which is why the minus is left out for n == 0 below.
    for (const std::uint64_t n : {power - 1, power, power + 1, pattern, power * 10 - 1}) {
      const QString whole = QString::number(n);
      EXPECT_EQ(formatFixed(double(n), 1, 0), whole) << n;
      // Negative zero with one decimal comes out as "0.0" with no sign.
      EXPECT_EQ(formatFixed(-double(n), 1, 1), (n == 0 ? "" : "-") + whole + ".0") << n;
      // n + 0.25 is a tie at one decimal, so it rounds away from zero to n.3.
      if (n < (1U << 21)) {  // a float holds n + 0.25 exactly
        std::array<char, 32> room{};
        const auto text = platform::shortFixedOfFloat(float(n) + 0.25f, 1, room);
        ASSERT_TRUE(text.has_value()) << n;
        // The view holds Latin-1 bytes, so it is wrapped for comparison with a QString.
        EXPECT_EQ(QLatin1StringView(text->data(), qsizetype(text->size())), whole + ".3") << n;
      }
    }
  }
}

// At most 15 significant digits with trailing zeros dropped. Exponents use a capital E with no
// plus sign or padding, as in 1E20 and 1.5E-7.
TEST(GeneralFormat, FifteenSignificantDigits) {
  struct Case {
    double value;
    const char* text;
  };
  const Case cases[] = {
      {double(0.05f * 1000.0f), "50"},
      {double(0.1234f * 1000.0f), "123.400001525879"},
      {0.0, "0"},
      {-12.5, "-12.5"},
      {1e20, "1E20"},
      {1.5e-7, "1.5E-7"},
  };
  for (const auto& c : cases) EXPECT_EQ(formatGeneral(c.value), QString(c.text)) << c.value;
}

// Past even a double's range, an underflow still reads as zero, while an overflow is refused
// whatever its sign.
TEST(DecimalNumber, BeyondDoubleRange) {
  EXPECT_EQ(tolerantFloat("1e-400"), 0.0f);
  EXPECT_EQ(tolerantFloat("-1e400"), std::nullopt);
}

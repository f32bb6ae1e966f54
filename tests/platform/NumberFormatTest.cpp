#include "platform/ConversionError.h"
#include "platform/Numbers.h"

#include <gtest/gtest.h>

#include <QLocale>

#include <clocale>
#include <limits>

using platform::formatFixed;
using platform::formatGeneral;
using platform::tolerantFloat;

TEST(DecimalNumber, TolerantConversionReadsOnlyTheDecimalForm) {
  struct Case {
    const char* text;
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
  };
  for (const auto& c : cases) EXPECT_EQ(tolerantFloat(c.text), c.value) << '"' << c.text << '"';
}

TEST(DecimalNumber, StrictConversionFailsWithTheStandardMessage) {
  EXPECT_FLOAT_EQ(platform::strictFloat("3.10"), 3.1f);
  try {
    platform::strictFloat("3,10");
    FAIL();
  } catch (const platform::ConversionError& e) {
    EXPECT_STREQ(e.what(), "'3,10' is not a valid floating point value");
  }
}

TEST(DecimalNumber, ConversionsIgnoreACommaLocale) {
  const std::string before = std::setlocale(LC_NUMERIC, nullptr);
  std::setlocale(LC_NUMERIC, "de_DE.UTF-8");  // may be missing; the point holds either way
  QLocale::setDefault(QLocale(QLocale::German));
  EXPECT_EQ(tolerantFloat("1.5"), 1.5f);
  EXPECT_EQ(tolerantFloat("1,5"), std::nullopt);
  EXPECT_EQ(formatFixed(1.5, 6, 3), QString(" 1.500"));
  QLocale::setDefault(QLocale::c());
  std::setlocale(LC_NUMERIC, before.c_str());
}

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
    SCOPED_TRACE(c.text);
    if (c.value) {
      EXPECT_EQ(platform::strictDouble(c.text), *c.value);
      continue;
    }
    try {
      platform::strictDouble(c.text);
      ADD_FAILURE() << "no error";
    } catch (const platform::ConversionError& e) {
      EXPECT_EQ(std::string(e.what()), "'" + std::string(c.text) + "' is not a valid floating point value");
    }
  }
}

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

TEST(DecimalNumber, BeyondDoubleRange) {
  EXPECT_EQ(tolerantFloat("1e-400"), 0.0f);
  EXPECT_EQ(tolerantFloat("-1e400"), std::nullopt);
}

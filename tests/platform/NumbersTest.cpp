#include "platform/ConversionError.h"
#include "platform/Numbers.h"

#include <gtest/gtest.h>

using platform::parseWholeNumber;

TEST(WholeNumber, ReadsTheFormsTheFieldsAccept) {
  struct Case {
    const char* text;
    std::optional<std::int32_t> value;
  };
  const Case cases[] = {
      {"1", 1},
      {"257", 257},
      {"  12", 12},
      {"-1", -1},
      {"+7", 7},
      {"$0A", 10},
      {"0x0A", 10},
      {"0X1f", 31},
      {"$FFFFFFFF", -1},
      {"2147483647", INT32_MAX},
      {"-2147483648", INT32_MIN},
      {"2147483648", std::nullopt},
      {"99999999999", std::nullopt},
      {"$100000000", std::nullopt},
      {"", std::nullopt},
      {" ", std::nullopt},
      {"abc", std::nullopt},
      {"12 ", std::nullopt},
      {"1.5", std::nullopt},
      {"$", std::nullopt},
      {"0x", std::nullopt},
      {"-", std::nullopt},
      {"1e3", std::nullopt},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(parseWholeNumber(QString::fromLatin1(c.text)), c.value) << '"' << c.text << '"';
  }
}

TEST(WholeNumber, StrictFormQuotesTheTextInItsError) {
  EXPECT_EQ(platform::strictWholeNumber("42"), 42);
  try {
    platform::strictWholeNumber("4x2");
    FAIL() << "no error";
  } catch (const platform::ConversionError& e) {
    EXPECT_NE(std::string(e.what()).find("'4x2'"), std::string::npos);
  }
}

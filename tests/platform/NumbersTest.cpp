/*
 * Tests the platform number readers through tables of text. parseWholeNumber answers an empty
 * optional for text it rejects, while strictWholeNumber and strictFloat throw ConversionError
 * quoting the text with control characters escaped. Each row runs in a loop with its text streamed
 * into the failure message, so one bad case names itself without stopping the rest.
 */
#include "platform/ConversionError.h"
#include "platform/Numbers.h"

#include <gtest/gtest.h>

using platform::parseWholeNumber;

TEST(WholeNumber, ReadsTheFormsTheFieldsAccept) {
  struct Case {
    const char* text;
    std::optional<std::int32_t> value;
  };
  // Hex, after $ or 0x, reads as 32 bits, so $FFFFFFFF gives -1 and $100000000 overflows; decimal
  // stops at the int32 bounds, so 2147483648 is rejected.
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

// A reading the analyser sent goes into the message whole and readable: a line end does not
// break the message and a NUL does not end it.
TEST(ConversionErrors, QuoteTheTextReadablyAndWhole) {
  struct Case {
    QString text;
    const char* quoted;
  };
  const Case cases[] = {
      {QStringLiteral("3.20\r\n!S,1"), "'3.20\\r\\n!S,1'"},
      {QString::fromUtf16(u"\0"
                          u"3.1",
                          4),
       "'\\03.1'"},
      {QStringLiteral("a\tb\x1b\x7f"), "'a\\tb\\x1B\\x7F'"},
      {QString::fromLatin1("\x85\xb5"), "'\\x85\u00b5'"},
      {QStringLiteral("plain"), "'plain'"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.quoted);
    for (const bool floating : {true, false}) {
      try {
        if (floating) platform::strictFloat(c.text);
        else platform::strictWholeNumber(c.text);
        ADD_FAILURE() << "no error";
      } catch (const platform::ConversionError& e) {
        const std::string what = e.what();
        // The message is cut just after the closing quote; if "' is" is absent, npos + 1 wraps to
        // 0, the prefix is empty and the case fails.
        EXPECT_EQ(what.substr(0, what.find("' is") + 1), c.quoted);
      }
    }
  }
}

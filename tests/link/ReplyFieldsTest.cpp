/*
 * Checks GetReplyField against a table of replies, field numbers and expected text. The table
 * covers empty fields, numbers past the last field, trimming, a missing closing mark, a
 * forty-field reply whose field 37 is treated apart, and bytes above 127 read as Latin-1.
 */
#include "link/ReplyFields.h"

#include <gtest/gtest.h>

using analyser::GetReplyField;

TEST(ReplyFields, FieldRule) {
  struct Case {
    QByteArray reply;
    int n;
    const char* field;
  };
  QByteArray fortyFields = "!x";
  // Builds "!x,2,3,...,40" with field 37 set to "P1.25", so field i holds the number i and only
  // field 37 starts with a letter.
  for (int i = 2; i <= 40; ++i) fortyFields += (i == 37 ? ",P1.25" : "," + QByteArray::number(i));
  QByteArray emptyThirtySeven = "!x";
  for (int i = 2; i <= 40; ++i) emptyThirtySeven += (i == 37 ? "," : "," + QByteArray::number(i));
  const Case cases[] = {
      {"!A,,B;", 1, "!A"},
      {"!A,,B;", 2, ""},
      {"!A,,B;", 3, "B"},
      {"!A,,B;", 4, ""},
      {"!A,,B;", 60, ""},
      {"!r,3.10\r\n", 2, "3.10"},
      {"  !U,5;  \r\n", 1, "!U"},        // blanks and control characters trimmed
      {"!U,T  120,5\r\n", 2, "T  120"},  // blanks inside a field stay
      {"!U;a b ,c\n", 2, "a b "},
      {"!U,x", 2, "x"},  // the closing ";" is added
      {"", 1, ""},
      {"!", 1, "!"},
      {"!", 2, ""},
      {fortyFields, 36, "36"},
      {fortyFields, 37, "1.25"},  // field 37 loses its first character
      {fortyFields, 38, "38"},
      {emptyThirtySeven, 37, ""},
      {QByteArray("!\x80\xff,\xe9", 5), 2, "\xe9"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(GetReplyField(c.reply, c.n), QString::fromLatin1(c.field)) << c.reply.constData() << " field " << c.n;
}

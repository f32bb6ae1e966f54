/*
 * Pins down how a reply line is split into numbered fields, both through GetReplyField for a
 * single lookup and through ReplyFields, which serves many lookups and a count. Commas and
 * semicolons both separate fields. Outer blanks and control characters are trimmed, numbering
 * starts at 1, and any field past the end comes back empty. Field 37 loses its first character.
 * The last test covers assignLatin1, which must overwrite a QString from Latin-1 bytes without
 * changing any copy that shares its data.
 */
#include "analyser/ReplyFields.h"

#include <gtest/gtest.h>

#include <vector>

using analyser::GetReplyField;
using analyser::ReplyFields;

TEST(ReplyFields, FieldRule) {
  struct Case {
    QByteArray reply;
    int n;
    const char* field;
  };
  QByteArray fortyFields = "!x";
  // Builds "!x" followed by fields 2 to 40, with field 37 set to "P1.25" so that dropping its
  // first character leaves "1.25". The variant below leaves field 37 empty, so there is nothing to
  // drop.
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
  // Each expected field is built with fromLatin1, so bytes above 0x7F must come back as the same
  // single characters.
  for (const auto& c : cases)
    EXPECT_EQ(GetReplyField(c.reply, c.n), QString::fromLatin1(c.field)) << c.reply.constData() << " field " << c.n;
}

TEST(ReplyFields, OneLineAskedInAnyOrder) {
  // One split serves every lookup, whichever order they come in: runs of either separator,
  // one separator far from the next of the other kind, and the count asked before or after.
  const QByteArray line = " !a;b,c,,d;;e,f,g,h;i\r\n";
  // The runs ",," and ";;" each produce an empty field, as fields 4 and 6, which gives 11 fields
  // in all once the leading blank and trailing CR LF are trimmed.
  const std::vector<const char*> expected = {"!a", "b", "c", "", "d", "", "e", "f", "g", "h", "i"};
  // Orders include 0 and 12, both outside 1 to 11, which must return empty strings without
  // upsetting the lookups that follow.
  const std::vector<std::vector<int>> orders = {{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12},
                                                {12, 11, 10, 9, 8, 7, 6, 5, 4, 3, 2, 1},
                                                {0, 6, 2, 9, 4, 11, 1, 12, 3},
                                                {10, 5, 8, 1}};
  for (const bool countFirst : {true, false}) {
    for (const auto& order : orders) {
      // A fresh object is made for every order and count position, so each sequence of calls runs
      // from construction.
      const ReplyFields fields(line);
      if (countFirst) {
        EXPECT_EQ(fields.count(), 11);
      }
      for (const int n : order) {
        const QString want = n >= 1 && n <= 11 ? QString::fromLatin1(expected[std::size_t(n - 1)]) : QString();
        EXPECT_EQ(fields.field(n), want) << "field " << n << (countFirst ? " after the count" : "");
      }
      EXPECT_EQ(fields.count(), 11);
    }
  }
}

TEST(ReplyFields, LinesOfMoreFieldsThanTheTableHoldsInPlace) {
  // The totals sit on either side of 48 and 256 and reach 1000, so the lines hold more fields than
  // a small fixed table.
  for (const int total : {47, 48, 49, 97, 255, 256, 257, 1000}) {
    QByteArray line = "!0";
    // Field k holds the number k-1, and every third separator is a semicolon. For total 47, field
    // 24 reads "23".
    for (int i = 1; i < total; ++i) line += (i % 3 ? "," : ";") + QByteArray::number(i);
    const ReplyFields fields(line);
    EXPECT_EQ(fields.field(total / 2 + 1), QString::number(total / 2)) << total;
    EXPECT_EQ(fields.count(), total);
    // After the count, lookups jump between the end, the start and the 48/49 boundary, and one
    // probe past the end must stay empty.
    for (const int n : {total, 2, total - 1, 49, 48})
      EXPECT_EQ(fields.field(n), n <= total ? QString::number(n - 1) : QString()) << total << " field " << n;
    EXPECT_EQ(fields.field(total + 1), QString());
  }
}

TEST(ReplyFields, AssignLatin1WritesItsOwnBufferAndLeavesCopiesAlone) {
  struct Case {
    const char* held;
    QByteArray text;
  };
  const Case cases[] = {
      {"12.345", "12.346"}, {"12.345", "12.345"}, {"12.345", "1.5"},          {"1.5", "123.456"},
      {"", "0.7"},          {"0.7", ""},          {"\xe9t\xe9", "\xe9t\xe0"}, {"abc", "ab\xff"},
  };
  // The cases cover longer, equal, shorter, from-empty and to-empty texts, plus bytes above 0x7F.
  for (const auto& c : cases) {
    QString to = QString::fromLatin1(c.held);
    to.reserve(16);  // a buffer of its own with room
    analyser::assignLatin1(to, c.text);
    EXPECT_EQ(to, QString::fromLatin1(c.text)) << c.held << " -> " << c.text.constData();

    // Here the target shares its data with copy, so the write must leave copy holding the old
    // text.
    QString shared = QString::fromLatin1(c.held);
    const QString copy = shared;
    analyser::assignLatin1(shared, c.text);
    EXPECT_EQ(shared, QString::fromLatin1(c.text)) << c.held << " -> " << c.text.constData();
    EXPECT_EQ(copy, QString::fromLatin1(c.held)) << "the copy keeps " << c.held;
  }
}

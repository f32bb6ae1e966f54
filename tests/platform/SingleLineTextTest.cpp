/*
 * Tests singleLineText and keepLineEditsSingleLine. singleLineText removes line breaks, including
 * the Unicode line and paragraph separators, as well as C0 controls and DEL, but keeps spaces and
 * other characters. keepLineEditsSingleLine applies it to every QLineEdit under a widget, nested
 * ones too, whatever way the text comes in.
 */
#include "platform/SingleLineText.h"

#include <gtest/gtest.h>

#include <QLineEdit>
#include <QWidget>

TEST(SingleLineText, DropsLineBreaksAndControlCharactersOnly) {
  struct Case {
    QString in;
    QString out;
  };
  const Case cases[] = {
      {"230", "230"},
      {"230\r\n", "230"},
      {"a\rb\nc\r\nd", "abcd"},
      {QString::fromLatin1("a\0b", 3), "ab"},
      {"\x01\x1f\x7f\t x", " x"},
      {QString::fromUtf16(u"a\u2028b\u2029c"), "abc"},
      {QString::fromUtf16(u"Caf\u00e9 \u20ac \u0080 \u00a0"), QString::fromUtf16(u"Caf\u00e9 \u20ac \u0080 \u00a0")},
      {"", ""},
  };
  for (const auto& c : cases) EXPECT_EQ(platform::singleLineText(c.in), c.out) << c.in.toStdString();
}

// Whatever way text gets into the edit, it holds no line break, and a change handler never
// sees one either.
TEST(SingleLineText, LineEditsTakeTheRewrittenText) {
  QWidget form;
  auto* edit = new QLineEdit(&form);
  auto* nested = new QLineEdit(new QWidget(&form));
  platform::keepLineEditsSingleLine(form);
  QStringList seen;
  QObject::connect(edit, &QLineEdit::textChanged, [&](const QString& t) { seen << t; });

  edit->insert("230\n");
  EXPECT_EQ(edit->text(), QString("230"));
  edit->setText("12\r\n3");
  EXPECT_EQ(edit->text(), QString("123"));
  edit->setCursorPosition(1);
  edit->insert("x\r\ny");
  EXPECT_EQ(edit->text(), QString("1xy23"));
  // Position 1 plus the two characters kept from "x\r\ny" gives 3.
  EXPECT_EQ(edit->cursorPosition(), 3) << "after what was inserted";
  EXPECT_TRUE(edit->hasAcceptableInput());
  // Every text the change signal carried must already be free of breaks, so no handler ever sees a
  // raw break, even for a moment.
  for (const QString& t : seen) EXPECT_EQ(t, platform::singleLineText(t));
  EXPECT_EQ(seen.last(), QString("1xy23"));

  nested->insert("a\nb");
  EXPECT_EQ(nested->text(), QString("ab")) << "edits inside inner widgets too";
}

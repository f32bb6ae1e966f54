#include "platform/LineText.h"

#include "platform/Numbers.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using platform::LineInputs;
using platform::LineText;
using platform::LineWriter;

TEST(LineText, PiecesOfEveryKindInOrder) {
  const QString utf16 = QStringLiteral("\u03a9 and \u00b5");
  LineText line;
  line << "Label" << QLatin1StringView(":") << utf16 << QStringView(u"|");
  line.blanks(0).blanks(-2).blanks(3) << "x";
  line.padTo(20) << "at 20";
  line.padTo(4) << "|";  // already past the column
  line.number(0) << ",";
  line.number(7, 5) << ",";
  line.number(12345678901234, 3);
  QString out;
  line.writeTo(out);
  EXPECT_EQ(out, QStringLiteral("Label:\u03a9 and \u00b5|   x  at 20|0,    7,12345678901234"));
  EXPECT_EQ(line.size(), out.size());
  EXPECT_EQ(line.view(), out);
  EXPECT_TRUE(line.readsAs(out));
}

// The program's lines have a few pieces; a line of many more must still come out whole, every
// number in it kept.
TEST(LineText, ALineOfManyPiecesAndNumbersComesOutWhole) {
  LineText line;
  QString expected;
  for (int i = 0; i < 40; ++i) {
    line << "|" << QStringView(u"\u00b5");
    line.number(std::uint64_t(i) * 1001, 6);
    line.fixed(float(i) + 0.25f, 7, 2);
    expected += QStringLiteral("|\u00b5") + QString::number(i * 1001).rightJustified(6) +
                platform::formatFixed(float(i) + 0.25f, 7, 2);
  }
  QString out;
  line.writeTo(out);
  EXPECT_EQ(out, expected);
  EXPECT_TRUE(line.readsAs(expected));
}

TEST(LineText, FixedReadsAsFormatFixed) {
  const struct {
    float value;
    int width, decimals;
  } cases[] = {
      {0.0f, 6, 2},    {-0.0f, 6, 2},      {0.505f, 6, 2}, {1.004f, 6, 2}, {0.125f, 6, 2},
      {-2.345f, 6, 2}, {123456.7f, 4, 2},  {9.995f, 0, 2}, {1e20f, 6, 2},  {3e37f, 6, 2},
      {0.07f, 3, 0},   {2.5f, 1, 0},       {-1.25f, 8, 3}, {1e-9f, 6, 2},  {std::numeric_limits<float>::max(), 6, 2},
      {1.5f, 6, 5},    {0.000123f, 10, 9},
  };
  for (const auto& c : cases) {
    LineText line;
    line << "[";
    line.fixed(c.value, c.width, c.decimals) << "]";
    const QString expected = "[" + platform::formatFixed(c.value, c.width, c.decimals) + "]";
    QString out;
    line.writeTo(out);
    EXPECT_EQ(out, expected) << c.value << " " << c.width << " " << c.decimals;
  }
  // Two numbers in one line keep their own rooms, a long one among them.
  LineText two;
  two.fixed(3e37f, 0, 2) << " ";
  two.fixed(1.25f, 0, 1) << " ";
  two.number(42);
  QString out;
  two.writeTo(out);
  EXPECT_EQ(out, platform::formatFixed(3e37f, 0, 2) + " 1.3 42");
}

// Where the text goes: over the line's own buffer when it has room, into a new one otherwise,
// and never into a buffer a copy still shares.
TEST(LineText, WritesInPlaceOnlyIntoABufferOfItsOwn) {
  QString line;
  (LineText() << "first text").writeTo(line);
  EXPECT_EQ(line, QString("first text"));
  const qsizetype room = line.capacity();
  EXPECT_GE(room, 10 + 8) << "room for a value that grows a little";

  const QChar* buffer = line.constData();
  (LineText() << "other").writeTo(line);
  EXPECT_EQ(line, QString("other"));
  EXPECT_EQ(line.constData(), buffer) << "written over in place";
  (LineText() << "other text, longer").writeTo(line);
  EXPECT_EQ(line, QString("other text, longer"));
  EXPECT_EQ(line.constData(), buffer) << "up to its room";

  const QString copy = line;
  (LineText() << "other text, " << QStringView(u"longer")).writeTo(line);
  EXPECT_TRUE(line.isSharedWith(copy)) << "the same text leaves a shared line as it is";
  (LineText() << "changed").writeTo(line);
  EXPECT_EQ(copy, QString("other text, longer")) << "a copy keeps its text";
  EXPECT_EQ(line, QString("changed"));

  (LineText() << QString(200, QLatin1Char('w'))).writeTo(line);
  EXPECT_EQ(line, QString(200, QLatin1Char('w')));
  (LineText() << "").writeTo(line);
  EXPECT_TRUE(line.isNull()) << "an empty line is a cleared one";
}

TEST(LineText, ReadsAsFindsADifferenceInEveryKindOfPiece) {
  LineText line;
  line << "ab" << QStringView(u"\u03a9d");
  line.blanks(2).number(15, 3);
  const QString same = QStringLiteral("ab\u03a9d   15");
  EXPECT_TRUE(line.readsAs(same));
  for (qsizetype at = 0; at < same.size(); ++at) {
    QString other = same;
    other[at] = other[at] == u'x' ? u'y' : u'x';
    EXPECT_FALSE(line.readsAs(other)) << at;
  }
  EXPECT_FALSE(line.readsAs(same + " "));
  EXPECT_FALSE(line.readsAs(same.chopped(1)));
  EXPECT_TRUE(LineText().readsAs(QString()));
}

// A line written with a copy kept is known unchanged until anything else touches it, and the
// copy never keeps the next text from going into the line's own buffer.
TEST(LineText, AKeptCopyTellsWhetherTheLineIsStillAsWritten) {
  const struct {
    const char* what;
    void (*touch)(QString& line);
    bool unchanged;
  } cases[] = {
      {"left alone", [](QString&) {}, true},
      {"read", [](QString& line) { (void)line.constData(); }, true},
      {"replaced", [](QString& line) { line = QStringLiteral("other text"); }, false},
      {"changed in place", [](QString& line) { line[0] = u'X'; }, false},
      {"cleared", [](QString& line) { line.clear(); }, false},
  };
  for (const auto& c : cases) {
    QString line, copy;
    (LineText() << "first text").writeTo(line, copy);
    const QChar* buffer = line.constData();
    (LineText() << "next text").writeTo(line, copy);
    EXPECT_EQ(line, QStringLiteral("next text")) << c.what;
    EXPECT_EQ(line.constData(), buffer) << c.what << ": written in place";
    c.touch(line);
    EXPECT_EQ(platform::unchangedSince(line, copy), c.unchanged) << c.what;
  }
  QString empty, copy;
  LineText().writeTo(empty, copy);
  EXPECT_FALSE(platform::unchangedSince(empty, copy)) << "an empty line is never taken as kept";
}

// A line of its own with room for `room` characters, holding `text`.
QString ownLine(QStringView text, qsizetype room) {
  QString line;
  line.reserve(room);
  line.append(text);
  return line;
}

// Fields and joined texts of both kinds, through either kind of line.
template <typename Line>
void addFieldsAndJoined(Line& line) {
  line.fields(6, QStringView(u"ab"), QLatin1StringView("cdefgh"), QLatin1StringView("longer than six"),
              QStringView(u"\u00b5"));
  line << "|";
  line.joined(u',', QStringView(u"1"), QLatin1StringView(""), QStringView(u"x y"), QLatin1StringView(" Pass"));
  line.joined(u';', QLatin1StringView("alone"));
  line.field(QLatin1StringView("-"), 3).field(QStringView(u"wider"), 2) << "|";
}

TEST(LineWriter, FieldsAndJoinedTextsReadTheSameInEitherKindOfLine) {
  const QString expected = QStringLiteral("ab    cdefghlonger than six\u00b5     |1,,x y, Passalone-  wider|");
  LineText text;
  addFieldsAndJoined(text);
  QString out;
  text.writeTo(out);
  EXPECT_EQ(out, expected);
  // Into a fresh line, and over a line of its own too small for them, that grows part way.
  for (QString line : {QString(), ownLine(u"old", 3)}) {
    {
      LineWriter writer(line);
      addFieldsAndJoined(writer);
      EXPECT_EQ(writer.size(), expected.size());
    }
    EXPECT_EQ(line, expected);
  }
}

// Where the text goes: over the line's own buffer, a larger one when it outgrows that, a fresh
// one when a copy shares the line, which keeps its text; a shared line that would read the same
// is left as it is. The copy kept with the line lets go of it first, and tells it unchanged after.
TEST(LineWriter, WritesInPlaceOnlyIntoABufferOfItsOwn) {
  const QString wide(200, QLatin1Char('w'));
  const auto own = [] { return ownLine(u"first text", 32); };
  const auto literal = [] { return QStringLiteral("first text"); };
  enum class Buffer { Same, Other };
  const struct {
    const char* what;
    QString (*line)();
    bool shared;  // a copy besides the kept one shares the line
    QString text;
    Buffer buffer;
  } cases[] = {
      {"own, shorter", own, false, "other", Buffer::Same},
      {"own, as long", own, false, "other text", Buffer::Same},
      {"own, longer within its room", own, false, "other text, longer", Buffer::Same},
      {"own, past its room", own, false, wide, Buffer::Other},
      {"shared, reads differently", own, true, "other text", Buffer::Other},
      {"shared, reads the same", own, true, "first text", Buffer::Same},
      {"shared, longer than a fresh buffer", own, true, wide, Buffer::Other},
      {"a literal, reads the same", literal, false, "first text", Buffer::Same},
      {"a literal, replaced", literal, false, "other", Buffer::Other},
      {"null", [] { return QString(); }, false, "text", Buffer::Other},
  };
  for (const auto& c : cases) {
    QString line = c.line();
    const QString copy = c.shared ? line : QString();
    QString kept = line;
    const QChar* buffer = line.constData();
    const QStringView text(c.text);
    LineWriter(line, kept) << text.first(text.size() / 2) << text.sliced(text.size() / 2);
    EXPECT_EQ(line, c.text) << c.what;
    EXPECT_EQ(line.constData() == buffer, c.buffer == Buffer::Same) << c.what;
    // A literal left as it is has no buffer (nor room) to share: it is never taken as kept.
    EXPECT_EQ(platform::unchangedSince(line, kept), line.capacity() > 0) << c.what;
    if (c.shared) {
      EXPECT_EQ(copy, c.line()) << c.what << ": the copy keeps its text";
    }
  }

  QString line = own(), kept = line;
  LineWriter(line, kept) << "";
  EXPECT_TRUE(line.isNull()) << "an empty line is a cleared one";
  EXPECT_FALSE(platform::unchangedSince(line, kept)) << "an empty line is never taken as kept";
}

// Inputs differing in any one part, or split between texts differently, are told apart;
// inputs past the room they start in as well.
TEST(LineInputs, TellsApartInputsThatDifferAnywhere) {
  struct Inputs {
    int n;
    float value;
    QString first, second;
    // Whether `kept` held these inputs; it holds them afterwards.
    bool keptIn(std::u16string& kept) const {
      LineInputs in;
      in << n << value << first << second;
      return in.keptIn(kept);
    }
  };
  const QString longText(200, QLatin1Char('7'));
  QString longOther = longText;
  longOther[199] = u'8';
  const Inputs first{3, 0.5f, "ab", "c"};
  // Each pair differs in one way only.
  const struct {
    const char* what;
    Inputs before, after;
  } pairs[] = {
      {"a number", first, {4, 0.5f, "ab", "c"}},
      {"a number's high bits", first, {3 + (1 << 20), 0.5f, "ab", "c"}},
      {"a float", first, {3, 0.25f, "ab", "c"}},
      {"the sign of a zero", {3, 0.0f, "ab", "c"}, {3, -0.0f, "ab", "c"}},
      {"the split between two texts", first, {3, 0.5f, "a", "bc"}},
      {"a text one longer", first, {3, 0.5f, "ab", "cd"}},
      {"the last character of a long text", {3, 0.5f, longText, longText}, {3, 0.5f, longText, longOther}},
  };
  for (const auto& pair : pairs) {
    std::u16string kept;
    EXPECT_FALSE(pair.before.keptIn(kept)) << pair.what << ": nothing kept yet";
    EXPECT_TRUE(pair.before.keptIn(kept)) << pair.what << ": the same inputs";
    EXPECT_FALSE(pair.after.keptIn(kept)) << pair.what;
    EXPECT_TRUE(pair.after.keptIn(kept)) << pair.what << ": kept since";
  }
}

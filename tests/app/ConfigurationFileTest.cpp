/*
 * Tests ConfigurationReader, formatConfiguration and the Windows-1252 conversion they use. The
 * reader reads one line per call: a number, a whole text or a tick, where only an exact "TRUE"
 * counts as set. A line that is not a number throws and is used up. The writer ends every line
 * with CRLF, and its bytes read back line for line.
 */
#include "app/ConfigurationFile.h"
#include "platform/Windows1252.h"

#include <gtest/gtest.h>

using app::ConfigurationReader;

TEST(ConfigurationFile, ReadingRules) {
  ConfigurationReader r(
      QByteArray("KR5800 Configuration File\r\n"
                 "1\r\n"
                 "  3.3 \r\n"
                 "   7 trailing words\n"
                 "\r\n"
                 "\r\n"
                 "5\r\n"
                 "TRUE\r\n"
                 "TRUE \r\n"
                 "true\r\n"
                 "-1\r\n"
                 "$0A\r\n"
                 "x\r\n"
                 "last line without end"));
  r.skipLine();
  EXPECT_EQ(r.readNumber(), 1);
  EXPECT_EQ(r.readText(), QString("  3.3 ")) << "a text line is taken whole";
  EXPECT_EQ(r.readNumber(), 7) << "the rest of a number's line is not read";
  EXPECT_EQ(r.readNumber(), 5) << "empty lines before a number are skipped";
  EXPECT_TRUE(r.readTick());
  EXPECT_FALSE(r.readTick()) << "\"TRUE \" with a blank is not TRUE";
  EXPECT_FALSE(r.readTick());
  EXPECT_EQ(r.readNumber(), -1);
  // "$0A" is read as hex and gives 10.
  EXPECT_EQ(r.readNumber(), 10);
  // The failed number still uses up its line, since the next text read returns the line after "x".
  EXPECT_THROW(r.readNumber(), app::ConfigurationReadError);
  EXPECT_EQ(r.readText(), QString("last line without end"));
  // Past the end of the file nothing fails.
  EXPECT_EQ(r.readText(), QString());
  EXPECT_EQ(r.readNumber(), 0);
  EXPECT_FALSE(r.readTick());
}

TEST(ConfigurationFile, BadNumberLines) {
  // A line that holds letters, a fraction, trailing text, "0x", a value too big for an int, or a
  // control byte is not a number.
  for (const char* line : {"abc", "1.5", "2x", "0x", "99999999999", "\x7f"}) {
    ConfigurationReader r(QByteArray(line) + "\r\n");
    EXPECT_THROW(r.readNumber(), app::ConfigurationReadError) << line;
  }
  ConfigurationReader binary(QByteArray("\x00\xff\xfe\x80", 4));
  // Bytes read as text are decoded as Windows-1252 and kept whole, NUL included.
  EXPECT_EQ(binary.readText(), platform::fromWindows1252(QByteArray("\x00\xff\xfe\x80", 4)));
}

TEST(ConfigurationFile, FormatAndReadBack) {
  QStringList lines{app::kConfigurationTitle, "0", "24", "3.3", "", "150", QString::fromUtf8("Zoë Müller €"), "230"};
  while (lines.size() < app::kConfigurationLines) lines << app::configurationTick(lines.size() % 2);
  const QByteArray bytes = app::formatConfiguration(lines);
  EXPECT_TRUE(bytes.startsWith("KR5800 Configuration File\r\n0\r\n24\r\n"));
  EXPECT_TRUE(bytes.endsWith("\r\n"));
  // One CRLF per line, the last line included.
  EXPECT_EQ(bytes.count("\r\n"), app::kConfigurationLines);
  EXPECT_TRUE(bytes.contains("Zo\xeb M\xfcller \x80")) << "8-bit text";
  ConfigurationReader r(bytes);
  // Every line reads back as it was written, the empty line and the 8-bit name included.
  for (const QString& expected : lines) EXPECT_EQ(r.readText(), expected);
}

TEST(Windows1252, EveryByteRoundTrips) {
  QByteArray all;
  for (int b = 0; b < 256; ++b) all += char(b);
  // All 256 bytes survive the round trip, so every byte must decode to its own character.
  EXPECT_EQ(platform::toWindows1252(platform::fromWindows1252(all)), all);
  EXPECT_EQ(platform::fromWindows1252("\x80\x99"), QString::fromUtf8("€™"));
  EXPECT_EQ(platform::toWindows1252(QString::fromUtf8("Ω≈")), QByteArray("??"));
}

TEST(Windows1252, CharactersAroundTheCodePageTable) {
  struct Case {
    char16_t character;
    const char* byte;  // "?" when the code page has none
  };
  // U+0080 has no byte, because 0x80 is taken by the euro sign, while U+0081 and U+008D keep their
  // own byte values. The characters just around U+0152, U+0153 and U+2122 have no byte, so the
  // mapping holds only for the exact characters of the table.
  const Case cases[] = {
      {u'\u0080', "?"},    {u'\u0081', "\x81"}, {u'\u008d', "\x8d"}, {u'\u009f', "?"},    {u'\u00a0', "\xa0"},
      {u'\u00ff', "\xff"}, {u'\u0100', "?"},    {u'\u0151', "?"},    {u'\u0152', "\x8c"}, {u'\u0153', "\x9c"},
      {u'\u2121', "?"},    {u'\u2122', "\x99"}, {u'\u2123', "?"},    {u'\u20ac', "\x80"}, {u'\ufffd', "?"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(platform::toWindows1252(QString(QChar(c.character))), QByteArray(c.byte)) << int(c.character);
}

/*
 * Tests IniFile end to end, one table per behaviour. Parsing uses fromBytes, reads use readString
 * and readInteger, and edits go through setString and setInteger, with toBytes showing the exact
 * text they leave. Load and save tie an IniFile to a path, and the fault tests check that a failed
 * save leaves the old file and no temporary file behind. Several tables hold raw Latin-1 bytes,
 * and the expected output is written byte for byte, CR LF included.
 */
#include "platform/IniFile.h"

#include "support/Files.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QScopeGuard>
#include <QTemporaryDir>

#include <csignal>
#include <random>
#include <stdexcept>

#include <sys/resource.h>
#include <unistd.h>

using platform::IniFile;

namespace {

// Builds the array from a C string, so it stops at the first NUL; the NUL case near the end uses
// the length-taking constructor instead.
QByteArray bytes(const char* text) { return QByteArray(text); }

using testing_support::readFile;
using testing_support::writeFile;

}  // namespace

TEST(IniFile, ReadsValuesTheWayTheWindowsRoutinesDo) {
  struct Case {
    const char* file;
    const char* section;
    const char* key;
    // std::nullopt means the key was not found, which differs from an empty value "", as the
    // "comport=" row shows.
    std::optional<QString> value;
  };
  // Section and key match case-insensitively and with blanks trimmed. Values are trimmed, and one
  // pair of matching quotes is removed ("x' stays as written). The first [Data] and first key win,
  // and a later duplicate section is never searched, so b is not found. Keys before any header do
  // not count. In the last row the Latin-1 bytes for É and é compare equal, so case folding
  // reaches past ASCII.
  const Case cases[] = {
      {"", "Data", "comport", std::nullopt},
      {"[Other]\r\ncomport=3\r\n", "Data", "comport", std::nullopt},
      {"[Data]\r\nfontsize=9\r\n", "Data", "comport", std::nullopt},
      {"[Data]\r\ncomport=3\r\n", "Data", "comport", "3"},
      {"[data]\nComPort=3\n", "DATA", "COMPORT", "3"},
      {"  [ Data ]  \n  comport  =  3  \n", "Data", "comport", "3"},
      {"[Data]\ncomport=3\n", " Data ", " comport\t", "3"},
      {"[Data]\ncomport=\n", "Data", "comport", ""},
      {"[Data]\nfontname=  Lucida  Console \t\n", "Data", "fontname", "Lucida  Console"},
      {"[Data]\nk=a=b\n", "Data", "k", "a=b"},
      {"[Data]\nk=\"Courier New\"\n", "Data", "k", "Courier New"},
      {"[Data]\nk='x'\n", "Data", "k", "x"},
      {"[Data]\nk=\"x'\n", "Data", "k", "\"x'"},
      {"[Data]\nk=\"\n", "Data", "k", "\""},
      {"[Data]\ncomport\n", "Data", "comport", std::nullopt},
      {"[Data]\n=3\n", "Data", "", std::nullopt},
      {"[Data]\n;comport=3\n", "Data", "comport", std::nullopt},
      {"[Data]\n;comport=3\n", "Data", ";comport", std::nullopt},
      {"comport=3\n[Data]\n", "Data", "comport", std::nullopt},
      {"[Other]\ncomport=3\n[Data]\n", "Data", "comport", std::nullopt},
      {"[Data]\na=1\n[Data]\na=2\nb=3\n", "Data", "a", "1"},
      {"[Data]\na=1\n[Data]\na=2\nb=3\n", "Data", "b", std::nullopt},
      {"[Data]\na=1\na=2\n", "Data", "a", "1"},
      {"[Data]\n[Broken\na=1\n", "Data", "a", "1"},
      {"[Data] trailing text\na=1\n", "Data", "a", "1"},
      {"[Data]\r\na=1", "Data", "a", "1"},
      {"[Data]\r\na=1\r\r\n", "Data", "a", "1"},
      {"[Data]\nfontname=Caf\xe9\n", "Data", "fontname", QString::fromUtf8("Café")},
      {"[Caf\xc9]\nA\xe9=1\n", "caf\xe9", "a\xc9", "1"},
  };
  for (const auto& c : cases) {
    const auto ini = IniFile::fromBytes(bytes(c.file));
    // fromLatin1 turns each byte of the section and key into one character, so byte E9 asks for é
    // just as the file's byte does.
    EXPECT_EQ(ini.readString(QString::fromLatin1(c.section), QString::fromLatin1(c.key)), c.value)
        << c.file << " [" << c.section << "] " << c.key;
  }
}

TEST(IniFile, IntegerIsAWholeNumberOrTheDefault) {
  struct Case {
    const char* value;
    std::int32_t expected;
  };
  // Decimal, $ or 0x hex, a sign, blanks and quotes are all accepted. Hex wraps into 32 bits, so
  // $FFFFFFFF reads as -1, while a decimal outside int32 range, a fraction, trailing text or a
  // bare prefix gives the default 77.
  const Case cases[] = {
      {"10", 10},
      {"$0A", 10},
      {"0x0A", 10},
      {"0X0a", 10},
      {"  12  ", 12},
      {"-1", -1},
      {"+5", 5},
      {"$FFFFFFFF", -1},
      {"2147483647", INT32_MAX},
      {"-2147483648", INT32_MIN},
      {"\"7\"", 7},
      {"abc", 77},
      {"", 77},
      {"99999999999", 77},
      {"2147483648", 77},
      {"1.5", 77},
      {"12abc", 77},
      {"1 2", 77},
      {"$", 77},
      {"0x", 77},
  };
  for (const auto& c : cases) {
    const auto ini = IniFile::fromBytes(bytes("[Data]\r\nv=") + c.value + "\r\n");
    EXPECT_EQ(ini.readInteger("Data", "v", 77), c.expected) << '"' << c.value << '"';
  }
  // A missing key also yields the default.
  EXPECT_EQ(IniFile::fromBytes("[Data]\r\n").readInteger("Data", "v", 77), 77);
}

TEST(IniFile, WritingChangesOnlyTheKeyItWrites) {
  struct Set {
    const char* section;
    const char* key;
    const char* value;
  };
  struct Case {
    const char* name;
    const char* before;
    std::vector<Set> sets;
    const char* after;
  };
  // A replaced value keeps the key's own spelling and indent but loses the blanks after it ("
  // ComPort = 5"). A new key goes after the section's last key, ahead of blank lines and comments,
  // and lines that are not keys do not count, so c=2 lands right under [Data]. A new section is
  // appended after exactly one blank line. The whole file is rewritten with CR LF.
  const Case cases[] = {
      {"first write creates section and keys",
       "",
       {{"Data", "comport", "1"}, {"Data", "fontsize", "10"}},
       "[Data]\r\ncomport=1\r\nfontsize=10\r\n"},
      {"value replaced in place, layout kept",
       "; note\r\n[Data]\r\n  ComPort = 4  \r\nother=x\r\n[More]\r\ny=2\r\n",
       {{"data", "comport", "5"}},
       "; note\r\n[Data]\r\n  ComPort = 5\r\nother=x\r\n[More]\r\ny=2\r\n"},
      {"new key after the section's last key",
       "[Data]\r\na=1\r\n\r\n; about More\r\n[More]\r\nb=2\r\n",
       {{"Data", "c", "3"}},
       "[Data]\r\na=1\r\nc=3\r\n\r\n; about More\r\n[More]\r\nb=2\r\n"},
      {"new key in a section without keys",
       "[Data]\r\n[More]\r\n",
       {{"Data", "a", "1"}},
       "[Data]\r\na=1\r\n[More]\r\n"},
      {"new section at the end, after a blank line, LF file",
       "[More]\nb=2",
       {{"Data", "a", "1"}},
       "[More]\r\nb=2\r\n\r\n[Data]\r\na=1\r\n"},
      {"no second blank line", "[More]\r\nb=2\r\n\r\n", {{"Data", "a", "1"}}, "[More]\r\nb=2\r\n\r\n[Data]\r\na=1\r\n"},
      {"first of duplicated sections",
       "[Data]\r\na=1\r\n[Data]\r\nb=2\r\n",
       {{"Data", "b", "3"}},
       "[Data]\r\na=1\r\nb=3\r\n[Data]\r\nb=2\r\n"},
      {"first of duplicated keys", "[Data]\r\na=1\r\na=2\r\n", {{"Data", "A", "3"}}, "[Data]\r\na=3\r\na=2\r\n"},
      {"lines not understood stay",
       "junk\r\n[Data]\r\nno equals\r\n;c=1\r\n[x\r\n\x01\x02\r\n",
       {{"Data", "c", "2"}},
       "junk\r\n[Data]\r\nc=2\r\nno equals\r\n;c=1\r\n[x\r\n\x01\x02\r\n"},
      {"same key written twice", "", {{"Data", "a", "1"}, {"Data", "a", "2"}}, "[Data]\r\na=2\r\n"},
      {"empty value", "[Data]\r\na=1\r\n", {{"Data", "a", ""}}, "[Data]\r\na=\r\n"},
  };
  for (const auto& c : cases) {
    auto ini = IniFile::fromBytes(bytes(c.before));
    for (const auto& s : c.sets) ini.setString(s.section, s.key, s.value);
    EXPECT_EQ(ini.toBytes(), bytes(c.after)) << c.name;
    // Each written key must also be found by a fresh parse of the output, not only be present as
    // text.
    for (const auto& s : c.sets) {
      EXPECT_TRUE(IniFile::fromBytes(ini.toBytes()).readString(s.section, s.key).has_value()) << c.name;
    }
  }
}

TEST(IniFile, TextIsEightBitLatin1) {
  // Bytes 80 to FF read back as U+0080 to U+00FF. Any character outside Latin-1 is saved as a
  // single '?', even the emoji, which is two UTF-16 units.
  auto ini = IniFile::fromBytes(bytes("[Data]\r\nraw=\x80\x9f\xff\r\n"));
  EXPECT_EQ(ini.readString("Data", "raw"), QString::fromUtf16(u"\u0080\u009f\u00ff"));
  ini.setString("Data", "name", QString::fromUtf8("Café € 😀!"));
  ini.setInteger("Data", "number", -16777208);
  EXPECT_EQ(ini.toBytes(), bytes("[Data]\r\nraw=\x80\x9f\xff\r\nname=Caf\xe9 ? ?!\r\nnumber=-16777208\r\n"));

  // Names go through the same conversion, so they find what was written for them.
  ini = IniFile{};
  // "€" and "k€" become "[?]" and "k?" on the way in. The second write therefore replaces the
  // first one's value instead of adding a key, and the read with the same names finds 2.
  ini.setInteger(QString::fromUtf8("€"), QString::fromUtf8("k€"), 1);
  ini.setInteger(QString::fromUtf8("€"), QString::fromUtf8("k€"), 2);
  EXPECT_EQ(ini.toBytes(), bytes("[?]\r\nk?=2\r\n"));
  EXPECT_EQ(ini.readInteger(QString::fromUtf8("€"), QString::fromUtf8("k€"), 0), 2);
}

TEST(IniFile, NamesAndValuesThatTheFileCannotHoldAreRefused) {
  struct Case {
    const char* section;
    const char* key;
    const char* value;
  };
  // Refused: blank sections, ']' or a line end in a section, empty keys, '=', a leading ';' or
  // '[', a line end in a key, and CR or LF in a value. Each of these would change how the file
  // parses back.
  const Case cases[] = {
      {"", "k", "v"},        {"  ", "k", "v"},
      {"Da]ta", "k", "v"},   {"Da\nta", "k", "v"},
      {"Data", "", "v"},     {"Data", "k=x", "v"},
      {"Data", ";k", "v"},   {"Data", "[k", "v"},
      {"Data", "k\nx", "v"}, {"Data", "k", "a\r\n[Other]"},
      {"Data", "k", "a\rb"},
  };
  const QByteArray before = "[Data]\r\nk=1\r\n";
  for (const auto& c : cases) {
    auto ini = IniFile::fromBytes(before);
    EXPECT_THROW(ini.setString(c.section, c.key, c.value), std::invalid_argument) << c.section << "/" << c.key;
    // A refused write leaves the text unchanged.
    EXPECT_EQ(ini.toBytes(), before);
  }
  auto ini = IniFile::fromBytes(before);
  EXPECT_THROW(ini.setString("Data", "k", QString(QChar(u'\0'))), std::invalid_argument);
}

// What an editor leaves behind: a UTF-8 byte-order mark, old Mac CR line ends, a mixture.
// Each is read as the same settings, and a save writes one [Data] section in the program's
// own form: 8-bit, CR LF, no mark, every other section and key kept.
TEST(IniFile, ReadsAByteOrderMarkAndEveryKindOfLineEnd) {
  // The single normalised form every case below must save to: 8-bit, CR LF, no mark.
  const QByteArray saved = "[Data]\r\nreportno=42\r\nfontname=Caf\xe9\r\n\r\n[Other]\r\nx=2\r\n";
  struct Case {
    const char* name;
    QByteArray file;
  };
  // A lone CR ends a line, and in the mixed row "\n\r" is two line ends, which gives the blank
  // line before [Other]. With the UTF-8 mark, C3 A9 decodes to é and is saved back as the single
  // Latin-1 byte.
  const Case cases[] = {
      {"CR LF", "[Data]\r\nreportno=41\r\nfontname=Caf\xe9\r\n\r\n[Other]\r\nx=2\r\n"},
      {"LF", "[Data]\nreportno=41\nfontname=Caf\xe9\n\n[Other]\nx=2\n"},
      {"CR", "[Data]\rreportno=41\rfontname=Caf\xe9\r\r[Other]\rx=2\r"},
      {"mixed, no final line end", "[Data]\rreportno=41\r\nfontname=Caf\xe9\n\r[Other]\r\nx=2"},
      {"UTF-8 with mark, CR LF", "\xef\xbb\xbf[Data]\r\nreportno=41\r\nfontname=Caf\xc3\xa9\r\n\r\n[Other]\r\nx=2\r\n"},
      {"UTF-8 with mark, CR", "\xef\xbb\xbf[Data]\rreportno=41\rfontname=Caf\xc3\xa9\r\r[Other]\rx=2\r"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    auto ini = IniFile::fromBytes(c.file);
    EXPECT_EQ(ini.readInteger("Data", "reportno", 0), 41);
    EXPECT_EQ(ini.readString("Data", "fontname"), QString::fromUtf8("Café"));
    EXPECT_EQ(ini.readString("Other", "x"), "2");
    ini.setInteger("Data", "reportno", 42);
    EXPECT_EQ(ini.toBytes(), saved);
  }
}

// Whatever the file holds, reading never fails, a file with CR LF ends comes back byte for
// byte, and a write only adds to it.
TEST(IniFile, AnyContentSurvivesReadingAndWriting) {
  // A fixed seed makes the "random" bytes the same on every run, so a failure repeats.
  std::mt19937 random(5800);
  QByteArray binary(64 * 1024, '\0');
  for (char& b : binary) b = char(random() % 256);
  // Splices INI syntax into the noise at random offsets, so the parser meets partial headers and
  // keys.
  for (const char* salt : {"=", "[", "]", ";", "\r", "\n", "[Data", "data="})
    binary.insert(qsizetype(random() % binary.size()), salt);

  QByteArray sections;
  // Appends sections until the text reaches 1 MB; each one reads "[Sn]\r\nkey=n\r\n\r\n".
  for (int i = 0; sections.size() < 1024 * 1024; ++i)
    sections += "[S" + QByteArray::number(i) + "]\r\nkey=" + QByteArray::number(i) + "\r\n\r\n";
  QByteArray oneLine(1024 * 1024, 'x');
  // A single '=' makes the megabyte-long line parse as a key line.
  oneLine[500] = '=';
  // sizeof includes the literal's terminating NUL, which the case below drops with the - 1.
  static const char nuls[] = "[Data\0]\r\nco\0mport=1\0\r\n\0\0\0";

  struct Case {
    const char* name;
    QByteArray file;
  };
  const Case cases[] = {
      {"binary", binary},
      {"1 MB of sections", sections},
      {"1 MB on one line, no line end", oneLine},
      {"NUL bytes", QByteArray(nuls, sizeof nuls - 1)},
      {"only line ends", "\r\n\n\r\r\n"},
  };
  for (const auto& c : cases) {
    // The CR LF form of the file: what a save writes back for it unchanged. CR LF, a lone
    // LF and a lone CR each end a line; the last line gets a line end too.
    QByteArray crlf;
    // Example "\r\n\n\r\r\n": the CR before an LF is skipped, and each LF or lone CR becomes CR
    // LF, giving four line ends in all.
    for (qsizetype i = 0; i < c.file.size(); ++i) {
      const char b = c.file[i];
      if (b == '\r' && i + 1 < c.file.size() && c.file[i + 1] == '\n') continue;
      crlf += b == '\r' || b == '\n' ? QByteArray("\r\n") : QByteArray(1, b);
    }
    if (!crlf.isEmpty() && !crlf.endsWith("\r\n")) crlf += "\r\n";

    auto ini = IniFile::fromBytes(c.file);
    EXPECT_EQ(ini.toBytes(), crlf) << c.name;
    EXPECT_EQ(ini.readString("Data", "comport"), std::nullopt) << c.name;
    ini.setInteger("Data", "comport", 7);
    const QByteArray written = ini.toBytes();
    // The original CR LF text must be a prefix of the output, so the write only appended a new
    // [Data] section.
    EXPECT_TRUE(written.startsWith(crlf)) << c.name;
    EXPECT_EQ(IniFile::fromBytes(written).readInteger("Data", "comport", 0), 7) << c.name;
  }
  // The lookup still works deep in the large file and ignores case: "KEY" finds "key".
  EXPECT_EQ(IniFile::fromBytes(sections).readString("S20000", "KEY"), "20000");
}

TEST(IniFile, LoadsAndSavesThroughTheFile) {
  QTemporaryDir dir;
  const QString path = dir.filePath("KR5800.INI");

  // Loading a missing file gives an empty IniFile without creating the file.
  const auto missing = IniFile::load(path);
  EXPECT_EQ(missing.readString("Data", "comport"), std::nullopt);
  EXPECT_FALSE(QFile::exists(path)) << "reading creates nothing";

  auto ini = IniFile::load(path);
  ini.setString("Data", "fontname", "Lucida Console");
  ini.setInteger("Data", "reportno", 12);
  ini.save();
  EXPECT_EQ(readFile(path), bytes("[Data]\r\nfontname=Lucida Console\r\nreportno=12\r\n"));

  writeFile(path, "[Data]\nreportno=12\nkeep=me\n[Other]\nx=1");
  ini = IniFile::load(path);
  EXPECT_EQ(ini.path(), path);
  EXPECT_EQ(ini.readInteger("Data", "reportno", 0), 12);
  ini.setInteger("Data", "reportno", 13);
  ini.save();
  // Save rewrites LF as CR LF, adds the missing final line end and keeps keys it never touched.
  EXPECT_EQ(readFile(path), bytes("[Data]\r\nreportno=13\r\nkeep=me\r\n[Other]\r\nx=1\r\n"));
  // Hidden is included so that a dot-named temporary file would also show up.
  EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"KR5800.INI"})
      << "no temporary file left behind";
}

namespace {

// Saves a changed image over an existing file under a fault and expects an error that names
// the file, with the old file intact and no temporary file left.
template <typename Fault>
void expectFailedSaveKeepsTheFile(const QTemporaryDir& dir, const QString& path, Fault fault) {
  // The 64 K padding makes the new image far larger than the 4096-byte limit used by the full-disk
  // test, so writing it must fail.
  const QByteArray old = "[Data]\r\nreportno=5\r\n";
  writeFile(path, old);
  auto ini = IniFile::load(path);
  ini.setString("Data", "padding", QString(64 * 1024, QLatin1Char('p')));
  try {
    // fault receives a callable that saves, so it can set up the fault, save, and undo the fault
    // in its own scope.
    fault([&] { ini.save(); });
    ADD_FAILURE() << "save did not fail";
  } catch (const std::runtime_error& e) {
    // The error message must name the file.
    EXPECT_NE(QString::fromUtf8(e.what()).indexOf(path), -1) << e.what();
  }
  EXPECT_EQ(readFile(path), old);
  EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{QFileInfo(path).fileName()});
}

}  // namespace

TEST(IniFile, SaveIntoAReadOnlyFolderFailsAndKeepsTheFile) {
  QTemporaryDir dir;
  const auto readOnly = QFile::ReadOwner | QFile::ExeOwner;
  const auto writable = readOnly | QFile::WriteOwner;
  QFile::setPermissions(dir.path(), readOnly);
  // Checks whether the read-only mode really blocks writing for this user. Write permission is
  // restored before a possible skip so the folder can still be removed.
  const bool binds = ::access(QFile::encodeName(dir.path()).constData(), W_OK) != 0;
  QFile::setPermissions(dir.path(), writable);
  if (!binds) GTEST_SKIP() << "this user writes into read-only folders; the full-disk case covers it";

  expectFailedSaveKeepsTheFile(dir, dir.filePath("KR5800.INI"), [&](auto save) {
    QFile::setPermissions(dir.path(), readOnly);
    // The guard restores write permission even when save throws, so the helper can list the folder
    // and QTemporaryDir can delete it.
    const auto restore = qScopeGuard([&] { QFile::setPermissions(dir.path(), writable); });
    save();
  });
}

TEST(IniFile, SaveOnAFullDiskFailsAndKeepsTheFile) {
  QTemporaryDir dir;
  expectFailedSaveKeepsTheFile(dir, dir.filePath("KR5800.INI"), [](auto save) {
    const testing_support::FileSizeLimit fullDisk(4096);
    ASSERT_TRUE(fullDisk.active());
    save();
  });
}

TEST(IniFile, AFileThatCannotBeReadIsNotReplaced) {
  QTemporaryDir dir;
  const QString path = dir.filePath("KR5800.INI");
  const QByteArray old = "[Data]\r\ncomport=3\r\n[Other]\r\nx=1\r\n";
  writeFile(path, old);
  // Write-only permissions leave load nothing to read. Saving the near-empty image would lose
  // comport=3 and [Other], so save must throw instead.
  QFile::setPermissions(path, QFile::WriteOwner);
  if (::access(QFile::encodeName(path).constData(), R_OK) == 0) GTEST_SKIP() << "this user reads any file";
  auto ini = IniFile::load(path);
  EXPECT_EQ(ini.readString("Data", "comport"), std::nullopt);
  ini.setInteger("Data", "comport", 4);
  EXPECT_THROW(ini.save(), std::runtime_error);
  // Read permission is restored so the old contents can be compared.
  QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner);
  EXPECT_EQ(readFile(path), old);
}

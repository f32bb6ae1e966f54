/*
 * Checks how program settings are read from and written back to their INI file. Each test writes
 * raw bytes into a file in a temporary folder, calls LoadSettings (with a report number to fall
 * back on) or SaveSettings, and compares the outcome with a ProgramSettings built by the local
 * settings() helper or with the bytes read back. The cases cover key parsing, in-place rewriting,
 * round trips, cleaning of face names, a failed write and where the file lives. The last test
 * wraps each load and save in FifoRescue and AddressSpaceCap, so a read that blocks on a FIFO or
 * never ends fails the test instead of hanging it.
 */
#include "app/SettingsFile.h"

#include "app/StartFileGuards.h"
#include "platform/Folders.h"
#include "platform/IniFile.h"

#include "support/Files.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <functional>
#include <ostream>
#include <stdexcept>

#include <sys/stat.h>

namespace app {
// Lives in the app namespace so gtest finds it by argument-dependent lookup and prints a failed
// comparison field by field; comPort is cast to int so the uint8_t prints as a number, not as a
// character.
void PrintTo(const ProgramSettings& s, std::ostream* os) {
  *os << "{port " << int(s.comPort) << ", font \"" << s.font.name.toStdString() << "\" " << s.font.size << " colour "
      << s.font.color << ", report " << s.reportNumber << "}";
}
}  // namespace app

using app::LoadSettings;
using app::ProgramSettings;
using app::SaveSettings;

namespace {

using testing_support::readFile;
using testing_support::writeFile;

// The fallback report number passed to LoadSettings. No file in the cases holds 42, so a case
// expecting Held passes only if the file's reportno was missing or rejected.
constexpr std::int32_t HeldReportNumber = 42;

// Builds expected settings from plain values. The port is narrowed to uint8_t, so only its low 8
// bits survive.
ProgramSettings settings(int port, const char* fontName, int fontSize, int fontColor, std::int32_t report) {
  ProgramSettings s;
  s.comPort = std::uint8_t(port);
  // The brace list follows the font's member order: name, size, colour.
  s.font = {QString::fromLatin1(fontName), fontSize, fontColor};
  s.reportNumber = report;
  return s;
}

}  // namespace

TEST(SettingsFile, LoadTakesEachKeyOrItsDefault) {
  constexpr auto Held = HeldReportNumber;
  struct Case {
    const char* file;
    int port;
    const char* fontName;
    int fontSize;
    int fontColor;
    std::int32_t report;
  };
  // Defaults are port 1, size 10, colour 0, the default face name and the fallback report. comport
  // keeps its low byte (260 gives 4, -1 gives 255), but a value too large such as 99999999999 is
  // dropped whole. $ and 0x both mark hex, so $0A gives 10. Keys outside [Data] are ignored, and
  // section and key names match in any case. A line without '=' is ignored, and only the first of
  // two [Data] sections counts. An empty fontname gives an empty name, not the default.
  const Case cases[] = {
      {nullptr, 1, "Lucida Console", 10, 0, Held},
      {"", 1, "Lucida Console", 10, 0, Held},
      {"[Other]\r\ncomport=5\r\nreportno=9\r\n", 1, "Lucida Console", 10, 0, Held},
      {"[Data]\r\ncomport=3\r\nfontsize=9\r\nfontcolor=255\r\nfontname=Courier New\r\nreportno=17\r\n", 3,
       "Courier New", 9, 255, 17},
      {"[Data]\ncomport=$0A\nfontsize=0x0A\nfontcolor=$FF0000\n", 10, "Lucida Console", 10, 0xFF0000, Held},
      {"[Data]\ncomport=260\n", 4, "Lucida Console", 10, 0, Held},
      {"[Data]\ncomport=-1\nreportno=-1\n", 255, "Lucida Console", 10, 0, -1},
      {"[Data]\ncomport=abc\nfontsize=abc\nreportno=abc\n", 1, "Lucida Console", 10, 0, Held},
      {"[Data]\ncomport=99999999999\nreportno=99999999999\n", 1, "Lucida Console", 10, 0, Held},
      {"[Data]\ncomport=\nfontsize=\nfontcolor=\nreportno=\n", 1, "Lucida Console", 10, 0, Held},
      {"[Data]\nfontname=\n", 1, "", 10, 0, Held},
      {"[Data]\nfontcolor=-16777208\nreportno=2147483647\n", 1, "Lucida Console", 10, -16777208, INT32_MAX},
      {"[Data]\n  comport  =  7  \n fontname = Lucida Sans Typewriter \n", 7, "Lucida Sans Typewriter", 10, 0, Held},
      {"[Data]\ncomport 7\nfontsize\n", 1, "Lucida Console", 10, 0, Held},
      {"[Data]\ncomport=2\n[Data]\ncomport=3\nfontsize=8\n", 2, "Lucida Console", 10, 0, Held},
      {"[DATA]\nCOMPORT=6\nFontName=Courier\nReportNo=3\n", 6, "Courier", 10, 0, 3},
  };
  QTemporaryDir dir;
  const QString path = dir.filePath(app::SettingsFileName);
  for (const auto& c : cases) {
    // Removed before every case, so a nullptr case really has no file and no earlier case's text
    // leaks into the next.
    QFile::remove(path);
    if (c.file) writeFile(path, c.file);
    // The file text is streamed with any failure, which shows which case broke.
    EXPECT_EQ(LoadSettings(path, HeldReportNumber), settings(c.port, c.fontName, c.fontSize, c.fontColor, c.report))
        << (c.file ? c.file : "(no file)");
  }
}

// A save with no file yet creates one [Data] section with CRLF line ends and the five keys in a
// fixed order: comport, fontsize, fontcolor, fontname, reportno.
TEST(SettingsFile, FirstSaveWritesTheFiveKeysInOrder) {
  QTemporaryDir dir;
  const QString path = dir.filePath(app::SettingsFileName);
  SaveSettings(path, settings(3, "Courier New", 9, 255, 1234));
  EXPECT_EQ(readFile(path), QByteArray("[Data]\r\n"
                                       "comport=3\r\n"
                                       "fontsize=9\r\n"
                                       "fontcolor=255\r\n"
                                       "fontname=Courier New\r\n"
                                       "reportno=1234\r\n"));
}

// The file holds a [data] section in lower case, an unknown key, a key in another spelling with
// spaces, a comment, other sections and a last line with no line end.
TEST(SettingsFile, SaveKeepsEverythingElseInTheFile) {
  QTemporaryDir dir;
  const QString path = dir.filePath(app::SettingsFileName);
  writeFile(path,
            "[Startup]\r\nx=1\r\n\r\n[data]\r\nreportno=5\r\nextra=keep\r\nCOMPORT = 2\r\n"
            "; a comment\r\n\r\n[Tail]\r\ny=2");
  SaveSettings(path, settings(3, "Courier New", 9, 255, 1234));
  // Values are replaced in place and keep their spelling and spacing ("COMPORT = 2" becomes
  // "COMPORT = 3"). Missing keys go after the section's last key line, ahead of its comment and
  // blank line. Everything else is kept, and the last line gains a CRLF.
  EXPECT_EQ(readFile(path), QByteArray("[Startup]\r\nx=1\r\n\r\n[data]\r\nreportno=1234\r\nextra=keep\r\n"
                                       "COMPORT = 3\r\nfontsize=9\r\nfontcolor=255\r\nfontname=Courier New\r\n"
                                       "; a comment\r\n\r\n[Tail]\r\ny=2\r\n"));
}

TEST(SettingsFile, SavedSettingsLoadBackUnchanged) {
  // The defaults and the extremes of each field: port 0 and 255, and report INT32_MIN and
  // INT32_MAX. Every save writes reportno, so the fallback 42 never shows.
  const ProgramSettings cases[] = {
      ProgramSettings{},
      settings(0, "Courier New", 6, -16777208, INT32_MIN),
      settings(255, "Lucida Console", 10, 0x7FFFFFFF, INT32_MAX),
  };
  QTemporaryDir dir;
  const QString path = dir.filePath(app::SettingsFileName);
  for (const auto& c : cases) {
    SaveSettings(path, c);
    EXPECT_EQ(LoadSettings(path, HeldReportNumber), c) << testing::PrintToString(c);
  }
}

// A face name the file cannot store again (a line break, a NUL) would make every later save
// fail; it is cleaned of control characters when read, so the next save goes through.
TEST(SettingsFile, AFontNameThatCannotBeStoredIsCleanedWhenRead) {
  struct Case {
    const char* name;
    QByteArray file;
    const char* font;
  };
  // The NUL case gives its length, 31, because a plain literal would stop at the NUL byte. The
  // length counts 8 for "[Data]\r\n", 9 for "fontname=", 4 + 1 + 7 for the name with its NUL, and
  // 2 for the CRLF. The \x01 literal is split so the hex escape does not swallow the 'C' that
  // follows. Control characters, the tab among them, are dropped. A lone CR ends the line, so only
  // "Courier" is read. A Latin-1 byte is kept.
  const Case cases[] = {
      {"NUL", QByteArray("[Data]\r\nfontname=Cour\0ier New\r\n", 31), "Courier New"},
      {"control characters",
       "[Data]\r\nfontname=\x01"
       "Courier\x1b New\x7f\r\n",
       "Courier New"},
      {"tab inside", "[Data]\r\nfontname=Courier\tNew\r\n", "CourierNew"},
      {"a lone CR ends the line", "[Data]\r\nfontname=Courier\rNew\r\nreportno=3\r\n", "Courier"},
      {"Latin-1 kept", "[Data]\r\nfontname=Caf\xe9\r\n", "Caf\xe9"},
  };
  QTemporaryDir dir;
  const QString path = dir.filePath(app::SettingsFileName);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    writeFile(path, c.file);
    const ProgramSettings loaded = LoadSettings(path, HeldReportNumber);
    EXPECT_EQ(loaded.font.name, QString::fromLatin1(c.font));
    // The cleaned name must save without throwing and load back equal, which shows that what is
    // read can be stored again.
    EXPECT_NO_THROW(SaveSettings(path, loaded));
    EXPECT_EQ(LoadSettings(path, HeldReportNumber), loaded);
  }
}

TEST(SettingsFile, PortNumberReadAsAByteIsSavedAsSuch) {
  QTemporaryDir dir;
  const QString path = dir.filePath(app::SettingsFileName);
  writeFile(path, "[Data]\r\ncomport=260\r\n");
  // 260 is read as 4, and the save writes 4, not 260. startsWith is used because the other keys
  // follow.
  SaveSettings(path, LoadSettings(path, 0));
  EXPECT_TRUE(readFile(path).startsWith("[Data]\r\ncomport=4\r\n")) << readFile(path).constData();
}

TEST(SettingsFile, SaveThatCannotWriteThrows) {
  QTemporaryDir dir;
  // A regular file where a folder is needed means no path below it can be created.
  writeFile(dir.filePath("notAFolder"), "x");
  const QString path = dir.filePath("notAFolder/KR5800.INI");
  EXPECT_THROW(SaveSettings(path, {}), std::runtime_error);
  // The failed save leaves the file in the way as it was, with its one byte.
  EXPECT_EQ(readFile(dir.filePath("notAFolder")), QByteArray("x"));
}

// The files are written into the settings folder itself, not a temporary one, so both are removed
// at the end.
TEST(SettingsFile, LivesInTheSettingsFolderUnderAnySpellingOfItsName) {
  const QDir folder(platform::settingsFolder());
  // With no file present, the path is the canonical upper-case name.
  EXPECT_EQ(app::settingsFilePath(), folder.filePath("KR5800.INI"));

  const QString other = folder.filePath("kr5800.ini");
  writeFile(other, "[Data]\r\ncomport=2\r\n");
  // When only a lower-case file exists, that file is the one used.
  EXPECT_EQ(app::settingsFilePath(), other);
  writeFile(folder.filePath("KR5800.INI"), "");
  // With both spellings present, the choice is resolveBareName's, and the next line pins it to the
  // upper-case one.
  EXPECT_EQ(app::settingsFilePath(), platform::resolveBareName("kr5800.ini")) << "the rule of every bare name";
  EXPECT_EQ(app::settingsFilePath(), folder.filePath("KR5800.INI"));
  QFile::remove(other);
  QFile::remove(folder.filePath("KR5800.INI"));
}

// The settings file is read as every file of the start is: a plain file only, opened without
// waiting for a FIFO's writer, no longer than the bound. Anything else is a file that cannot
// be read: the settings are the defaults, and a save refuses to replace it, saying why, so a
// FIFO, a device or a folder of that name stays as it was.
TEST(SettingsFile, OnlyAPlainFileWithinTheBoundIsRead) {
  const QByteArray text = "[Data]\r\ncomport=3\r\nreportno=17\r\n";
  constexpr qsizetype bound = platform::IniFile::kMaxFileBytes;
  // Pads the text with a comment line up to exactly size bytes: text.size() + 2 + (size -
  // text.size() - 2). The keys still parse, and the padding adds no key.
  const auto padded = [&](qsizetype size) { return text + "; " + QByteArray(size - text.size() - 2, 'x'); };
  const QByteArray atTheBound = padded(bound), pastTheBound = padded(bound + 1);
  ASSERT_EQ(atTheBound.size(), bound);
  const QString notPlain = QStringLiteral("It is not a plain file.");
  const QString tooLong = QStringLiteral("It is longer than %1 bytes.").arg(bound);
  struct Case {
    const char* name;
    std::function<void(const QString&)> make;
    std::function<bool(const QString&)> unchanged;
    QString reason;  // empty: read
  };
  // lstat looks at the path itself, so a link is not followed when checking for a FIFO.
  const auto isFifo = [](const QString& path) {
    struct stat st {};
    return ::lstat(QFile::encodeName(path).constData(), &st) == 0 && S_ISFIFO(st.st_mode);
  };
  const auto holds = [](const QByteArray& bytes) {
    // Captures the bytes by value, so the predicate outlives this lambda's argument.
    return [bytes](const QString& path) { return readFile(path) == bytes; };
  };
  const Case cases[] = {
      {"a plain file", [&](const QString& path) { writeFile(path, text); }, {}, {}},
      {"a plain file at the bound", [&](const QString& path) { writeFile(path, atTheBound); }, {}, {}},
      {"a FIFO", [](const QString& path) { ASSERT_EQ(::mkfifo(QFile::encodeName(path).constData(), 0600), 0); }, isFifo,
       notPlain},
      {"a link to /dev/zero", [](const QString& path) { ASSERT_TRUE(QFile::link("/dev/zero", path)); },
       [](const QString& path) { return QFileInfo(path).symLinkTarget() == "/dev/zero"; }, notPlain},
      {"a folder", [](const QString& path) { ASSERT_TRUE(QDir().mkdir(path)); },
       [](const QString& path) { return QFileInfo(path).isDir(); }, notPlain},
      {"a file past the bound", [&](const QString& path) { writeFile(path, pastTheBound); }, holds(pastTheBound),
       tooLong},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case gets a fresh folder, because a FIFO, link or folder left at the path would make
    // the next case's make() fail.
    QTemporaryDir dir;
    const QString path = dir.filePath(app::SettingsFileName);
    c.make(path);
    ProgramSettings loaded;
    QString saveError;
    {
      // Both guards live only within this block. done() runs before the block ends, and the
      // address-space cap is lifted before the later readFile and LoadSettings calls.
      testing_support::FifoRescue rescue({path});
      const testing_support::AddressSpaceCap memory;
      loaded = LoadSettings(path, HeldReportNumber);
      try {
        // Values differ from the file's (port 3, report 17), so a later load shows whether the
        // save took effect.
        SaveSettings(path, settings(5, "Courier New", 9, 0, 18));
      } catch (const std::runtime_error& e) {
        saveError = QString::fromLocal8Bit(e.what());
      }
      // False means load and save finished before the rescue's patience ran out, so nothing waited
      // on a FIFO.
      EXPECT_FALSE(rescue.done()) << "waited on the FIFO";
    }
    if (c.reason.isEmpty()) {
      EXPECT_EQ(loaded, settings(3, "Lucida Console", 10, 0, 17));
      EXPECT_EQ(saveError.toStdString(), "");
      // (A save adds what keys are missing, so one at the bound reads back as too long.)
      if (readFile(path).size() <= bound) {
        EXPECT_EQ(LoadSettings(path, 0), settings(5, "Courier New", 9, 0, 18));
      }
    } else {
      // A file that cannot be read gives the defaults with the fallback report number.
      EXPECT_EQ(loaded, settings(1, "Lucida Console", 10, 0, HeldReportNumber));
      EXPECT_EQ(
          saveError.toStdString(),
          QString("Unable to write to \"%1\": the file could not be read (%2)").arg(path, c.reason).toStdString());
      // The save must leave the FIFO, link, folder or long file where it was.
      EXPECT_TRUE(c.unchanged(path)) << "replaced by the save";
    }
  }
}

#include "platform/Folders.h"

#include "support/Files.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

namespace {

const char* const Spellings[] = {"Startup.KRC", "startup.KRC", "STARTUP.krc"};

}  // namespace

// Reading and writing resolve a bare name by one rule: whatever spelling is asked for, the
// same existing file, so with two spellings in the folder the file read is the file written.
TEST(Folders, ABareNameResolvesInTheSettingsFolderOneWayForEverySpelling) {
  struct Case {
    const char* name;
    QStringList files;
    QStringList folders;
    const char* found;
  };
  const Case cases[] = {
      {"none: the name as asked", {}, {}, nullptr},
      {"one spelling", {"startup.KRC"}, {}, "startup.KRC"},
      {"two spellings", {"startup.KRC", "Startup.KRC"}, {}, "Startup.KRC"},
      {"two spellings made the other way round", {"Startup.KRC", "startup.KRC"}, {}, "Startup.KRC"},
      {"three spellings", {"startup.krc", "STARTUP.KRC", "startup.KRC"}, {}, "STARTUP.KRC"},
      {"a folder of that name is no file", {}, {"startup.krc"}, nullptr},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const QDir folder(platform::settingsFolder());
    for (const QString& f : folder.entryList(QDir::Files)) QFile::remove(folder.filePath(f));
    for (const QString& f : c.files) testing_support::writeFile(folder.filePath(f), f.toLatin1());
    for (const QString& f : c.folders) folder.mkdir(f);
    for (const char* asked : Spellings) {
      EXPECT_EQ(platform::resolveBareName(asked), folder.filePath(c.found ? c.found : asked)) << asked;
    }
    for (const QString& f : c.folders) folder.rmdir(f);
  }
}

TEST(Folders, ANameWithAFolderIsLeftAlone) {
  testing_support::writeFile(platform::settingsFolder() + "/startup.KRC", "x");
  for (const char* name : {"/elsewhere/Startup.KRC", "sub/Startup.KRC", "./Startup.KRC"})
    EXPECT_EQ(platform::resolveBareName(name), QString(name));
}

// Bare names never fall back on the working folder, also when the settings folder cannot be
// made.
TEST(Folders, ABareNameNeverResolvesInTheWorkingFolder) {
  testing_support::writeFile("Startup.KRC", "in the working folder");
  const QString home = QString::fromLocal8Bit(qgetenv("XDG_CONFIG_HOME"));
  testing_support::writeFile(home + "/file", "x");
  qputenv("XDG_CONFIG_HOME", QFile::encodeName(home + "/file/config"));
  EXPECT_EQ(platform::resolveBareName("Startup.KRC"), home + "/file/config/Velmora/Startup.KRC");
  EXPECT_FALSE(platform::settingsFolderError().isEmpty());
  qputenv("XDG_CONFIG_HOME", QFile::encodeName(home));
  EXPECT_EQ(platform::settingsFolderError(), QString());
}

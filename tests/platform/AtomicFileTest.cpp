#include "platform/AtomicFile.h"

#include "support/Files.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <sys/stat.h>
#include <unistd.h>

TEST(AtomicFile, ReplacesTheWholeFile) {
  QTemporaryDir dir;
  const QString path = dir.path() + "/KR5800.INI";
  platform::writeFileAtomically(path, "first\r\n");
  platform::writeFileAtomically(path, "second\r\n");
  EXPECT_EQ(testing_support::readFile(path), QByteArray("second\r\n"));
  EXPECT_THROW(platform::writeFileAtomically(dir.path() + "/no/such/folder/x", "x"), std::runtime_error);
}

TEST(AtomicFile, AFullDiskLeavesTheOldFileAsItWas) {
  QTemporaryDir dir;
  const QString path = dir.path() + "/startup.KRC";
  platform::writeFileAtomically(path, "good\r\n");
  bool threw = false;
  {
    const testing_support::FileSizeLimit fullDisk(0);
    ASSERT_TRUE(fullDisk.active());
    // A small write only fails when the buffer is flushed, which the save must notice.
    try {
      platform::writeFileAtomically(path, "new contents\r\n");
    } catch (const std::runtime_error&) {
      threw = true;
    }
  }
  EXPECT_TRUE(threw);
  EXPECT_EQ(testing_support::readFile(path), QByteArray("good\r\n"));
}

// The rename would put a plain file in place of whatever the name points at, also through a
// link: only a plain file (or nothing) is replaced, and it keeps its permission bits.
TEST(AtomicFile, ReplacesOnlyAPlainFileAndKeepsItsPermissions) {
  QTemporaryDir dir;
  const QString elsewhere = dir.path() + "/elsewhere";
  ASSERT_TRUE(QDir().mkpath(elsewhere));
  const QByteArray fifo = QFile::encodeName(elsewhere + "/fifo");
  ASSERT_EQ(::mkfifo(fifo.constData(), 0600), 0);

  struct Case {
    const char* what;
    QString target;  // what the name, or the link under it, points at
    bool link;
  };
  const Case refused[] = {
      {"a FIFO", elsewhere + "/fifo", false},
      {"a link to a FIFO", elsewhere + "/fifo", true},
      {"a link to a folder", elsewhere, true},
  };
  for (const auto& c : refused) {
    SCOPED_TRACE(c.what);
    const QString name = c.link ? dir.path() + "/Startup.KRC" : c.target;
    QFile::remove(dir.path() + "/Startup.KRC");
    if (c.link) {
      ASSERT_TRUE(QFile::link(c.target, name));
    }
    try {
      platform::writeFileAtomically(name, "settings\r\n");
      ADD_FAILURE() << "written";
    } catch (const std::runtime_error& e) {
      EXPECT_EQ(QString(e.what()), "Unable to write to \"" + name + "\": It is not a plain file.");
    }
    EXPECT_EQ(QFileInfo(name).isSymLink(), c.link);
    struct stat status {};
    ASSERT_EQ(::stat(fifo.constData(), &status), 0);
    EXPECT_TRUE(S_ISFIFO(status.st_mode)) << "the FIFO is still there";
  }

  // A plain file keeps its permissions, directly or through a link; one its owner may not
  // write stays as it was for a user, and read-only for root, who may replace it.
  const auto modeOf = [](const QString& path) {
    struct stat status {};
    return ::stat(QFile::encodeName(path).constData(), &status) == 0 ? status.st_mode & 07777 : 0U;
  };
  for (const mode_t mode : {0640U, 0444U, 0751U}) {
    for (const bool link : {false, true}) {
      SCOPED_TRACE(testing::Message() << std::oct << mode << (link ? " through a link" : ""));
      const QString file = elsewhere + "/Report.TXT";
      const QString name = link ? dir.path() + "/Report.TXT" : file;
      QFile::remove(file);
      QFile::remove(name);
      testing_support::writeFile(file, "older\r\n");
      ASSERT_EQ(::chmod(QFile::encodeName(file).constData(), mode), 0);
      if (link) {
        ASSERT_TRUE(QFile::link(file, name));
      }
      bool written = true;
      try {
        platform::writeFileAtomically(name, "newer\r\n");
      } catch (const std::runtime_error&) {
        written = false;
      }
      EXPECT_EQ(written, ::geteuid() == 0 || (mode & S_IWUSR) != 0);
      EXPECT_EQ(testing_support::readFile(file), QByteArray(written ? "newer\r\n" : "older\r\n"));
      EXPECT_EQ(modeOf(file), mode);
      EXPECT_EQ(QFileInfo(name).isSymLink(), link) << "a link stays a link";
    }
  }
}

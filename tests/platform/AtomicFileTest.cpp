#include "platform/AtomicFile.h"

#include "support/Files.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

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

/*
 * Checks that readFileHead returns the start of a file within a byte budget and, when a line limit
 * is given, ends right after that many line feeds. It also checks that only plain files, or links
 * to them, are read, and that other paths raise FileHeadError with a fixed prefix followed by the
 * reason. A last case covers a file that holds more text than its reported size.
 */
#include "platform/TextFileHead.h"
#include "support/Files.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <stdexcept>

#include <sys/stat.h>

using platform::readFileHead;
using testing_support::writeFile;

TEST(TextFileHead, StopsAtTheLineOrByteLimit) {
  QTemporaryDir dir;
  const QString path = dir.path() + "/f";
  // maxLines of -1 means no line limit, as the "no line limit" case shows; head is the exact bytes
  // expected back.
  struct Case {
    const char* what;
    QByteArray contents;
    qsizetype maxBytes;
    int maxLines;
    QByteArray head;
  };
  // With 3 lines allowed, "a\nb\nc\nd\n" keeps the third feed and drops "d\n". A 4-byte budget on
  // "abcdef\nxyz\n" cuts mid-line to "abcd". A single 10001-byte line fits the 20000-byte budget
  // and comes back whole. "\r" bytes are kept as they are.
  const Case cases[] = {
      {"empty", "", 100, 3, ""},
      {"fewer lines than the limit", "a\r\nb", 100, 3, "a\r\nb"},
      {"ends after the last line's feed", "a\nb\nc\nd\n", 100, 3, "a\nb\nc\n"},
      {"no line limit", "a\nb\nc\nd\n", 100, -1, "a\nb\nc\nd\n"},
      {"bytes run out first", "abcdef\nxyz\n", 4, 3, "abcd"},
      {"exactly the budget", "ab\n", 3, 3, "ab\n"},
      {"longer than the first read", QByteArray(10000, 'x') + "\n", 20000, 3, QByteArray(10000, 'x') + "\n"},
  };
  for (const auto& c : cases) {
    // Names the case in any failure message, since all cases share one path.
    SCOPED_TRACE(c.what);
    writeFile(path, c.contents);
    EXPECT_EQ(readFileHead(path, c.maxBytes, c.maxLines), c.head);
  }
  // A large file costs no more than its head.
  QFile big(path);
  ASSERT_TRUE(big.open(QIODevice::WriteOnly));
  // 8 << 20 is 8388608 zero bytes; the file holds no line feed at all.
  ASSERT_TRUE(big.resize(qint64(8) << 20));  // sparse where the file system allows
  big.close();
  // With no feed in the file, the 81-line limit never applies, so the 64 KiB budget ends the read
  // at exactly 65536 zero bytes.
  EXPECT_EQ(readFileHead(path, 64 * 1024, 81), QByteArray(64 * 1024, '\0'));
}

TEST(TextFileHead, OnlyPlainFilesAreRead) {
  QTemporaryDir dir;
  const QString fifo = dir.path() + "/fifo";
  // The fifo is left without a writer; opening it for reading would otherwise block.
  ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
  QDir(dir.path()).mkdir("folder");
  const QString link = dir.path() + "/link";
  writeFile(dir.path() + "/plain", "text\n");
  // The link points at a plain file, so it must be followed and read rather than refused.
  ASSERT_TRUE(QFile::link(dir.path() + "/plain", link));
  EXPECT_EQ(readFileHead(link, 100), QByteArray("text\n")) << "a link to a plain file is read";
  struct Case {
    QString path;
    const char* reason;
  };
  // A null reason means the system supplies the text, so only its presence after the prefix is
  // checked.
  const Case cases[] = {
      {dir.path() + "/missing", nullptr},  // the system's reason, in the system's language
      {fifo, "It is not a plain file."},   // without a writer: must not wait for one
      {dir.path() + "/folder", "It is not a plain file."},
      {"/dev/zero", "It is not a plain file."},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.path.toStdString());
    try {
      readFileHead(c.path, 100);
      ADD_FAILURE() << "no error";
    } catch (const platform::FileHeadError& e) {
      const QString message = e.what();
      // The path is quoted in the prefix exactly as it was passed in.
      const QString prefix = QString("Cannot open file \"%1\". ").arg(c.path);
      EXPECT_TRUE(message.startsWith(prefix)) << e.what();
      if (c.reason) EXPECT_EQ(message.mid(prefix.size()), QString(c.reason));
      else EXPECT_GT(message.size(), prefix.size());
      // reason() must equal the message with the prefix removed.
      EXPECT_EQ(e.reason(), message.mid(prefix.size())) << "the reason alone";
    }
  }
}

TEST(TextFileHead, AFileLongerThanItsReportedSizeIsReadWhole) {
  // Files of the proc file system report a size of 0 and still hold text.
  const QByteArray head = readFileHead("/proc/self/status", 1 << 20);
  EXPECT_GT(head.size(), 100);
  EXPECT_TRUE(head.endsWith('\n'));
  EXPECT_TRUE(head.startsWith("Name:"));
}

#include "platform/AtomicFile.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QScopeGuard>
#include <QTemporaryDir>

#include <csignal>
#include <sys/resource.h>

namespace {

QByteArray contents(const QString& path) {
  QFile f(path);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}

}  // namespace

TEST(AtomicFile, ReplacesTheWholeFile) {
  QTemporaryDir dir;
  const QString path = dir.path() + "/KR5800.INI";
  platform::writeFileAtomically(path, "first\r\n");
  platform::writeFileAtomically(path, "second\r\n");
  EXPECT_EQ(contents(path), QByteArray("second\r\n"));
  EXPECT_THROW(platform::writeFileAtomically(dir.path() + "/no/such/folder/x", "x"), std::runtime_error);
}

TEST(AtomicFile, AFullDiskLeavesTheOldFileAsItWas) {
  QTemporaryDir dir;
  const QString path = dir.path() + "/startup.KRC";
  platform::writeFileAtomically(path, "good\r\n");
  rlimit old{};
  ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &old), 0);
  const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
  const auto restore = qScopeGuard([&] {
    ::setrlimit(RLIMIT_FSIZE, &old);
    std::signal(SIGXFSZ, oldHandler);
  });
  rlimit none = old;
  none.rlim_cur = 0;  // no file may grow: a full disk
  ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &none), 0);
  // A small write only fails when the buffer is flushed, which the save must notice.
  bool threw = false;
  try {
    platform::writeFileAtomically(path, "new contents\r\n");
  } catch (const std::runtime_error&) {
    threw = true;
  }
  ::setrlimit(RLIMIT_FSIZE, &old);
  EXPECT_TRUE(threw);
  EXPECT_EQ(contents(path), QByteArray("good\r\n"));
}

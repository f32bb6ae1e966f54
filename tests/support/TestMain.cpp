// Every test binary runs with a Qt application in offscreen mode, so windows can be built
// without a display. Every test gets fresh settings, documents and working folders of its
// own, so the suite passes as one process and in any order; the settings folder is seeded as
// at a first start (mark bitmaps, "Default.KRC" and a "Startup.KRC" copied from it).
// The fonts are the project's own (TestFonts), whatever else the machine has.
#include "app/Resources.h"
#include "platform/Folders.h"
#include "support/TestFonts.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QTemporaryDir>

#include <cstdio>
#include <memory>

namespace {

class PrivateFolders final : public ::testing::EmptyTestEventListener {
public:
  void OnTestStart(const ::testing::TestInfo&) override {
    home_ = std::make_unique<QTemporaryDir>();
    const QString root = home_->path();
    QDir(root).mkpath(QStringLiteral("config"));
    QDir(root).mkpath(QStringLiteral("work"));
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(root + QStringLiteral("/config")));
    qputenv("HOME", QFile::encodeName(root));
    // The settings folder as the program leaves it before its window opens: made and seeded.
    // The working folder is the one the program was started from; nothing belongs there.
    QDir::setCurrent(root + QStringLiteral("/work"));
    app::seedSettingsFolder(platform::settingsFolder());
  }
  void OnTestEnd(const ::testing::TestInfo&) override {
    QDir::setCurrent(QDir::tempPath());
    home_.reset();
  }

private:
  std::unique_ptr<QTemporaryDir> home_;
};

}  // namespace

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  testing_support::useTestFonts();
  QApplication application(argc, argv);
  if (const QString wrong = testing_support::testFontsProblem(); !wrong.isEmpty()) {
    static_cast<void>(std::fprintf(stderr, "%s\n", qPrintable(wrong)));
    return 1;
  }
  ::testing::InitGoogleTest(&argc, argv);
  ::testing::UnitTest::GetInstance()->listeners().Append(new PrivateFolders);
  return RUN_ALL_TESTS();
}

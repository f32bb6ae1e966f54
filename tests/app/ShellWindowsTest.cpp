// The shell's small windows (splash, about box, firmware check) and the mark bitmaps.
#include "app/About.h"
#include "app/FirmwareCheck.h"
#include "app/Resources.h"
#include "app/splash.h"
#include "ui_About.h"
#include "ui_FirmwareCheck.h"
#include "ui_splash.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QFile>
#include <QFontMetrics>
#include <QImage>
#include <QImageReader>
#include <QLabel>
#include <QPushButton>
#include <QTemporaryDir>

#include <memory>
#include <vector>

namespace {

// The program's title and font, as main() sets them, for the length of a test.
struct ProgramLook {
  QString savedTitle = QApplication::applicationDisplayName();
  QFont savedFont = QApplication::font();
  ProgramLook() {
    QApplication::setApplicationDisplayName(QStringLiteral("Velmora Plus V4.00"));
    QFont arial(QStringLiteral("Arial"));
    arial.setPixelSize(12);
    QApplication::setFont(arial);
  }
  ~ProgramLook() {
    QApplication::setApplicationDisplayName(savedTitle);
    QApplication::setFont(savedFont);
  }
};

}  // namespace

// The splash has a fixed size, because its minimum and maximum are equal, and a caption that stays
// above other windows.
TEST(SplashWindow, ShowsTheTitleAndPictureInACaptionOnlyWindowAboveTheOthers) {
  app::Tsplashform splash;
  auto& ui = splash.controls();
  EXPECT_EQ(ui.Label1->text(), QString("Velmora Plus v 4.00"));
  EXPECT_EQ(ui.Image1->pixmap().size(), QSize(603, 202));
  EXPECT_EQ(splash.windowTitle(), QString("Velmora Plus"));
  EXPECT_EQ(splash.minimumSize(), QSize(992, 666));
  EXPECT_EQ(splash.maximumSize(), QSize(992, 666));

  const Qt::WindowFlags flags = splash.windowFlags();
  EXPECT_TRUE(flags.testFlag(Qt::WindowTitleHint));
  EXPECT_TRUE(flags.testFlag(Qt::WindowStaysOnTopHint));
  // Each of these hints must be off, so the caption shows no title-bar buttons.
  for (Qt::WindowType button : {Qt::WindowSystemMenuHint, Qt::WindowCloseButtonHint, Qt::WindowMinimizeButtonHint,
                                Qt::WindowMaximizeButtonHint, Qt::WindowContextHelpButtonHint})
    EXPECT_FALSE(flags.testFlag(button)) << "title-bar button " << button;
}

TEST(SplashWindow, TitleAndMakerLineHaveTheirFontsAndColours) {
  app::Tsplashform splash;
  // Polishing applies the style, so the fonts and palettes read below are the ones shown.
  splash.ensurePolished();
  const struct {
    QLabel* label;
    int pixels;
    QColor colour;
  } lines[] = {
      {splash.controls().Label1, 27, QColor(Qt::red)},
      {splash.controls().Label2, 15, QColor(0, 0, 128)},
  };
  for (const auto& line : lines) {
    SCOPED_TRACE(line.label->objectName().toStdString());
    EXPECT_EQ(line.label->font().family(), QString("Arial"));
    EXPECT_EQ(line.label->font().pixelSize(), line.pixels);
    EXPECT_TRUE(line.label->font().bold());
    EXPECT_EQ(line.label->palette().color(QPalette::WindowText), line.colour);
  }
}

TEST(SplashWindow, AnUnreadablePictureLeavesOnlyThePictureEmpty) {
  QTemporaryDir folder;
  // Returns the written file's full path, so each call can go straight into sources.
  auto writeFile = [&](const QString& name, const QByteArray& data) {
    QFile file(folder.filePath(name));
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(data);
    return file.fileName();
  };
  app::registerResources();
  // The shipped picture is read through the resource path, which works only after
  // registerResources.
  QFile shipped(QString::fromLatin1(app::Tsplashform::kPicture));
  ASSERT_TRUE(shipped.open(QIODevice::ReadOnly));
  const QByteArray jpeg = shipped.readAll();
  QFile logo(QStringLiteral(":/pictures/logo.png"));
  ASSERT_TRUE(logo.open(QIODevice::ReadOnly));

  // Three pictures that cannot be shown: a file that does not exist, the JPEG cut to its first
  // third, and PNG data under a .jpg name.
  const QString sources[] = {
      folder.filePath("missing.jpg"),
      writeFile("cut.jpg", jpeg.left(jpeg.size() / 3)),
      writeFile("png.jpg", logo.readAll()),
  };
  for (const QString& source : sources) {
    SCOPED_TRACE(source.toStdString());
    app::Tsplashform splash(source);
    // Only the picture is empty; the title text is still set, and Button1 still hides the window.
    EXPECT_TRUE(splash.controls().Image1->pixmap().isNull());
    EXPECT_EQ(splash.controls().Label1->text(), QString("Velmora Plus v 4.00"));
    splash.show();
    splash.controls().Button1->click();
    EXPECT_FALSE(splash.isVisible());
  }
}

TEST(SplashWindow, AcceptHidesItAndTakingItDownAgainDoesNothing) {
  app::Tsplashform splash;
  splash.show();
  ASSERT_TRUE(splash.isVisible());
  splash.controls().Button1->click();  // the user's Accept
  EXPECT_FALSE(splash.isVisible());
  // A second take-down after the user's Accept leaves the window hidden and does not fail.
  splash.Button1Click();  // start-up's take-down after that
  EXPECT_FALSE(splash.isVisible());
}

TEST(AboutBox, EachShowingTakesTheApplicationTitleAndTheVersionLine) {
  // Sets the program's title and font for this test; the destructor puts the old ones back.
  ProgramLook look;
  app::TAboutBox box;
  box.open();
  EXPECT_TRUE(box.isModal());
  EXPECT_EQ(box.windowTitle(), QString("About Velmora Plus V4.00"));
  EXPECT_EQ(box.controls().Version->text(), QString("Software Version 4.00 October 2022"));
  box.controls().OKButton->click();
  EXPECT_FALSE(box.isVisible());
  EXPECT_EQ(box.result(), QDialog::Accepted);

  // The title is taken from the application display name at each open, so a rename shows at the
  // next open.
  QApplication::setApplicationDisplayName(QStringLiteral("Renamed"));
  box.open();
  EXPECT_EQ(box.windowTitle(), QString("About Renamed"));
  box.controls().OKButton->click();
}

TEST(AboutBox, ShowsEveryPictureWholeOnAWhitePanel) {
  app::TAboutBox box;
  auto& ui = box.controls();
  for (QLabel* picture : {ui.ProgramIcon, ui.CreditPicture, ui.WriterPicture}) {
    SCOPED_TRACE(picture->objectName().toStdString());
    const QPixmap pixmap = picture->pixmap();
    ASSERT_FALSE(pixmap.isNull());
    // Each pixmap must fit within its label, so no picture is cropped.
    EXPECT_LE(pixmap.width(), picture->width());
    EXPECT_LE(pixmap.height(), picture->height());
  }
  // A spot between the version line and the pictures, where nothing is drawn.
  const QImage panel = ui.Panel1->grab().toImage();
  // The point (200, 205) lies between the version line and the pictures, where only the white
  // panel shows.
  EXPECT_EQ(panel.pixelColor(200, 205), QColor(Qt::white));
}

TEST(FirmwareCheckWindow, ShowsItsTwoLinesAndExitDoesNothing) {
  app::TFirmwareForm form;
  auto& ui = form.controls();
  EXPECT_EQ(form.windowTitle(), QString("Firmware Check"));
  EXPECT_EQ(ui.Label1->text(), QString("Firmware version 3.00 or later is required for this version"));
  EXPECT_EQ(ui.Label2->text(), QString("of Velmora."));
  form.show();
  ui.Button1->click();
  // Button1 on the firmware form leaves the window shown.
  EXPECT_TRUE(form.isVisible());
}

TEST(ShellWindows, EveryTextFitsItsControlInTheProgramsFont) {
  ProgramLook look;
  std::vector<std::unique_ptr<QDialog>> windows;
  windows.push_back(std::make_unique<app::Tsplashform>());
  windows.push_back(std::make_unique<app::TAboutBox>());
  windows.push_back(std::make_unique<app::TFirmwareForm>());
  for (auto& window : windows) {
    window->show();  // the about box fills its version line when shown
    window->ensurePolished();
    for (QLabel* label : window->findChildren<QLabel*>()) {
      if (label->text().isEmpty()) continue;
      SCOPED_TRACE(label->objectName().toStdString());
      // size() with flags 0 measures every line of a multi-line text.
      const QSize needed = QFontMetrics(label->font()).size(0, label->text());
      EXPECT_LE(needed.width(), label->contentsRect().width()) << label->text().toStdString();
      EXPECT_LE(needed.height(), label->contentsRect().height()) << label->text().toStdString();
    }
    for (QPushButton* button : window->findChildren<QPushButton*>()) {
      SCOPED_TRACE(button->objectName().toStdString());
      // The text's advance plus 8 pixels must fit within the button's width.
      EXPECT_LE(QFontMetrics(button->font()).horizontalAdvance(button->text()) + 8, button->width());
    }
    window->hide();
  }
}

TEST(MarkBitmaps, LoadFromTheirBareNamesAsThirteenPixelBitmapsOfTheirColours) {
  app::registerResources();
  QTemporaryDir settingsFolder;
  const struct {
    const char* name;
    bool hasGreen;
    bool hasRed;
  } marks[] = {
      {"tick.bmp", true, false},
      {"cross.bmp", false, true},
      {"fill.bmp", false, false},
  };
  for (const auto& mark : marks) {
    SCOPED_TRACE(mark.name);
    const QString copy = settingsFolder.filePath(mark.name);
    // Copied out of the resources to a real file, so it is read from disk by its bare name.
    ASSERT_TRUE(QFile::copy(QStringLiteral(":/marks/") + mark.name, copy));
    // Reads the format from the file's contents, not its extension.
    EXPECT_EQ(QImageReader::imageFormat(copy), QByteArray("bmp"));
    const QImage image(copy);
    ASSERT_EQ(image.size(), QSize(13, 13));
    bool green = false, red = false;
    for (int y = 0; y < image.height(); ++y)
      for (int x = 0; x < image.width(); ++x) {
        const QColor c = image.pixelColor(x, y);
        // A pixel counts as green when green is above 100 and red below 80, and as red when red is
        // above 150 and green below 80. The fill mark must have neither.
        green = green || (c.green() > 100 && c.red() < 80);
        red = red || (c.red() > 150 && c.green() < 80);
      }
    EXPECT_EQ(green, mark.hasGreen);
    EXPECT_EQ(red, mark.hasRed);
  }
}

// The report font: the face and size it is used at whatever the settings hold, and the font
// dialog that chooses it.
#include "report/ReportFont.h"

#include "support/ScriptedDialogs.h"
#include "support/TestFonts.h"

#include <gtest/gtest.h>

#include <QFontDatabase>
#include <QFontInfo>

using report::ReportFont;

// Each case pairs a ReportFont of name, size and colour with the face and point size reportQFont
// must give. An empty, proportional or uninstalled face falls back to the project's fixed-pitch
// face, the size is held to 6..10 (0 and -12 become 6, 200 becomes 10), and the default font gives
// 10.
TEST(ReportFont, IsUsedInAFixedPitchFaceOfSixToTenPoints) {
  struct Case {
    const char* what;
    ReportFont font;
    QString family;
    int points;
  };
  // "Lucida Console" is not installed here: the project's Liberation Mono stands in for it
  // and for any face that is not fixed-pitch, on every machine.
  const Case cases[] = {
      {"an installed fixed-pitch face", {"Liberation Mono", 8, 0}, "Liberation Mono", 8},
      {"another installed fixed-pitch face", {"Noto Mono", 9, 0}, "Noto Mono", 9},
      {"the default face, not installed here", {}, "Liberation Mono", 10},
      {"a proportional face", {"Liberation Sans", 9, 0}, "Liberation Mono", 9},
      {"a face the font database calls proportional", {"Noto Sans Mono", 9, 0}, "Liberation Mono", 9},
      {"no face", {"", 7, 0}, "Liberation Mono", 7},
      {"size 0", {"Liberation Mono", 0, 0}, "Liberation Mono", 6},
      {"a negative size", {"Liberation Mono", -12, 0}, "Liberation Mono", 6},
      {"size 200", {"Liberation Mono", 200, 0}, "Liberation Mono", 10},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const QFont used = report::reportQFont(c.font);
    EXPECT_TRUE(testing_support::hasEqualAdvances(used));
    EXPECT_EQ(used.family(), c.family);
    // QFontInfo reports the face the font actually resolves to, so this fails if the QFont keeps a
    // family name while another face is drawn.
    EXPECT_EQ(QFontInfo(used).family(), c.family) << "the face printed is the face chosen";
    EXPECT_EQ(used.pointSize(), c.points);
  }
}

// Colours are held as 0x00BBGGRR, so 0x0000FF prints red, 0xFF0000 blue and 0x008000 green at 128;
// 0 and the negative value, which the test's name calls a system colour, print black.
TEST(ReportFont, PrintsInItsColourOrBlackForASystemColour) {
  struct Case {
    int color;
    QColor printed;
  };
  const Case cases[] = {
      {0, Qt::black}, {0x0000FF, Qt::red}, {0xFF0000, Qt::blue}, {0x008000, QColor(0, 128, 0)}, {-16777208, Qt::black}};
  for (const auto& c : cases)
    EXPECT_EQ(report::reportFontColour({"Liberation Mono", 10, c.color}), c.printed) << c.color;
}

// A cancelled dialog returns false and leaves the font as it was, and the dialog is offered the
// font in use, its face and size. Each accepted answer is then clamped to 6..10 points (14 becomes
// 10, 4 becomes 6) while the colour is kept. The font carries from one case to the next, so every
// case starts from the one before.
TEST(ReportFont, TheDialogStartsOnTheFontInUseAndKeepsAChoiceWithinTheRules) {
  testing_support::ScriptedDialogs dialogs;
  ReportFont font{"Liberation Mono", 9, 0x0000FF};
  EXPECT_FALSE(report::executeFontDialog(dialogs, font)) << "cancelled";
  EXPECT_EQ(font, (ReportFont{"Liberation Mono", 9, 0x0000FF}));
  // Asserted rather than expected, because the next lines index fontsOffered[0].
  ASSERT_EQ(dialogs.fontsOffered.size(), 1u);
  EXPECT_EQ(dialogs.fontsOffered[0].family(), QString("Liberation Mono"));
  EXPECT_EQ(dialogs.fontsOffered[0].pointSize(), 9);

  struct Case {
    const char* what;
    QFont chosen;
    QString family;
    int points;
  };
  const Case cases[] = {
      {"a fixed-pitch face", QFont("Noto Mono", 7), "Noto Mono", 7},
      {"too large", QFont("Liberation Mono", 14), "Liberation Mono", 10},
      {"too small", QFont("Liberation Mono", 4), "Liberation Mono", 6},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    dialogs.answerFont(c.chosen);
    EXPECT_TRUE(report::executeFontDialog(dialogs, font));
    EXPECT_EQ(font, (ReportFont{c.family, c.points, 0x0000FF})) << "the colour stays";
  }
  // The proportional face is replaced by the fixed-pitch fallback, but its size of 8 is kept.
  dialogs.answerFont(QFont("Liberation Sans", 8));
  EXPECT_TRUE(report::executeFontDialog(dialogs, font));
  EXPECT_EQ(font, (ReportFont{"Liberation Mono", 8, 0x0000FF})) << "a proportional face is not kept";
}

// The one rule that picks the fixed-pitch face of the grids, the preview and the print-outs:
// on its own over lists of faces, then over the fonts installed for the tests (where
// "monospace" may be a face the font database calls proportional).
#include "platform/FixedPitchFont.h"

#include "support/TestFonts.h"

#include <gtest/gtest.h>

#include <QFontDatabase>
#include <QFontInfo>

TEST(FixedPitchFont, TheAskedFaceThenTheProjectsThenTheFirstFixedPitchOne) {
  struct Case {
    const char* what;
    QString asked;
    QStringList fixedPitch;  // installed and fixed-pitch, in the database's order
    QString chosen;
  };
  const QStringList usual{"DejaVu Sans Mono", "Liberation Mono", "Lucida Console"};
  const Case cases[] = {
      {"the asked face, installed and fixed-pitch", "Lucida Console", usual, "Lucida Console"},
      {"spelled in another case", "lucida console", usual, "Lucida Console"},
      {"with blanks around it, as a hand-edited settings file may hold it", " Lucida Console ", usual,
       "Lucida Console"},
      {"not installed", "Lucida Console", {"DejaVu Sans Mono", "Liberation Mono"}, "Liberation Mono"},
      {"installed but proportional: not in the list", "Noto Sans Mono", usual, "Liberation Mono"},
      {"no face asked", "", usual, "Liberation Mono"},
      {"without the project's face, the first fixed-pitch one",
       "Lucida Console",
       {"Noto Mono", "DejaVu Sans Mono"},
       "Noto Mono"},
      {"no fixed-pitch face at all: the asked one stands", "Lucida Console", {}, "Lucida Console"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(platform::chooseFixedPitchFamily(c.asked, c.fixedPitch), c.chosen);
  }
}

TEST(FixedPitchFont, TheInstalledFacesGiveEqualAdvancesWhateverMonospaceIs) {
  struct Case {
    const char* asked;
    const char* chosen;
  };
  // The test fonts have no "Lucida Console"; "Noto Sans Mono" has equal ASCII advances but
  // the font database calls it proportional, and under one test configuration it is what
  // "monospace" means.
  const Case cases[] = {{"Lucida Console", "Liberation Mono"},
                        {"Noto Sans Mono", "Liberation Mono"},
                        {"Liberation Sans", "Liberation Mono"},
                        {"monospace", "Liberation Mono"},
                        {"noto mono", "Noto Mono"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.asked);
    EXPECT_EQ(platform::fixedPitchFamily(c.asked), QString(c.chosen));
    const QFont grid = platform::fixedPitchFont(c.asked, 13);
    EXPECT_EQ(QFontInfo(grid).family(), QString(c.chosen)) << "the face painted is the face chosen";
    EXPECT_EQ(grid.pixelSize(), 13);
    EXPECT_TRUE(testing_support::hasEqualAdvances(grid));
  }
  const QString system = QFontInfo(QFontDatabase::systemFont(QFontDatabase::FixedFont)).family();
  if (!QFontDatabase::isFixedPitch(system)) {
    EXPECT_NE(platform::fixedPitchFamily(system), system) << "a face reported proportional is never chosen";
  }
}

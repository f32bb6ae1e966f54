#pragma once
// The fonts every test runs with: a fontconfig configuration of the project's own
// (tests/support/fonts) that lists only the faces scripts/packages.sh installs, so what a test
// measures or paints does not change with the machine's optional fonts. VELMORA_TEST_FONTS
// names another configuration of that folder: "noto-monospace" resolves "monospace" to a face
// the font database reports as proportional, as on many desktops.

#include <gtest/gtest.h>

#include <QFont>
#include <QString>

namespace testing_support {

// Before the application is built: points fontconfig at the chosen configuration, also for
// the programs the tests start.
void useTestFonts();
// After: empty when the configuration took effect, else what is wrong.
QString testFontsProblem();

// The characters report lines and grid texts are made of.
QString reportAlphabet();
// True when every character of text has the same advance in font, as a laid-out column
// needs; the odd one out otherwise.
::testing::AssertionResult hasEqualAdvances(const QFont& font, const QString& text = reportAlphabet());

}  // namespace testing_support

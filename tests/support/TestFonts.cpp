/*
 * Selects one of the project's fontconfig configurations and later checks that it took effect.
 * useTestFonts sets the fontconfig variables and must run before the application is built;
 * testFontsProblem then inspects the font database the application sees. It checks that no foreign
 * family is listed, that every expected family is present, and that monospace resolves to the face
 * the configuration promises. hasEqualAdvances checks that every character has the same width in a
 * font.
 */
#include "support/TestFonts.h"

#include <QFile>
#include <QFontDatabase>
#include <QFontInfo>
#include <QFontMetricsF>
#include <QSet>

namespace testing_support {
namespace {

QString configurationName() {
  const QString named = qEnvironmentVariable("VELMORA_TEST_FONTS");
  // An unset or empty variable selects "project".
  return named.isEmpty() ? QStringLiteral("project") : named;
}

// What "monospace" must resolve to under each configuration, and whether the font database
// calls that face fixed-pitch.
struct Expected {
  QString monospace;
  bool fixedPitch;
};

// Any name other than "noto-monospace" expects Liberation Mono reported as fixed-pitch.
Expected expected(const QString& configuration) {
  if (configuration == QLatin1String("noto-monospace")) return {QStringLiteral("Noto Sans Mono"), false};
  return {QStringLiteral("Liberation Mono"), true};
}

}  // namespace

void useTestFonts() {
  const QString folder = QStringLiteral(VELMORA_TEST_FONTS_DIR);
  // Relative includes in a configuration resolve against FONTCONFIG_PATH.
  qputenv("FONTCONFIG_PATH", QFile::encodeName(folder));
  // For example, "project" gives <folder>/project.conf.
  qputenv("FONTCONFIG_FILE", QFile::encodeName(folder + QLatin1Char('/') + configurationName() + ".conf"));
}

QString testFontsProblem() {
  const QSet<QString> installed{"Liberation Mono",  "Liberation Sans", "Liberation Sans Narrow",
                                "Liberation Serif", "Noto Mono",       "Noto Sans Mono"};
  // The generic names the font database lists beside the faces.
  const QSet<QString> generic{"Monospace", "Sans Serif", "Serif"};
  const QString configuration = configurationName();
  const QStringList families = QFontDatabase::families();
  // A family outside both sets means fontconfig read the machine's own configuration.
  for (const QString& family : families)
    if (!installed.contains(family) && !generic.contains(family))
      return QStringLiteral(
                 "test fonts \"%1\": the machine's font \"%2\" is listed; the configuration did not take effect")
          .arg(configuration, family);
  for (const QString& family : installed)
    if (!families.contains(family))
      return QStringLiteral("test fonts \"%1\": \"%2\" is missing (scripts/packages.sh installs it)")
          .arg(configuration, family);
  const Expected want = expected(configuration);
  // QFontInfo gives the face actually resolved, not the one requested.
  const QString monospace = QFontInfo(QFontDatabase::systemFont(QFontDatabase::FixedFont)).family();
  if (monospace != want.monospace || QFontDatabase::isFixedPitch(monospace) != want.fixedPitch)
    return QStringLiteral("test fonts \"%1\": monospace is \"%2\", not \"%3\"")
        .arg(configuration, monospace, want.monospace);
  return {};
}

QString reportAlphabet() {
  QString alphabet;
  // Printable ASCII from space to '~', 95 characters.
  for (char16_t c = 0x20; c < 0x7F; ++c) alphabet += QChar(c);
  return alphabet;
}

::testing::AssertionResult hasEqualAdvances(const QFont& font, const QString& text) {
  const QFontMetricsF metrics(font);
  if (text.isEmpty()) return ::testing::AssertionSuccess();
  // Each advance is compared exactly with the first character's advance. The first mismatch is
  // reported with both widths.
  const qreal first = metrics.horizontalAdvance(text.front());
  for (const QChar c : text)
    if (metrics.horizontalAdvance(c) != first)
      return ::testing::AssertionFailure()
             << QFontInfo(font).family().toStdString() << ": '" << char(c.unicode()) << "' is "
             << metrics.horizontalAdvance(c) << " wide, '" << char(text.front().unicode()) << "' " << first;
  return ::testing::AssertionSuccess() << QFontInfo(font).family().toStdString() << " has equal advances";
}

}  // namespace testing_support

// The window layouts as files: uic only warns about a name used twice and gives the second
// widget another name, so code naming it would reach the wrong control or none.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QSet>
#include <QXmlStreamReader>

TEST(LayoutFiles, EachObjectIsNamedOnce) {
  const QDir resources(QStringLiteral(VELMORA_TESTS_DIR "/../resources"));
  const QStringList files = resources.entryList({QStringLiteral("*.ui")}, QDir::Files);
  ASSERT_FALSE(files.isEmpty());
  for (const QString& name : files) {
    QFile file(resources.filePath(name));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << name.toStdString();
    QXmlStreamReader xml(&file);
    QSet<QString> seen;
    QStringList twice;
    while (!xml.atEnd()) {
      if (xml.readNext() != QXmlStreamReader::StartElement) continue;
      const auto element = xml.name();
      if (element != u"widget" && element != u"layout" && element != u"action" && element != u"spacer") continue;
      const QString object = xml.attributes().value(QStringLiteral("name")).toString();
      if (seen.contains(object)) twice << object;
      seen.insert(object);
    }
    EXPECT_FALSE(xml.hasError()) << name.toStdString() << ": " << xml.errorString().toStdString();
    EXPECT_EQ(twice.join(' ').toStdString(), "") << name.toStdString();
  }
}

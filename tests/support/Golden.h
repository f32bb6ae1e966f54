#pragma once
// Saved reports compared with the files kept in tests/report/golden, line by line so that a
// failure names the line. The month is written in the system's language; the kept files say
// March. VELMORA_UPDATE_GOLDEN=1 rewrites the kept files from what was saved.

#include "support/Files.h"

#include <QFile>
#include <QLocale>
#include <QString>

#include <gtest/gtest.h>

#include <algorithm>

namespace testing_support {

inline void expectMatchesGolden(const QString& savedFolder, const QString& name) {
  const QByteArray month = QLocale::system().monthName(3, QLocale::LongFormat).toLatin1();
  const QByteArray actual = readFile(savedFolder + "/" + name).replace(month, "March");
  const QString kept = QStringLiteral(VELMORA_TESTS_DIR "/report/golden/") + name;
  if (qEnvironmentVariableIsSet("VELMORA_UPDATE_GOLDEN")) writeFile(kept, actual);
  const QList<QByteArray> got = actual.split('\n'), want = readFile(kept).split('\n');
  for (qsizetype i = 0; i < std::max(got.size(), want.size()); ++i)
    EXPECT_EQ(got.value(i).toStdString(), want.value(i).toStdString()) << name.toStdString() << " line " << i + 1;
}

}  // namespace testing_support

// The parsers of the files the program reads back, under arbitrary bytes.
//
// Input: one control byte, then the file. The control byte's low two bits choose the file:
// 0 the settings file (it reads as a profile and writes back to a file that reads the same),
// 1 a configuration file (its 33 values read, written and read again give the same values),
// 2 a recalled report (at most 81 lines, at least one, from a file of any size),
// 3 a report's file name, whose companion names stay in the report's folder.
// A broken promise aborts with a message libFuzzer records with the input.

#include "app/ConfigurationFile.h"
#include "platform/IniFile.h"
#include "report/ReportFiles.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <optional>

#include <sys/mman.h>
#include <unistd.h>

namespace {

[[noreturn]] void fault(const char* what) {
  static_cast<void>(std::fprintf(stderr, "file fuzzer: %s\n", what));
  std::abort();
}

void settingsFile(const QByteArray& bytes) {
  const QByteArray once = platform::IniFile::fromBytes(bytes).toBytes();
  const platform::IniFile reread = platform::IniFile::fromBytes(once);
  if (reread.toBytes() != once) fault("a settings file written back reads differently");
  for (const char* key : {"comport", "fontsize", "fontcolor", "fontname", "reportno"})
    (void)reread.readString(QStringLiteral("Data"), QString::fromLatin1(key));
  platform::IniFile changed = reread;
  changed.setString(QStringLiteral("Data"), QStringLiteral("fontname"), QStringLiteral("Courier New"));
  if (platform::IniFile::fromBytes(changed.toBytes()).readString(QStringLiteral("Data"), QStringLiteral("fontname")) !=
      QStringLiteral("Courier New"))
    fault("a value set in a settings file does not read back");
}

// The 33 values as texts, as a configuration load reads them; nothing when a number line
// holds no number.
std::optional<QStringList> configurationTexts(const QByteArray& bytes) {
  app::ConfigurationReader reader(bytes);
  QStringList texts;
  texts.reserve(app::kConfigurationLines);
  try {
    for (int i = 0; i < app::kConfigurationLines; ++i) texts << reader.readText();
  } catch (const app::ConfigurationReadError&) {
    return std::nullopt;
  }
  return texts;
}

void configurationFile(const QByteArray& bytes) {
  app::ConfigurationReader numbers(bytes);
  try {
    for (int i = 0; i < app::kConfigurationLines; ++i) (void)(i % 2 ? numbers.readNumber() : numbers.readTick());
  } catch (const app::ConfigurationReadError&) {
    // The load ends with the standard error box.
  }
  const std::optional<QStringList> texts = configurationTexts(bytes);
  if (!texts) return;
  const QByteArray written = app::formatConfiguration(*texts);
  const std::optional<QStringList> again = configurationTexts(written);
  if (!again) fault("a written configuration does not read");
  if (app::formatConfiguration(*again) != written) fault("a configuration written twice differs");
}

// The report is read back from a file in memory that every input rewrites: no file system
// work beyond the reader's own open and read.
void recalledReport(const QByteArray& bytes) {
  static const int fd = memfd_create("velmora-file-fuzzer.TXT", MFD_CLOEXEC);
  static const QString path = QStringLiteral("/proc/self/fd/%1").arg(fd);
  if (fd < 0) fault("no file in memory for the recalled report");
  if (ftruncate(fd, 0) != 0 || pwrite(fd, bytes.constData(), std::size_t(bytes.size()), 0) != bytes.size()) return;
  const QStringList lines = report::readTextReport(path).lines;
  if (lines.isEmpty() || lines.size() > 81) fault("a recalled report has no line or more than 81");
}

void companionNames(const QByteArray& bytes) {
  const QString name = QString::fromUtf8(bytes).remove(QLatin1Char('/')).remove(QChar(0));
  if (name.isEmpty()) return;
  const QString folder = QStringLiteral("/data/Pump.TXT_psq.csv/run 3");
  const QString path = folder + QLatin1Char('/') + name;
  for (const QString& companion :
       {report::companionConfigurationName(path), report::supplyQualityCompanionName(path, false),
        report::supplyQualityCompanionName(path, true), report::recalledConfigurationName(path)}) {
    if (!companion.startsWith(folder + QLatin1Char('/')) || companion.mid(folder.size() + 1).contains(QLatin1Char('/')))
      fault("a companion name left its folder");
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 1) return 0;
  const QByteArray bytes(reinterpret_cast<const char*>(data + 1), qsizetype(size - 1));
  switch (data[0] & 3) {
    case 0: settingsFile(bytes); break;
    case 1: configurationFile(bytes); break;
    case 2: recalledReport(bytes); break;
    default: companionNames(bytes); break;
  }
  return 0;
}

#pragma once
// The configuration file: 33 lines, one value each, CR LF after every line, 8-bit text.
// Reading follows the file's old reading rules: a text line is the whole line; a number
// skips blanks and line ends before it (so it may come from a later line), runs to the next
// blank or control character and leaves the rest of its line unread; a tick is "TRUE"
// exactly. Past the end of the file a text reads empty, a number 0 and a tick false.

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <optional>
#include <stdexcept>

namespace app {

inline constexpr int kConfigurationLines = 33;
inline const QString kConfigurationTitle = QStringLiteral("KR5800 Configuration File");
// In the settings folder: the default configuration as shipped, and the last session's.
inline const QString kDefaultConfiguration = QStringLiteral("Default.KRC");
inline const QString kStartupConfiguration = QStringLiteral("Startup.KRC");
// The name every settings save writes it under: one file with the name start-up reads (a file
// name is one file whatever its letter case).
inline const QString kSavedStartupConfiguration = QStringLiteral("startup.KRC");

// A number line that does not hold a whole number.
class ConfigurationReadError : public std::runtime_error {
public:
  using std::runtime_error::runtime_error;
};

class ConfigurationReader {
public:
  explicit ConfigurationReader(QByteArray contents) : bytes_(std::move(contents)) {}
  // The file's bytes, read before any control changes; empty when it cannot be read or is
  // not a plain file. A configuration is a few hundred bytes: no more than 64 KiB are read.
  static std::optional<QByteArray> readFile(const QString& path);
  static std::optional<ConfigurationReader> open(const QString& path);

  QString readText();
  std::int32_t readNumber();
  bool readTick() { return readText() == QLatin1String("TRUE"); }
  void skipLine() { readText(); }

private:
  QByteArray bytes_;
  qsizetype pos_ = 0;
};

// The file's bytes for 33 values given as their line texts; a value keeps no control
// character, so no value can spill onto the next line.
QByteArray formatConfiguration(const QStringList& lines);

inline QString configurationTick(bool ticked) { return ticked ? QStringLiteral("TRUE") : QStringLiteral("FALSE"); }

}  // namespace app

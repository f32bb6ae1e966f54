/*
 * Turns configuration files into values and back. readFile loads at most the first 64 KiB of a
 * file. A ConfigurationReader then walks those bytes with a single cursor, pos_, which readText
 * and readNumber both advance, so values must be read in file order. formatConfiguration joins
 * line texts into 8-bit bytes with CR LF after each line.
 */
#include "app/ConfigurationFile.h"

#include "platform/Numbers.h"
#include "platform/SingleLineText.h"
#include "platform/TextFileHead.h"
#include "platform/Windows1252.h"

namespace app {
namespace {

constexpr qsizetype kMaxNumberLength = 32;
constexpr qsizetype kMaxFileBytes = 64 * 1024;

bool isLineEnd(char c) { return c == '\n'; }
// Every byte up to and including the space separates values, so tab and CR end a number too; bytes
// above 127 are unsigned here and never separate.
bool isBlankOrControl(char c) { return static_cast<unsigned char>(c) <= ' '; }

}  // namespace

std::optional<QByteArray> ConfigurationReader::readFile(const QString& path) {
  // A runtime_error from the read becomes no bytes, which open turns into no reader.
  try {
    return platform::readFileHead(path, kMaxFileBytes);
  } catch (const std::runtime_error&) {
    return std::nullopt;
  }
}

std::optional<ConfigurationReader> ConfigurationReader::open(const QString& path) {
  auto bytes = readFile(path);
  if (!bytes) return std::nullopt;
  return ConfigurationReader(std::move(*bytes));
}

QString ConfigurationReader::readText() {
  if (pos_ >= bytes_.size()) return {};
  qsizetype end = bytes_.indexOf('\n', pos_);
  if (end < 0) end = bytes_.size();
  qsizetype stop = end;
  if (stop > pos_ && bytes_[stop - 1] == '\r') --stop;  // CR LF or LF alike
  // The line's bytes where they lie, not copied.
  const QString line = platform::fromWindows1252(QByteArray::fromRawData(bytes_.constData() + pos_, stop - pos_));
  // On the last line without a line feed, end + 1 puts pos_ past the size, so every later read
  // returns empty text or 0.
  pos_ = end + 1;
  return line;
}

std::int32_t ConfigurationReader::readNumber() {
  while (pos_ < bytes_.size() && isBlankOrControl(bytes_[pos_])) ++pos_;
  if (pos_ >= bytes_.size()) return 0;
  const qsizetype start = pos_;
  while (pos_ < bytes_.size() && !isBlankOrControl(bytes_[pos_]) && pos_ - start < kMaxNumberLength) ++pos_;
  const QString token = QString::fromLatin1(QByteArrayView(bytes_).sliced(start, pos_ - start));
  // The rest of the number's line is not read.
  while (pos_ < bytes_.size() && !isLineEnd(bytes_[pos_])) ++pos_;
  if (pos_ < bytes_.size()) ++pos_;
  if (const auto value = platform::parseWholeNumber(token)) return *value;
  throw ConfigurationReadError("'" + token.toStdString() + "' is not a valid integer value");
}

QByteArray formatConfiguration(const QStringList& lines) {
  QByteArray bytes;
  qsizetype size = 0;
  // The reserve counts UTF-16 units plus 2 per line for CR LF, a size estimate rather than an
  // exact byte count.
  for (const QString& line : lines) size += line.size() + 2;
  bytes.reserve(size);
  // A line break inside a value would shift every later line.
  for (const QString& line : lines) {
    bytes += platform::toWindows1252(platform::singleLineText(line));
    bytes += "\r\n";
  }
  return bytes;
}

}  // namespace app

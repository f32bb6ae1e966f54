#include "platform/IniFile.h"

#include "platform/AtomicFile.h"
#include "platform/ByteSearch.h"

#include "platform/Numbers.h"
#include "platform/TextFileHead.h"
#include "platform/Windows1252.h"

#include <QFile>

#include <algorithm>
#include <stdexcept>
#include <utility>

namespace platform {
namespace {

bool isBlank(char16_t c) { return c == u' ' || (c >= u'\t' && c <= u'\r'); }

// Blanks as the file side trims them (QByteArray::trimmed): ASCII white space only, so a
// Latin-1 no-break space stays part of a name, as it does on Windows.
QString trimBlanks(const QString& s) {
  qsizetype begin = 0, end = s.size();
  while (begin < end && isBlank(s[begin].unicode())) ++begin;
  while (end > begin && isBlank(s[end - 1].unicode())) --end;
  return s.mid(begin, end - begin);
}

bool sameName(const QString& a, const QString& b) { return QString::compare(a, b, Qt::CaseInsensitive) == 0; }

// One "?" per character the 8-bit file cannot hold, as the Windows conversion gives.
QByteArray toFileText(const QString& s) {
  QByteArray out;
  out.reserve(s.size());
  for (qsizetype i = 0; i < s.size(); ++i) {
    const QChar c = s[i];
    if (c.isHighSurrogate() && i + 1 < s.size() && s[i + 1].isLowSurrogate()) ++i;
    out += c.unicode() <= 0xFF ? char(c.unicode()) : '?';
  }
  return out;
}

// A name as the file holds it, so a name with characters the file cannot hold still finds
// what was written for it.
QString fileName(const QString& name) {
  QString trimmed = trimBlanks(name);
  // A name the file holds as it is, the usual case, needs no round trip through its bytes.
  if (std::all_of(trimmed.cbegin(), trimmed.cend(), [](QChar c) { return c.unicode() <= 0xFF; })) return trimmed;
  return QString::fromLatin1(toFileText(trimmed));
}

bool holdsLineBreak(const QString& s) {
  return s.contains(QLatin1Char('\r')) || s.contains(QLatin1Char('\n')) || s.contains(QChar(u'\0'));
}

[[noreturn]] void throwInvalid(const char* what, const QString& name) {
  throw std::invalid_argument(QStringLiteral("%1 \"%2\" cannot be stored in an initialisation file")
                                  .arg(QLatin1String(what), name)
                                  .toStdString());
}

}  // namespace

IniFile::IniFile(QString path) : path_(std::move(path)) {}

IniFile IniFile::load(const QString& path) {
  if (!QFile::exists(path)) return IniFile(path);
  const auto unreadable = [&path](const QString& reason) {
    IniFile ini(path);
    ini.readError_ = reason;
    return ini;
  };
  // Read as every file of the start is: a plain file only, opened without waiting for a FIFO's
  // writer, and no further than one byte past the bound, which tells a longer file.
  QByteArray bytes;
  try {
    bytes = readFileHead(path, kMaxFileBytes + 1);
  } catch (const FileHeadError& e) {
    return unreadable(e.reason());
  }
  if (bytes.size() > kMaxFileBytes) return unreadable(QStringLiteral("It is longer than %1 bytes.").arg(kMaxFileBytes));
  return fromBytes(bytes, path);
}

IniFile IniFile::fromBytes(const QByteArray& file, QString path) {
  // An editor's "save as UTF-8" puts a byte-order mark first: the text is then taken in the
  // file's own 8-bit form, which is also what a save writes back.
  static const QByteArray utf8Mark = "\xef\xbb\xbf";
  const QByteArray bytes = file.startsWith(utf8Mark) ? toWindows1252(QString::fromUtf8(file.mid(utf8Mark.size())))
                                                     : file;
  IniFile ini(std::move(path));
  // One copy of the file that the lines' texts point into, instead of one text per line. A
  // line that is edited gets a text of its own.
  ini.source_ = QByteArray(bytes.constData(), bytes.size());
  const QByteArrayView source(ini.source_);
  // CR LF, LF and a lone CR (old Mac files) each end a line.
  const QByteArrayView crLf("\r\n");
  ini.lines_.reserve(std::size_t(source.count('\n') + source.count('\r') - source.count(crLf) + 1));
  // Each kind of line end is looked for once, and remembered until passed.
  qsizetype nextLf = -1, nextCr = -1;
  qsizetype start = 0;
  while (start < source.size()) {
    if (nextLf < start) nextLf = nextOf(source, '\n', start);
    if (nextCr < start) nextCr = nextOf(source, '\r', start);
    const qsizetype end = std::min(nextLf, nextCr);
    ini.lines_.push_back(parseLine(QByteArray::fromRawData(source.data() + start, end - start)));
    start = end + (end == nextCr && nextLf == end + 1 ? 2 : 1);
  }
  return ini;
}

IniFile::Line IniFile::parseLine(QByteArray text) {
  Line line{std::move(text), Kind::Other, {}};
  const QByteArrayView t = QByteArrayView(line.text).trimmed();
  if (t.startsWith('[')) {
    // A "[" line without "]" starts no section; its keys stay in the section before.
    const qsizetype close = t.indexOf(']');
    if (close > 0) {
      line.kind = Kind::Section;
      line.name = QString::fromLatin1(t.sliced(1, close - 1).trimmed());
    }
  } else if (!t.startsWith(';')) {
    const qsizetype eq = t.indexOf('=');
    if (eq > 0) {
      line.kind = Kind::Key;
      line.name = QString::fromLatin1(t.first(eq).trimmed());
    }
  }
  return line;
}

std::optional<std::size_t> IniFile::findSection(const QString& section) const {
  const QString name = fileName(section);
  for (std::size_t i = 0; i < lines_.size(); ++i) {
    if (lines_[i].kind == Kind::Section && sameName(lines_[i].name, name)) return i;
  }
  return std::nullopt;
}

std::size_t IniFile::sectionEnd(std::size_t header) const {
  std::size_t i = header + 1;
  while (i < lines_.size() && lines_[i].kind != Kind::Section) ++i;
  return i;
}

std::optional<std::size_t> IniFile::findKey(std::size_t header, const QString& key) const {
  const QString name = fileName(key);
  const std::size_t end = sectionEnd(header);
  for (std::size_t i = header + 1; i < end; ++i) {
    if (lines_[i].kind == Kind::Key && sameName(lines_[i].name, name)) return i;
  }
  return std::nullopt;
}

std::optional<QString> IniFile::readString(const QString& section, const QString& key) const {
  const auto header = findSection(section);
  if (!header) return std::nullopt;
  const auto at = findKey(*header, key);
  if (!at) return std::nullopt;
  const QByteArrayView text(lines_[*at].text);
  QByteArrayView value = text.sliced(text.indexOf('=') + 1).trimmed();
  const qsizetype n = value.size();
  if (n >= 2 && (value[0] == '"' || value[0] == '\'') && value[n - 1] == value[0]) value = value.sliced(1, n - 2);
  return QString::fromLatin1(value);
}

std::int32_t IniFile::readInteger(const QString& section, const QString& key, std::int32_t defaultValue) const {
  const auto text = readString(section, key);
  if (!text) return defaultValue;
  return parseWholeNumber(*text, true).value_or(defaultValue);
}

void IniFile::setString(const QString& section, const QString& key, const QString& value) {
  const QString sectionName = trimBlanks(section);
  const QString keyName = trimBlanks(key);
  if (sectionName.isEmpty() || holdsLineBreak(sectionName) || sectionName.contains(QLatin1Char(']')))
    throwInvalid("Section name", section);
  if (keyName.isEmpty() || holdsLineBreak(keyName) || keyName.contains(QLatin1Char('=')) ||
      keyName.startsWith(QLatin1Char(';')) || keyName.startsWith(QLatin1Char('[')))
    throwInvalid("Key name", key);
  if (holdsLineBreak(value)) throwInvalid("Value of", keyName);

  const QByteArray fileValue = toFileText(value);
  const auto header = findSection(sectionName);
  if (!header) {
    // Sections are set apart by a blank line, as the Windows routines write them.
    if (!lines_.empty() && !lines_.back().text.trimmed().isEmpty()) lines_.push_back(parseLine({}));
    lines_.push_back(parseLine('[' + toFileText(sectionName) + ']'));
    lines_.push_back(parseLine(toFileText(keyName) + '=' + fileValue));
    return;
  }
  if (const auto at = findKey(*header, keyName)) {
    // Everything before the old value stays, so a hand-written key keeps its spelling and
    // spacing.
    Line& line = lines_[*at];
    qsizetype valueStart = line.text.indexOf('=') + 1;
    while (valueStart < line.text.size() && (line.text[valueStart] == ' ' || line.text[valueStart] == '\t'))
      ++valueStart;
    line.text = line.text.left(valueStart) + fileValue;
    return;
  }
  std::size_t insertAt = *header + 1;
  for (std::size_t i = insertAt, end = sectionEnd(*header); i < end; ++i) {
    if (lines_[i].kind == Kind::Key) insertAt = i + 1;
  }
  lines_.insert(lines_.begin() + std::ptrdiff_t(insertAt), parseLine(toFileText(keyName) + '=' + fileValue));
}

void IniFile::setInteger(const QString& section, const QString& key, std::int32_t value) {
  setString(section, key, QString::number(value));
}

QByteArray IniFile::toBytes() const {
  qsizetype size = 0;
  for (const Line& line : lines_) size += line.text.size() + 2;
  QByteArray out;
  out.reserve(size);
  for (const Line& line : lines_) {
    out += line.text;
    out += "\r\n";
  }
  return out;
}

void IniFile::save() const {
  const auto fail = [this](const QString& reason) {
    throw std::runtime_error(QStringLiteral("Unable to write to \"%1\": %2").arg(path_, reason).toStdString());
  };
  // Writing what we could not read would throw away the file's other contents.
  if (!readError_.isEmpty()) fail(QStringLiteral("the file could not be read (%1)").arg(readError_));
  writeFileAtomically(path_, toBytes());
}

}  // namespace platform

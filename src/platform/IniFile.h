#pragma once
// An initialisation file with the semantics of the Windows profile routines, so the files
// stay readable on both systems: "[Section]" lines, then "key=value" lines.
//
// - Section and key names match ignoring case; blanks around names and values are ignored.
//   A value enclosed in matching single or double quotes is read without them.
// - Only the first section of a name counts, and in it only the first key of a name.
// - Lines that are neither (comments starting with ";", blank lines, lines without "=",
//   junk) are kept byte for byte and never read.
// - Text is 8-bit: bytes read as Latin-1, which keeps every Windows-1252 byte as it is
//   across a save; characters beyond Latin-1 are written as "?". Lines end in CR LF when
//   written; reading takes CR LF, LF and a lone CR as line ends. A file that starts with a
//   UTF-8 byte-order mark is read as UTF-8 and written back 8-bit, without the mark.
//
// The image is edited in memory and written with save(), in one go, through a temporary
// file renamed over the old one, so a crash or a full disk never leaves half a file.

#include <QByteArray>
#include <QString>

#include <cstdint>
#include <optional>
#include <vector>

namespace platform {

class IniFile {
public:
  // An empty image that save() writes to path.
  explicit IniFile(QString path = {});

  // Files longer than this are not read. A settings file holds a few hundred bytes, and the
  // Windows profile routines it stays readable by handled files of up to 64 KiB; an image of
  // that size takes a few MB at most (one entry per line), so a stray huge file costs little.
  static constexpr qsizetype kMaxFileBytes = 64 * 1024;

  // Never throws, and never waits: a missing file gives an empty image. A file that exists
  // but cannot be read gives an empty image too, and save() then refuses to replace it: so
  // does one that is not a plain file (a FIFO, a device, a folder) or is longer than
  // kMaxFileBytes.
  static IniFile load(const QString& path);
  // The image of the given file contents.
  static IniFile fromBytes(const QByteArray& file, QString path = {});

  const QString& path() const { return path_; }
  // Why the file exists but could not be read; empty when it was read or is missing.
  const QString& readError() const { return readError_; }

  // Empty when the section or key is missing; a key written as "key=" reads as "".
  std::optional<QString> readString(const QString& section, const QString& key) const;
  // The value as a whole number (decimal, or hexadecimal after "$" or "0x", the 32-bit
  // pattern as read); defaultValue when the key is missing or holds anything else.
  std::int32_t readInteger(const QString& section, const QString& key, std::int32_t defaultValue) const;

  // Replaces the first such key's value in place, or adds the key at the end of its
  // section, or the section at the end of the file. Names must be non-empty and names and
  // value must fit on one line ("=" not in a key, "]" not in a section name); otherwise
  // std::invalid_argument, since the file could not hold them.
  void setString(const QString& section, const QString& key, const QString& value);
  // Written as decimal text.
  void setInteger(const QString& section, const QString& key, std::int32_t value);

  // The file contents save() writes.
  QByteArray toBytes() const;
  // Writes the image to path(); std::runtime_error naming the file and the reason on failure,
  // in which case the file on disk is left as it was.
  void save() const;

private:
  enum class Kind { Other, Section, Key };
  struct Line {
    QByteArray text;  // as in the file, without its line end; read ones point into source_
    Kind kind = Kind::Other;
    QString name;  // section or key name, trimmed
  };

  static Line parseLine(QByteArray text);
  std::optional<std::size_t> findSection(const QString& section) const;
  std::size_t sectionEnd(std::size_t header) const;
  std::optional<std::size_t> findKey(std::size_t header, const QString& key) const;

  QString path_;
  QByteArray source_;  // the file as read, which the texts of its lines point into
  std::vector<Line> lines_;
  QString readError_;  // why an existing file could not be read
};

}  // namespace platform

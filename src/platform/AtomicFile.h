#pragma once
// Replaces a file's contents all at once: the bytes go to a temporary file that is renamed
// over the old one only when every byte has reached it, so a crash or a full disk never
// leaves a half-written file. Throws std::runtime_error naming the file and the reason.

#include <QByteArray>
#include <QIODevice>
#include <QSaveFile>
#include <QString>

namespace platform {

void writeFileAtomically(const QString& path, const QByteArray& bytes);

// The same for contents written piece by piece, also by a writer that ignores what its writes
// return (Qt's PDF engine): every write is checked here. Opened for writing only; dropped
// before commit() it leaves the old file as it was and no temporary file behind.
class AtomicFile final : public QIODevice {
public:
  explicit AtomicFile(const QString& path) : file_(path) {}

  // False, with the reason in errorString(), when no temporary file can be made beside it.
  bool open(OpenMode mode) override;
  // Renames the temporary file over the old one when every write and the last flush reached
  // the disk. Otherwise removes it and throws; the old file stays as it was.
  void commit();

protected:
  qint64 readData(char*, qint64) override { return -1; }
  qint64 writeData(const char* data, qint64 size) override;

private:
  // Drops the temporary file; the old file stays as it was.
  void discard();

  QSaveFile file_;
  bool failed_ = false;
};

}  // namespace platform

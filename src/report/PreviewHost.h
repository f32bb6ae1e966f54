#pragma once
// What the report preview shows and what its buttons do.

#include <QFont>
#include <QString>
#include <QStringList>

namespace report {

class PreviewHost {
public:
  virtual ~PreviewHost() = default;
  virtual QStringList previewLines() const = 0;
  // What the lines leave out; empty: nothing.
  virtual QString previewNote() const = 0;
  virtual QFont previewFont() const = 0;
  // The buttons; each ends its own failure.
  virtual void printPreviewed() = 0;
  virtual void savePreviewedText() = 0;
  virtual void savePreviewedCsv() = 0;
  // False when choosing failed; the memo then stays as it is.
  virtual bool choosePreviewFont() = 0;
};

}  // namespace report

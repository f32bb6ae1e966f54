#pragma once
// The printer the program prints on: one object for the whole run whose paper, orientation
// and destination stay as the last dialog or print left them. A job draws with a QPainter on
// the printable area in the printer's own pixels, so the same drawing routines serve a
// system printer, a PDF file and the recording printer of the tests.

#include <QPageLayout>
#include <QString>

#include <functional>

class QPainter;

namespace platform {

// The print job in progress: its painter, on the current page.
class PrintJob {
public:
  virtual ~PrintJob() = default;
  virtual QPainter& painter() = 0;
  // Ends the page and starts the next. Throws std::runtime_error when the printer refuses.
  virtual void newPage() = 0;
};

class Printer {
public:
  virtual ~Printer() = default;

  virtual QPageLayout::Orientation orientation() const = 0;
  virtual void setOrientation(QPageLayout::Orientation orientation) = 0;

  // The pages go to a PDF file rather than to a printer: none is installed, or the print
  // dialog was told to print to a file.
  virtual bool printsToFile() const = 0;
  virtual QString outputFile() const = 0;
  virtual void setOutputFile(const QString& path) = 0;

  // One print job under the document's name: the job begins on its first page, the body
  // draws it, and the job ends when the body returns. Throws std::runtime_error when the job
  // cannot be started or finished (a full disk, a printer that turns the job away); nothing is
  // printed then, and a file the job was to replace stays as it was.
  virtual void print(const QString& documentName, const std::function<void(PrintJob&)>& body) = 0;
};

}  // namespace platform

#include "platform/QtPrinter.h"

#include <QFile>
#include <QPainter>
#include <QScopeGuard>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <stdexcept>

namespace platform {
namespace {

class Job final : public PrintJob {
public:
  Job(QPainter& painter, QPrinter& printer) : painter_(painter), printer_(printer) {}
  QPainter& painter() override { return painter_; }
  void newPage() override {
    if (!printer_.newPage()) throw std::runtime_error("The printer could not begin a new page.");
  }

private:
  QPainter& painter_;
  QPrinter& printer_;
};

[[noreturn]] void cannotWrite(const QString& path, const QString& reason) {
  throw std::runtime_error(QStringLiteral("Unable to write to \"%1\": %2").arg(path, reason).toStdString());
}

// The printable area reaches as far as the printer can print: no margins on a PDF page, the
// printer's own smallest ones on paper. A printer chosen in the print dialog brings its
// defaults, so this is done for every job.
void useSmallestMargins(QPrinter& printer) {
  if (printer.setPageMargins(QMarginsF(), QPageLayout::Millimeter)) return;
  const QPageLayout layout = printer.pageLayout();
  printer.setPageMargins(layout.minimumMargins(), layout.units());
}

}  // namespace

void QtPrinter::print(const QString& documentName, const std::function<void(PrintJob&)>& body) {
  printer_.setDocName(documentName);
  useSmallestMargins(printer_);
  const QString target = printsToFile() ? printer_.outputFileName() : QString();
  if (printsToFile() && target.isEmpty()) throw std::runtime_error("No file was named for the PDF print-out.");
  const QString part = target + QStringLiteral(".part");
  if (!target.isEmpty()) printer_.setOutputFileName(part);
  const auto restore = qScopeGuard([&] {
    if (target.isEmpty()) return;
    QFile::remove(part);
    printer_.setOutputFileName(target);
  });

  QPainter painter;
  if (!painter.begin(&printer_)) {
    if (!target.isEmpty()) cannotWrite(target, QStringLiteral("the file cannot be created"));
    throw std::runtime_error("The print job could not be started: the printer is not available.");
  }
  Job job(painter, printer_);
  try {
    body(job);
  } catch (...) {
    printer_.abort();
    painter.end();
    throw;
  }
  if (!painter.end()) {
    if (!target.isEmpty()) cannotWrite(target, QStringLiteral("the file could not be completed"));
    throw std::runtime_error("The print job could not be finished.");
  }
  if (!target.isEmpty() && std::rename(QFile::encodeName(part).constData(), QFile::encodeName(target).constData()) != 0)
    cannotWrite(target, QString::fromLocal8Bit(std::strerror(errno)));
}

}  // namespace platform

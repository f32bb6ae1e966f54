#include "platform/QtPrinter.h"

#include "platform/AtomicFile.h"

#include <QLibrary>
#include <QPainter>
#include <QPdfWriter>

#include <optional>
#include <stdexcept>

namespace platform {
namespace {

class Job final : public PrintJob {
public:
  Job(QPainter& painter, QPagedPaintDevice& device) : painter_(painter), device_(device) {}
  QPainter& painter() override { return painter_; }
  void newPage() override {
    if (!device_.newPage()) throw std::runtime_error("The printer could not begin a new page.");
  }

private:
  QPainter& painter_;
  QPagedPaintDevice& device_;
};

enum class Drawn { Done, NotStarted, NotFinished };

// Begins the job on the device, lets the body draw it and ends it. Whatever the body throws
// abandons the job first and goes on.
Drawn drawJob(QPagedPaintDevice& device, const std::function<void(PrintJob&)>& body,
              const std::function<void()>& abandon) {
  QPainter painter;
  if (!painter.begin(&device)) return Drawn::NotStarted;
  Job job(painter, device);
  try {
    body(job);
  } catch (...) {
    abandon();
    painter.end();
    throw;
  }
  return painter.end() ? Drawn::Done : Drawn::NotFinished;
}

// The printable area reaches as far as the printer can print: no margins on a PDF page, the
// printer's own smallest ones on paper. A printer chosen in the print dialog brings its
// defaults, so this is done for every job.
void useSmallestMargins(QPrinter& printer) {
  if (printer.setPageMargins(QMarginsF(), QPageLayout::Millimeter)) return;
  const QPageLayout layout = printer.pageLayout();
  printer.setPageMargins(layout.minimumMargins(), layout.units());
}

[[noreturn]] void cannotWrite(const QString& path, const QString& reason) {
  throw std::runtime_error(QStringLiteral("Unable to write to \"%1\": %2").arg(path, reason).toStdString());
}

// Qt hands a job to the print service through libcups and drops the answer, but libcups keeps
// the last answer of this thread. Nothing without libcups.
std::optional<PrintServiceAnswer> lastPrintServiceAnswer() {
  using Status = int (*)();
  using Text = const char* (*)();
  const auto status = reinterpret_cast<Status>(QLibrary::resolve(QStringLiteral("cups"), 2, "cupsLastError"));
  const auto text = reinterpret_cast<Text>(QLibrary::resolve(QStringLiteral("cups"), 2, "cupsLastErrorString"));
  if (status == nullptr || text == nullptr) return std::nullopt;
  return PrintServiceAnswer{status(), QString::fromUtf8(text())};
}

}  // namespace

void expectJobTaken(const PrintServiceAnswer& answer) {
  // IPP's successful statuses are 0x0000 to 0x00ff; the rest say why the job was not taken.
  if (answer.status >= 0 && answer.status <= 0xff) return;
  const QString reason =
      answer.text.isEmpty() ? QStringLiteral("status 0x%1").arg(answer.status, 4, 16, QLatin1Char('0')) : answer.text;
  throw std::runtime_error(QStringLiteral("The printer did not take the print job: %1").arg(reason).toStdString());
}

void QtPrinter::print(const QString& documentName, const std::function<void(PrintJob&)>& body) {
  printer_.setDocName(documentName);
  useSmallestMargins(printer_);
  if (printsToFile()) printToFile(documentName, body);
  else printOnPrinter(body);
}

void QtPrinter::printToFile(const QString& documentName, const std::function<void(PrintJob&)>& body) {
  // Qt's own PDF output ignores failed writes: the PDF is written through a file that checks
  // them, on the printer's page and at its resolution.
  const QString target = printer_.outputFileName();
  if (target.isEmpty()) throw std::runtime_error("No file was named for the PDF print-out.");
  AtomicFile file(target);
  if (!file.open(QIODevice::WriteOnly)) cannotWrite(target, file.errorString());
  QPdfWriter pdf(&file);
  pdf.setPdfVersion(printer_.pdfVersion());
  pdf.setTitle(documentName);
  pdf.setCreator(printer_.creator());
  pdf.setResolution(printer_.resolution());
  pdf.setPageLayout(printer_.pageLayout());
  if (drawJob(pdf, body, [] {}) != Drawn::Done) cannotWrite(target, QStringLiteral("the file could not be completed"));
  file.commit();
}

void QtPrinter::printOnPrinter(const std::function<void(PrintJob&)>& body) {
  switch (drawJob(printer_, body, [this] { printer_.abort(); })) {
    case Drawn::NotStarted:
      throw std::runtime_error("The print job could not be started: the printer is not available.");
    case Drawn::NotFinished: throw std::runtime_error("The print job could not be finished.");
    case Drawn::Done: break;
  }
  // Without a file the job went to the print service, whose answer Qt does not check.
  if (printer_.outputFileName().isEmpty())
    if (const auto answer = lastPrintServiceAnswer()) expectJobTaken(*answer);
}

}  // namespace platform

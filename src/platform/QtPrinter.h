#pragma once
// The printer over QPrinter: a printer of the system's print service (CUPS), or a PDF file
// when none is installed or the print dialog chose one. Pages use the whole area the printer
// can print on. A PDF file is written to a temporary file, every write checked, and renamed
// over the file only once it is complete; a job the print service turns away is an error.

#include "platform/Printer.h"

#include <QPrinter>

namespace platform {

class QtPrinter final : public Printer {
public:
  QtPrinter() = default;

  // For the print and set-up dialogs.
  QPrinter& device() { return printer_; }

  QPageLayout::Orientation orientation() const override { return printer_.pageLayout().orientation(); }
  void setOrientation(QPageLayout::Orientation orientation) override { printer_.setPageOrientation(orientation); }
  bool printsToFile() const override { return printer_.outputFormat() == QPrinter::PdfFormat; }
  QString outputFile() const override { return printer_.outputFileName(); }
  void setOutputFile(const QString& path) override { printer_.setOutputFileName(path); }
  void print(const QString& documentName, const std::function<void(PrintJob&)>& body) override;

private:
  void printToFile(const QString& documentName, const std::function<void(PrintJob&)>& body);
  void printOnPrinter(const std::function<void(PrintJob&)>& body);

  QPrinter printer_{QPrinter::HighResolution};
};

// What the print service answered to a job sent to it: an IPP status code and its text.
struct PrintServiceAnswer {
  int status = 0;
  QString text;
};

// Throws std::runtime_error when the answer says the service did not take the job.
void expectJobTaken(const PrintServiceAnswer& answer);

}  // namespace platform

// The printer over QPrinter on a machine without printers: print-outs become PDF files that
// cover the whole page, written whole or not at all. A job sent to a printer is an error
// unless the print service's answer says it took the job.
#include "platform/QtPrinter.h"

#include "support/Files.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QPainter>
#include <QTemporaryDir>

#include <stdexcept>

using testing_support::readFile;
using testing_support::writeFile;

TEST(QtPrinter, WithoutAPrinterAJobIsAPdfFileOfWholePages) {
  QTemporaryDir data;
  platform::QtPrinter printer;
  ASSERT_TRUE(printer.printsToFile());
  EXPECT_THROW(printer.print("Report", [](platform::PrintJob&) {}), std::runtime_error) << "no file named yet";

  const QString pdf = data.path() + "/Report.pdf";
  printer.setOutputFile(pdf);
  printer.setOrientation(QPageLayout::Landscape);
  QSize page;
  int resolution = 0;
  int pages = 1;
  printer.print("Report", [&](platform::PrintJob& job) {
    page = {job.painter().device()->width(), job.painter().device()->height()};
    resolution = job.painter().device()->logicalDpiY();
    job.painter().drawText(QPointF(100, 100), "first");
    job.newPage();
    ++pages;
  });
  EXPECT_EQ(pages, 2);
  const QSize full = printer.device().pageLayout().fullRectPixels(resolution).size();
  EXPECT_EQ(page, full) << "no margins on a PDF page";
  EXPECT_GT(page.width(), page.height()) << "landscape";
  const QByteArray written = readFile(pdf);
  EXPECT_TRUE(written.startsWith("%PDF"));
  EXPECT_TRUE(written.trimmed().endsWith("%%EOF"));
  EXPECT_EQ(QDir(data.path()).entryList(QDir::Files), QStringList{"Report.pdf"}) << "no temporary file left";
  EXPECT_EQ(printer.outputFile(), pdf);
}

TEST(QtPrinter, AJobThatFailsLeavesTheFileBeforeIt) {
  QTemporaryDir data;
  platform::QtPrinter printer;
  const QString pdf = data.path() + "/Report.pdf";
  writeFile(pdf, "an older print-out");
  printer.setOutputFile(pdf);
  EXPECT_THROW(printer.print("Report",
                             [](platform::PrintJob& job) {
                               job.painter().drawText(QPointF(100, 100), "half");
                               throw std::runtime_error("stopped");
                             }),
               std::runtime_error);
  EXPECT_EQ(readFile(pdf), QByteArray("an older print-out"));
  EXPECT_EQ(QDir(data.path()).entryList(QDir::Files), QStringList{"Report.pdf"});

  const QString nowhere = data.path() + "/missing/Report.pdf";
  printer.setOutputFile(nowhere);
  try {
    printer.print("Report", [](platform::PrintJob&) {});
    ADD_FAILURE() << "a file in a missing folder was written";
  } catch (const std::runtime_error& e) {
    const QString said = e.what();
    const QString named = "Unable to write to \"" + nowhere + "\": ";
    EXPECT_TRUE(said.startsWith(named) && said.size() > named.size()) << "with the system's reason: " << e.what();
  }
  EXPECT_EQ(printer.outputFile(), nowhere) << "the name stays for the next print dialog";
}

// The answers libcups keeps for the last job Qt sent; the real answers of a queue that
// rejects jobs and of a print service that has gone away among them.
TEST(QtPrinter, AJobIsTakenOnlyWhenThePrintServiceSaysSo) {
  struct Case {
    int status;
    const char* text;
    const char* error;  // nullptr when the job was taken
  };
  const Case cases[] = {
      {0x0000, "successful-ok", nullptr},
      {0x0001, "successful-ok-ignored-or-substituted-attributes", nullptr},
      {0x0506, "Destination \"Office\" is not accepting jobs.",
       "The printer did not take the print job: Destination \"Office\" is not accepting jobs."},
      {0x0500, "No such file or directory", "The printer did not take the print job: No such file or directory"},
      {0x0401, "Forbidden", "The printer did not take the print job: Forbidden"},
      {0x0400, "", "The printer did not take the print job: status 0x0400"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "status " << c.status);
    try {
      platform::expectJobTaken({c.status, c.text});
      EXPECT_EQ(c.error, nullptr) << "taken";
    } catch (const std::runtime_error& e) {
      EXPECT_STREQ(e.what(), c.error);
    }
  }
}
